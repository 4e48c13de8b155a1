/*
 * Compares each library export with its reference twin by running both on equal input and reducing
 * the outcome to a Verdict. A check describes the call to a Report, runs the library first on its
 * own copies of the arguments, then runs the reference on the originals, so a library that
 * scribbles on its input cannot disturb the reference's run. Outputs live in Output buffers that
 * start out identical for both runs. Report keeps only the first disagreement, so the order of
 * calls inside a check decides which message is seen. DrawScript and platform_draw supply the
 * random draws that check_Rrandsim needs on both sides.
 */
#include "reference/harness.h"

#include <algorithm>
#include <cinttypes>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <sstream>

#include "interface/tessaline.h"

namespace reference {
namespace {

// A stray write is noticed only if it changes the slot, so storing exactly this value past the end
// goes unseen. The sentinels must therefore stay different from the leftovers and from likely
// results.
const double kRealSentinel = -777.25;
const int kIntegerSentinel = -123457;

// A negative n gives 0 here. Cast directly, -3 would become a huge size_t, and squaring it first
// would give a plausible but wrong 9.
std::size_t length_of(int n) { return n > 0 ? static_cast<std::size_t>(n) : 0; }
std::size_t square_of(int n) { return length_of(n) * length_of(n); }

std::uint64_t bits_of(double x) {
  std::uint64_t bits;
  std::memcpy(&bits, &x, sizeof bits);
  return bits;
}

// Seventeen significant digits identify a finite double, and the hex bits also separate values
// that print alike, such as NaNs with different payloads. The longest text is about 45 characters,
// so 64 is enough.
std::string show(double x) {
  char buffer[64];
  std::snprintf(buffer, sizeof buffer, "%.17g [0x%016" PRIx64 "]", x, bits_of(x));
  return buffer;
}
std::string show(int x) { return std::to_string(x); }

// These overloads let Report::outputs treat double and int vectors with the same code, as the two
// show functions do for its messages.
bool same(double a, double b) { return same_value(a, b); }
bool same(int a, int b) { return a == b; }

// An output vector as the caller allocates it: leftovers in the declared
// length, sentinels past it.
template <class T>
class Output {
 public:
  // The whole buffer is filled with sentinels first and the declared part is then overwritten.
  // With length 3 that leaves 3 leftovers followed by 8 sentinels.
  Output(std::size_t length, T leftover, T sentinel) : length_(length), sentinel_(sentinel) {
    data_.assign(length + kSentinels, sentinel);
    std::fill_n(data_.begin(), length, leftover);
  }
  // For outputs that the callee also reads, such as a generator's matrix: the starting contents
  // take the place of leftovers, and their size is the declared length whatever n says.
  Output(const std::vector<int>& initial, T sentinel) : length_(initial.size()), sentinel_(sentinel) {
    data_ = initial;
    data_.insert(data_.end(), kSentinels, sentinel);
  }
  // The buffer is never empty because of the sentinels, so an export gets a real pointer even when
  // the declared length is 0.
  T* data() { return data_.data(); }
  std::size_t length() const { return length_; }
  const std::vector<T>& all() const { return data_; }
  T sentinel() const { return sentinel_; }

 private:
  std::size_t length_;
  T sentinel_;
  std::vector<T> data_;
};

// Collects the first disagreement of one call.
class Report {
 public:
  explicit Report(std::string call) : call_(std::move(call)) {}

  // Both buffers must be built with the same length, because the library's bounds also index the
  // reference's. The tail is checked before the contents, so a write past the end is reported
  // ahead of any wrong value.
  template <class T>
  void outputs(const char* name, const Output<T>& library, const Output<T>& oracle) {
    for (std::size_t k = library.length(); k < library.all().size(); ++k) {
      if (!same(library.all()[k], library.sentinel()))
        fail(std::string(name) + "[" + std::to_string(k) + "], past the declared length " +
             std::to_string(library.length()) + ", was written: " + show(library.all()[k]));
      // The reference's own tail is checked too, since a reference that overruns would make the
      // comparison meaningless.
      if (!same(oracle.all()[k], oracle.sentinel()))
        fail(std::string("the reference wrote ") + name + "[" + std::to_string(k) + "]");
    }
    for (std::size_t k = 0; k < library.length(); ++k) {
      if (!same(library.all()[k], oracle.all()[k]))
        fail(std::string(name) + "[" + std::to_string(k) + "]: library " + show(library.all()[k]) +
             ", reference " + show(oracle.all()[k]));
    }
  }

