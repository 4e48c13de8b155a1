#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <vector>

#include "reference/reference.h"

// Runs one export of the library and its reference on the same input and
// tells whether they agree. Every output vector is handed over with the
// caller's leftovers in its declared length and sentinels past it, and the
// inputs are exact-size copies (so a sanitizer sees any read past them)
// that must come back unchanged. Used by the unit tests and the fuzzers,
// which is why it reports through strings rather than a test framework.
namespace harness {

// Elements placed past every output's declared length.
constexpr std::size_t kSentinels = 8;

// Outputs agree element by element under same_value (bits.h).
struct Verdict {
  bool same = true;
  std::string detail;  // what differed, for a failure message

  bool ok() const { return same; }
};

// The caller's leftovers in an output before a call; the library must
// overwrite or keep them exactly as the reference does.
struct Leftovers {
  double real = 99.0;
  int integer = 7;
};

Verdict check_ij(int i, int j, int n);
Verdict check_reachable_component(int source, int n, const std::vector<int>& adjacency, Leftovers left = {});
Verdict check_Rreachable_component(int node, int n, const std::vector<int>& adjacency, Leftovers left = {});
Verdict check_Rconnex_components(int n, const std::vector<int>& adjacency, Leftovers left = {});
Verdict check_Rcharac_path_length(int node, int n, int component_size, const std::vector<int>& adjacency,
                                  Leftovers left = {});
Verdict check_Rkfun(int n, const std::vector<int>& adjacency, Leftovers left = {});
Verdict check_Rcpfun(int n, const std::vector<int>& adjacency, Leftovers left = {});
Verdict check_Rlpfun(int n, const std::vector<int>& adjacency, const std::vector<double>& weights,
                     Leftovers left = {});
Verdict check_Refficiencyfun(int n, const std::vector<int>& adjacency, const std::vector<double>& weights,
                             Leftovers left = {});
// The generators start from `initial` (n*n entries for n >= 0).
Verdict check_Rregsim(int n, int m, const std::vector<int>& initial);

// Puts the library's generator and the reference's draws at one common start.
// `rewind` resets both; `draw` is the reference's next draw in 0..32767;
// `position`, where the source can count, gives the draws taken since the
// rewind, so the two must also agree on how many draws a call takes.
struct ScriptedDraws {
  std::function<void()> rewind;
  reference::DrawSource draw;
  std::function<long()> position;
};
Verdict check_Rrandsim(int n, int m, const std::vector<int>& initial, const ScriptedDraws& draws);

// A scripted source: the given draws (each taken modulo 32768) and, once
// they run out, pseudo-random draws derived from the position, so a request
// that can be met always is. Serves both the reference and, through
// whatever feeds the library its draws, the library.
class DrawScript {
 public:
  explicit DrawScript(std::vector<int> draws);
  int next();
  void rewind() { next_ = 0; }
  std::size_t position() const { return next_; }
  ScriptedDraws draws();

 private:
  std::vector<int> draws_;
  std::size_t next_ = 0;
};

// Draws of the platform generator reduced to 0..32767 the way the library
// reduces them: the top 15 bits where its range is wider.
int platform_draw();

}  // namespace harness
