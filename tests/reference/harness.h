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
// that must come back unchanged. Used by the differential test, the
// concurrency test and the fuzzers, which is why it reports through strings
// rather than a test framework.
namespace reference {

// Elements placed past every output's declared length.
constexpr std::size_t kSentinels = 8;

enum class Outcome { same, differs, not_built };

struct Verdict {
  Outcome outcome = Outcome::same;
  std::string detail;  // what differed, for a failure message

  bool ok() const { return outcome != Outcome::differs; }
};

// Outputs agree element by element: by bit pattern, except that any NaN
// matches any NaN. Which NaN an operation returns (its sign and payload) is
// not fixed by IEEE 754 and changes with operand order and constant folding,
// so the library's NaN results are defined only as "a NaN".
bool same_value(double a, double b);

// Whether an export has been linked into this binary; exports still being
// built elsewhere are not compared until they land.
enum class Export {
  ij,
  reachable_component,
  Rreachable_component,
  Rconnex_components,
  Rcharac_path_length,
  Rkfun,
  Rcpfun,
  Rlpfun,
  Refficiencyfun,
  Rregsim,
  Rrandsim
};
bool linked(Export which);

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
  DrawSource draw;
  std::function<long()> position;
};
Verdict check_Rrandsim(int n, int m, const std::vector<int>& initial, const ScriptedDraws& draws);

// Draws of the platform generator reduced to 0..32767 the way the library
// reduces them: the top 15 bits where its range is wider.
int platform_draw();

}  // namespace reference
