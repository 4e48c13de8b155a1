/*
 * Calls each export and its reference on equal input and turns the differences into a Verdict. The
 * checks that take arrays share one path: the library runs on copies, the copies are compared with
 * the originals, then the reference runs on the originals into separate buffers that started with
 * the same contents, and a Report gathers what differs. The random generator check adds a rewind
 * before each side, as both consume a stream of draws. The end of the file supplies such streams,
 * from a script or from std::rand.
 */
#include "harness/harness.h"

#include <cstdint>
#include <cstdlib>

#include "harness/report.h"
#include "interface/tessaline.h"

namespace harness {

Verdict check_ij(int i, int j, int n) {
  Report report(call_text("ij", "i=" + show(i), "j=" + show(j), "n=" + show(n)));
  const int got = ::ij(i, j, n);
  const int want = reference::ij(i, j, n);
  if (got != want) report.fail("library " + show(got) + ", reference " + show(want));
  return report.verdict();
}

Verdict check_reachable_component(int source, int n, const std::vector<int>& adjacency, Leftovers left) {
  Report report(call_text("reachable_component", "source=" + show(source), "n=" + show(n)));
  // The library works on this copy while the original goes to the reference, so a stray write by
  // the library is reported and cannot also skew the expected result.
  std::vector<int> input = adjacency;
  Output<int> visited(length_of(n), left.integer, kIntegerSentinel);
  Output<double> mean(1, left.real, kRealSentinel);
  ::reachable_component(source, n, input.data(), visited.data(), mean.data());
  report.unchanged("adjacency", adjacency, input);

  // Same leftovers as the library's buffers had, so an element the reference never writes still
  // has a definite expected value: with 99.0 left in it, a library that stores 0 there differs.
  Output<int> want_visited(length_of(n), left.integer, kIntegerSentinel);
  Output<double> want_mean(1, left.real, kRealSentinel);
  reference::reachable_component(source, n, adjacency.data(), want_visited.data(), want_mean.data());
  report.outputs("visited", visited, want_visited);
  report.outputs("mean_distance", mean, want_mean);
  return report.verdict();
}

Verdict check_Rreachable_component(int node, int n, const std::vector<int>& adjacency, Leftovers left) {
  Report report(call_text("Rreachable_component", "node=" + show(node), "n=" + show(n)));
  // One element more than there are nodes, so n = 4 gives 5. A negative n declares no elements,
  // which leaves only sentinels for the library to hit if it writes anyway.
  const std::size_t length = n >= 0 ? length_of(n) + 1 : 0;
  std::vector<int> input = adjacency;
  // Scalars are passed by address too, so they get their own copies and are compared after the
  // call like the matrix.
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
  // Three elements beyond the one per node, so n = 4 gives 7, and a negative n again declares
  // none.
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
  // The size is taken as given and not checked against the graph, so a caller may pass one that
  // does not match the component of `node`.
  int size_arg = component_size;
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

// Common body for exports that fill one double per node from the count and the matrix. `library`
// and `oracle` have the same type, so swapping them still compiles, but would hand the copies to
// the reference and leave library writes unnoticed.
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
  // Each of the three outputs has its own buffer and sentinels, so a write just past the means or
  // the single efficiency is not mistaken for a distance.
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
  // The matrix is both input and output here, so it starts from `initial` instead of leftovers and
  // is compared only with the reference's result, not for being unchanged.
  Output<int> adjacency(initial, kIntegerSentinel);
  ::Rregsim(&n_arg, &m_arg, adjacency.data());
  report.unchanged("n_nodes", n, n_arg);
  report.unchanged("n_edges", m, m_arg);

  Output<int> want(initial, kIntegerSentinel);
  reference::Rregsim(&n, &m, want.data());
  report.outputs("adjacency", adjacency, want);
  return report.verdict();
}

Verdict check_Rrandsim(int n, int m, const std::vector<int>& initial, const ScriptedDraws& draws) {
  Report report(call_text("Rrandsim", "n=" + show(n), "m=" + show(m)));
  int n_arg = n;
  int m_arg = m;
  Output<int> adjacency(initial, kIntegerSentinel);
  // `rewind` and `draw` must be set, since calling an empty std::function throws; only `position`
  // may be empty.
  draws.rewind();
  ::Rrandsim(&n_arg, &m_arg, adjacency.data());
  // Read before the second rewind, which resets the count.
  const long library_draws = draws.position ? draws.position() : 0;
  report.unchanged("n_nodes", n, n_arg);
  report.unchanged("n_edges", m, m_arg);

  Output<int> want(initial, kIntegerSentinel);
  // Without this the reference would go on from where the library stopped and build another graph.
  draws.rewind();
  reference::Rrandsim(&n, &m, want.data(), draws.draw);
  report.outputs("adjacency", adjacency, want);
  // A request the pairs can meet takes exactly the scripted attempts; past
  // that the complete graph is the whole contract.
  const long long pairs = static_cast<long long>(n) * (static_cast<long long>(n) - 1) / 2;
  // For n = 4 there are 6 pairs, so m = 6 compares the draw counts and m = 7 does not. The product
  // is taken in long long because n = 100000 gives 4999950000 pairs, too many for an int.
  if (draws.position && m <= pairs) {
    const long reference_draws = draws.position();
    if (library_draws != reference_draws)
      report.fail("took " + std::to_string(library_draws) + " draws, the reference " +
                  std::to_string(reference_draws));
  }
  return report.verdict();
}

DrawScript::DrawScript(std::vector<int> draws) : draws_(std::move(draws)) {}

int DrawScript::next() {
  std::uint64_t z;
  if (next_ < draws_.size()) {
    // A negative draw wraps to a large unsigned value, so the mask below still yields 0..32767: -1
    // becomes 32767 and 32768 becomes 0.
    z = static_cast<std::uint64_t>(draws_[next_]);
  } else {
    // splitmix64 of the position: cheap, and different at every position.
    z = static_cast<std::uint64_t>(next_) * 0x9E3779B97F4A7C15u;
    // The right shifts carry high bits down into the low 15 that are kept, and the unsigned
    // products wrap without undefined behaviour. Position 0 stays 0 throughout, so an empty script
    // starts with a draw of 0.
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9u;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBu;
    z ^= z >> 31;
  }
  // Advances past the end of the script too, so the position counts every draw and a rewind
  // replays the derived ones exactly.
  ++next_;
  return static_cast<int>(z & 0x7FFF);
}

// The three functions hold `this`, so the script must outlive them and stay in place; copies of
// the result all move the same position.
ScriptedDraws DrawScript::draws() {
  return ScriptedDraws{[this] { rewind(); }, [this] { return next(); },
                       [this] { return static_cast<long>(position()); }};
}

int platform_draw() {
  const int r = std::rand();
  // A 15-bit generator is returned as it is, since shifting it by 16 would always give 0. With the
  // wider range, 65536 becomes 1 and 2147483647 becomes 32767.
  if (RAND_MAX == 32767) return r;
  // RAND_MAX is 2^31 - 1 on glibc: its top 15 bits are bits 16 to 30.
  return r >> 16;
}

}  // namespace harness