  // Bytes are compared rather than values, so a NaN weight matches itself and a change from 0.0 to
  // -0.0 is caught. The empty case is skipped because data() may then be null, which memcmp does
  // not allow even for zero bytes.
  template <class T>
  void unchanged(const char* name, const std::vector<T>& before, const std::vector<T>& after) {
    if (before.size() != after.size() ||
        (!before.empty() && std::memcmp(before.data(), after.data(), before.size() * sizeof(T)) != 0))
      fail(std::string("input ") + name + " was changed");
  }

  void unchanged(const char* name, int before, int after) {
    if (before != after) fail(std::string("scalar ") + name + " was changed to " + std::to_string(after));
  }

  // Later failures are dropped; they are often consequences of the first.
  void fail(const std::string& what) {
    if (detail_.empty()) detail_ = call_ + ": " + what;
  }

  Verdict verdict() const { return Verdict{detail_.empty(), detail_}; }

 private:
  std::string call_;
  std::string detail_;
};

// The separator is empty for the first argument and a comma from then on, giving for example
// ij(i=1, j=2, n=3).
template <class... Scalars>
std::string call_text(const char* name, Scalars... scalars) {
  std::ostringstream text;
  text << name << "(";
  const char* separator = "";
  ((text << separator << scalars, separator = ", "), ...);
  text << ")";
  return text.str();
}

}  // namespace

// The NaN test must come first, as two NaNs may differ in their bits. Past it, 0.0 and -0.0 count
// as different although == would call them equal.
bool same_value(double a, double b) {
  if (std::isnan(a) || std::isnan(b)) return std::isnan(a) && std::isnan(b);
  return bits_of(a) == bits_of(b);
}

// Extreme arguments are valid here, because the reference defines the wrapped result: j = n =
// 65536 gives a product of 2^32, whose low 32 bits are 0, so the answer is i.
Verdict check_ij(int i, int j, int n) {
  Report report(call_text("ij", "i=" + show(i), "j=" + show(j), "n=" + show(n)));
  const int got = ::ij(i, j, n);
  const int want = reference::ij(i, j, n);
  if (got != want) report.fail("library " + show(got) + ", reference " + show(want));
  return report.verdict();
}

Verdict check_reachable_component(int source, int n, const std::vector<int>& adjacency, Leftovers left) {
  Report report(call_text("reachable_component", "source=" + show(source), "n=" + show(n)));
  std::vector<int> input = adjacency;
  Output<int> visited(length_of(n), left.integer, kIntegerSentinel);
  Output<double> mean(1, left.real, kRealSentinel);
  ::reachable_component(source, n, input.data(), visited.data(), mean.data());
  // Checked before the outputs, so that an altered input is named as the failure instead of a
  // wrong result that may follow from it.
  report.unchanged("adjacency", adjacency, input);

  Output<int> want_visited(length_of(n), left.integer, kIntegerSentinel);
  Output<double> want_mean(1, left.real, kRealSentinel);
  reference::reachable_component(source, n, adjacency.data(), want_visited.data(), want_mean.data());
  report.outputs("visited", visited, want_visited);
  report.outputs("mean_distance", mean, want_mean);
  return report.verdict();
}

Verdict check_Rreachable_component(int node, int n, const std::vector<int>& adjacency, Leftovers left) {
  Report report(call_text("Rreachable_component", "node=" + show(node), "n=" + show(n)));
  // One slot per node plus the mean distance. n = 0 still needs that one slot, while a negative n
  // must write nothing at all, so its length is 0 and any write lands on a sentinel.
  const std::size_t length = n >= 0 ? length_of(n) + 1 : 0;
  std::vector<int> input = adjacency;
  int node_arg = node;
  int n_arg = n;
  Output<double> result(length, left.real, kRealSentinel);
  ::Rreachable_component(&node_arg, &n_arg, input.data(), result.data());
  report.unchanged("adjacency", adjacency, input);
  report.unchanged("node", node, node_arg);
  report.unchanged("n_nodes", n, n_arg);

  Output<double> want(length, left.real, kRealSentinel);
  reference::Rreachable_component(&node, &n, adjacency.data(), want.data());
  report.outputs("result", result, want);
  return report.verdict();
}

Verdict check_Rconnex_components(int n, const std::vector<int>& adjacency, Leftovers left) {
  Report report(call_text("Rconnex_components", "n=" + show(n)));
  // The n labels are followed by the largest component's label, its size and the component count:
  // 7 slots for n = 4, and 3 for n = 0.
  const std::size_t length = n >= 0 ? length_of(n) + 3 : 0;
  std::vector<int> input = adjacency;
  int n_arg = n;
  Output<double> result(length, left.real, kRealSentinel);
  ::Rconnex_components(&n_arg, input.data(), result.data());
  report.unchanged("adjacency", adjacency, input);
  report.unchanged("n_nodes", n, n_arg);

  Output<double> want(length, left.real, kRealSentinel);
  reference::Rconnex_components(&n, adjacency.data(), want.data());
  report.outputs("result", result, want);
  return report.verdict();
}

Verdict check_Rcharac_path_length(int node, int n, int component_size, const std::vector<int>& adjacency,
                                  Leftovers left) {
  Report report(call_text("Rcharac_path_length", "node=" + show(node), "n=" + show(n),
                          "component_size=" + show(component_size)));
  std::vector<int> input = adjacency;
  int node_arg = node;
  int n_arg = n;
  int size_arg = component_size;
  // One slot is declared for every n, since the reference stores a quotient even when n is zero or
  // negative. A component size of 0 divides by zero, and the resulting infinity or NaN is compared
  // like any other value.
  Output<double> result(1, left.real, kRealSentinel);
  ::Rcharac_path_length(&node_arg, &n_arg, &size_arg, input.data(), result.data());
  report.unchanged("adjacency", adjacency, input);
  report.unchanged("node", node, node_arg);
  report.unchanged("n_nodes", n, n_arg);
  report.unchanged("component_size", component_size, size_arg);

  Output<double> want(1, left.real, kRealSentinel);
  reference::Rcharac_path_length(&node, &n, &component_size, adjacency.data(), want.data());
  report.outputs("result", result, want);
  return report.verdict();
}

namespace {

using NodeMeasure = void (*)(const int*, const int*, double*);

// The library function and its reference share one signature, so both arrive as plain function
// pointers. It fits exports that write exactly one double per node.
Verdict check_node_measure(const char* name, NodeMeasure library, NodeMeasure oracle, int n,
                           const std::vector<int>& adjacency, Leftovers left) {
  Report report(call_text(name, "n=" + show(n)));
  std::vector<int> input = adjacency;
  int n_arg = n;
  Output<double> result(length_of(n), left.real, kRealSentinel);
  library(&n_arg, input.data(), result.data());
  report.unchanged("adjacency", adjacency, input);
  report.unchanged("n_nodes", n, n_arg);

  Output<double> want(length_of(n), left.real, kRealSentinel);
  oracle(&n, adjacency.data(), want.data());
  report.outputs("result", result, want);
  return report.verdict();
}

}  // namespace

Verdict check_Rkfun(int n, const std::vector<int>& adjacency, Leftovers left) {
  return check_node_measure("Rkfun", ::Rkfun, reference::Rkfun, n, adjacency, left);
}

Verdict check_Rcpfun(int n, const std::vector<int>& adjacency, Leftovers left) {
  return check_node_measure("Rcpfun", ::Rcpfun, reference::Rcpfun, n, adjacency, left);
}

Verdict check_Rlpfun(int n, const std::vector<int>& adjacency, const std::vector<double>& weights,
                     Leftovers left) {
  Report report(call_text("Rlpfun", "n=" + show(n)));
  std::vector<int> input = adjacency;
  std::vector<double> input_weights = weights;
  int n_arg = n;
  Output<double> mean(length_of(n), left.real, kRealSentinel);
  ::Rlpfun(&n_arg, input.data(), input_weights.data(), mean.data());
  report.unchanged("adjacency", adjacency, input);
  report.unchanged("weights", weights, input_weights);
  report.unchanged("n_nodes", n, n_arg);

  Output<double> want(length_of(n), left.real, kRealSentinel);
  reference::Rlpfun(&n, adjacency.data(), weights.data(), want.data());
  report.outputs("mean_path_length", mean, want);
  return report.verdict();
}

Verdict check_Refficiencyfun(int n, const std::vector<int>& adjacency, const std::vector<double>& weights,
                             Leftovers left) {
  Report report(call_text("Refficiencyfun", "n=" + show(n)));
  std::vector<int> input = adjacency;
  std::vector<double> input_weights = weights;
  int n_arg = n;
  Output<double> mean(length_of(n), left.real, kRealSentinel);
  Output<double> efficiency(1, left.real, kRealSentinel);
  // The distances fill an n by n matrix, so this length grows with the square of n; for n = 100
  // each of the two runs holds 10000 doubles.
  Output<double> distances(square_of(n), left.real, kRealSentinel);
  ::Refficiencyfun(&n_arg, input.data(), input_weights.data(), mean.data(), efficiency.data(),
                   distances.data());
  report.unchanged("adjacency", adjacency, input);
  report.unchanged("weights", weights, input_weights);
  report.unchanged("n_nodes", n, n_arg);

  Output<double> want_mean(length_of(n), left.real, kRealSentinel);
  Output<double> want_efficiency(1, left.real, kRealSentinel);
  Output<double> want_distances(square_of(n), left.real, kRealSentinel);
  reference::Refficiencyfun(&n, adjacency.data(), weights.data(), want_mean.data(), want_efficiency.data(),
                            want_distances.data());
  report.outputs("mean_path_length", mean, want_mean);
  report.outputs("efficiency", efficiency, want_efficiency);
  report.outputs("distances", distances, want_distances);
  return report.verdict();
}

Verdict check_Rregsim(int n, int m, const std::vector<int>& initial) {
  Report report(call_text("Rregsim", "n=" + show(n), "m=" + show(m)));
  int n_arg = n;
  int m_arg = m;
  // The matrix is both input and output: the reference clears only off-diagonal entries, so the
  // diagonal of the starting matrix must survive in the library's copy as well.
  Output<int> adjacency(initial, kIntegerSentinel);
  ::Rregsim(&n_arg, &m_arg, adjacency.data());
  report.unchanged("n_nodes", n, n_arg);
  report.unchanged("n_edges", m, m_arg);

  Output<int> want(initial, kIntegerSentinel);
  reference::Rregsim(&n, &m, want.data());
  report.outputs("adjacency", adjacency, want);
  return report.verdict();
}

// Both runs must see the same draws, so the source is rewound before each of them.
Verdict check_Rrandsim(int n, int m, const std::vector<int>& initial, const ScriptedDraws& draws) {
  Report report(call_text("Rrandsim", "n=" + show(n), "m=" + show(m)));
  int n_arg = n;
  int m_arg = m;
  Output<int> adjacency(initial, kIntegerSentinel);
  draws.rewind();
  ::Rrandsim(&n_arg, &m_arg, adjacency.data());
  // Must be read before the second rewind, which resets the count. An empty std::function would
  // throw if called, hence the test.
  const long library_draws = draws.position ? draws.position() : 0;
  report.unchanged("n_nodes", n, n_arg);
  report.unchanged("n_edges", m, m_arg);

  Output<int> want(initial, kIntegerSentinel);
  draws.rewind();
  reference::Rrandsim(&n, &m, want.data(), draws.draw);
  report.outputs("adjacency", adjacency, want);
  // A request the pairs can meet takes exactly the scripted attempts; past
  // that the complete graph is the whole contract.
  const long long pairs = static_cast<long long>(n) * (static_cast<long long>(n) - 1) / 2;
  // With n = 4 there are 6 pairs, so the counts are compared for m = 6 but not for m = 7.
  if (draws.position && m <= pairs) {
    const long reference_draws = draws.position();
    if (library_draws != reference_draws)
      report.fail("took " + std::to_string(library_draws) + " draws, the reference " +
                  std::to_string(reference_draws));
  }
  return report.verdict();
}

DrawScript::DrawScript(std::vector<int> draws) : draws_(std::move(draws)) {}

// Draws past the end of the script are generated, not repeated or fixed. The reference loops until
// it has placed all its edges, so a constant tail would keep giving the same pair and never
// finish.
int DrawScript::next() {
  std::uint64_t z;
  if (next_ < draws_.size()) {
    // Any int is accepted, because the mask below keeps the low 15 bits: 32768 becomes 0 and -1
    // becomes 32767.
    z = static_cast<std::uint64_t>(draws_[next_]);
  } else {
    // splitmix64 of the position: cheap, and different at every position.
    z = static_cast<std::uint64_t>(next_) * 0x9E3779B97F4A7C15u;
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9u;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBu;
    z ^= z >> 31;
  }
  // Advances for scripted and generated draws alike, so it counts every draw since the last rewind
  // and also seeds the generated ones.
  ++next_;
  return static_cast<int>(z & 0x7FFF);
}

// The three functions capture this object by address and share its position, so it must stay alive
// and in place for as long as they are used.
ScriptedDraws DrawScript::draws() {
  return ScriptedDraws{[this] { rewind(); }, [this] { return next(); },
                       [this] { return static_cast<long>(position()); }};
}

int platform_draw() {
  // The state of std::rand is global, so each call also moves the sequence on for every other user
  // of it in the process.
  const int r = std::rand();
  if (RAND_MAX == 32767) return r;
  // RAND_MAX is 2^31 - 1 on glibc: its top 15 bits are bits 16 to 30.
  return r >> 16;
}

}  // namespace reference
