/*
 * Holds the library's typed calls to the reference on one input at a time and returns a Verdict. A
 * check works out the reference's answer, runs the library on a copy of the input, and records
 * every difference in a Report, whose verdict it hands back. Where a thread count applies, the
 * reference runs once before the loop and the first count that disagrees ends the check. The later
 * half does the same for whole graphs: one set of helpers turns compressed rows and row bits into
 * plain matrices, another compares sets of measures, and seeded draws are started afresh for each
 * build so that the builds can be compared.
 */
#include "harness/typed_api.h"

#include <cmath>
#include <cstddef>
#include <iterator>
#include <limits>
#include <optional>
#include <string>

#include "connectivity/connectivity.h"
#include "generators/generators.h"
#include "harness/fixtures.h"
#include "harness/report.h"
#include "harness/sparse_forms.h"
#include "harness/swap_oracle.h"
#include "node_measures/node_measures.h"
#include "weighted_paths/weighted_paths.h"

namespace harness {
namespace {

// Leftovers the typed API must overwrite in every slot it owns.
constexpr double kLeftover = 99.0;
constexpr int kIntegerLeftover = 7;

// The script as the library's source of draws.
class ScriptedSource final : public tessaline::FifteenBitDraws {
 public:
  // Keeps a reference, not a copy: the script must outlive the source, and draws taken here move
  // the caller's script on, which is how check_random_graph can read the number taken from the
  // script's position.
  explicit ScriptedSource(DrawScript& script) : script_(script) {}
  int operator()() override { return script_.next(); }

 private:
  DrawScript& script_;
};

// The thread counts to run a measure of n nodes at. Below 17 nodes every
// threaded measure but the mean path lengths has a single item (16 sources
// for the efficiency, 64 nodes for the clustering, 256 sources for the
// characteristic path length), and sharing a few small items out over many
// threads is tested on the loop itself (ParallelFor), so one thread does
// there; starting threads for every small input would only cost time.
std::vector<int> thread_counts_for(int n) {
  if (n < 17) return {1};
  return std::vector<int>(std::begin(kThreadCounts), std::end(kThreadCounts));
}

std::string with_threads(std::string call, int threads) {
  return call + " at " + std::to_string(threads) + " threads";
}

// The reference's per-node measure, as the typed API must write it.
using ReferenceMeasure = void (*)(const int*, const int*, double*);
// The output starts from the same leftover as the library's, so a slot that the reference leaves
// alone still holds 99 and the library's must then hold it too.
Output<double> reference_measure(ReferenceMeasure measure, int n, const std::vector<int>& adjacency) {
  Output<double> want(length_of(n), kLeftover, kRealSentinel);
  measure(&n, adjacency.data(), want.data());
  return want;
}

// 1.0 at every edge entry of the adjacency, NaN at every other.
std::vector<double> unit_lengths(int n, const std::vector<int>& adjacency) {
  // NaN carries through sums, so a length read where there is no edge would tend to spoil the
  // result instead of passing unnoticed. Entries share the adjacency's index, so no row or column
  // arithmetic is needed.
  std::vector<double> lengths(square_of(n), std::numeric_limits<double>::quiet_NaN());
  for (std::size_t at = 0; at < lengths.size(); ++at)
    if (adjacency[at] == 1) lengths[at] = 1.0;
  return lengths;
}

}  // namespace

// Both sides take the 0-based source as it is, unlike the characteristic path length below, whose
// reference counts nodes from 1.
Verdict check_reachable_set(int source, int n, const std::vector<int>& adjacency) {
  Report report(call_text("reachable_set", "source=" + show(source), "n=" + show(n)));
  // The library reads this copy while the caller's matrix stays aside, so comparing the two
  // afterwards shows a write through the view.
  const std::vector<int> input = adjacency;
  Output<int> visited(length_of(n), kIntegerLeftover, kIntegerSentinel);
  const double mean =
      tessaline::reachable_set(tessaline::AdjacencyView(input.data(), n), source, visited.data());
  report.unchanged("adjacency", adjacency, input);

  Output<int> want_visited(length_of(n), kIntegerLeftover, kIntegerSentinel);
  double want_mean = 0.0;
  reference::reachable_component(source, n, adjacency.data(), want_visited.data(), &want_mean);
  report.outputs("visited", visited, want_visited);
  report.value("mean", mean, want_mean);
  return report.verdict();
}

// The reference packs its whole answer into one array of n + 3 doubles: the n labels, then the
// largest label, its size and the number of searches. For n = 4 the labels are at 0 to 3 and the
// three totals at 4, 5 and 6.
Verdict check_label_components(int n, const std::vector<int>& adjacency) {
  Report report(call_text("label_components", "n=" + show(n)));
  const std::vector<int> input = adjacency;
  const tessaline::Components got = tessaline::label_components(tessaline::AdjacencyView(input.data(), n));
  report.unchanged("adjacency", adjacency, input);

  std::vector<double> want(length_of(n) + 3);
  reference::Rconnex_components(&n, adjacency.data(), want.data());
  // The size has to be settled before the loop, which indexes the library's labels up to n - 1 and
  // would read past the end of a shorter vector.
  if (got.label.size() != length_of(n)) {
    report.fail(std::to_string(got.label.size()) + " labels");
    return report.verdict();
  }
  for (int k = 0; k < n; ++k)
    report.value(("label[" + std::to_string(k) + "]").c_str(), static_cast<double>(got.label[k]), want[k]);
  report.value("largest_label", static_cast<double>(got.largest_label), want[n]);
  report.value("largest_size", static_cast<double>(got.largest_size), want[n + 1]);
  report.value("searches", static_cast<double>(got.searches), want[n + 2]);
  return report.verdict();
}

// The reference takes a 1-based node, so source 0 is passed to it as 1, while the typed call gets
// the 0-based source. The divisor goes to both unchanged.
Verdict check_characteristic_path_length(int source, int n, int divisor, const std::vector<int>& adjacency) {
  const int node = source + 1;
  double want = 0.0;
  reference::Rcharac_path_length(&node, &n, &divisor, adjacency.data(), &want);
  const std::vector<int> input = adjacency;
  for (int threads : thread_counts_for(n)) {
    // A new report for each count puts the thread count into the text of a failure, so it is clear
    // which way of sharing out the work went wrong.
    Report report(with_threads(call_text("characteristic_path_length", "source=" + show(source),
                                         "n=" + show(n), "divisor=" + show(divisor)),
                               threads));
    const double got = tessaline::characteristic_path_length(
        tessaline::AdjacencyView(input.data(), n), source, divisor, threads, tessaline::ThreadUse::kAlways);
    report.unchanged("adjacency", adjacency, input);
    report.value("result", got, want);
    if (report.failed()) return report.verdict();
  }
  // Reached only when no thread count failed; the default Verdict stands for agreement.
  return Verdict{};
}

Verdict check_degrees(int n, const std::vector<int>& adjacency) {
  Report report(call_text("degrees", "n=" + show(n)));
  const std::vector<int> input = adjacency;
  Output<double> got(length_of(n), kLeftover, kRealSentinel);
  tessaline::degrees(tessaline::AdjacencyView(input.data(), n), got.data());
  report.unchanged("adjacency", adjacency, input);
  report.outputs("degree", got, reference_measure(reference::Rkfun, n, adjacency));
  return report.verdict();
}

Verdict check_clustering_coefficients(int n, const std::vector<int>& adjacency) {
  const Output<double> want = reference_measure(reference::Rcpfun, n, adjacency);
  const std::vector<int> input = adjacency;
  for (int threads : thread_counts_for(n)) {
    Report report(with_threads(call_text("clustering_coefficients", "n=" + show(n)), threads));
    // Made anew for every thread count: a buffer kept from the count before would already hold
    // right values and hide a slot that this run did not write.
    Output<double> got(length_of(n), kLeftover, kRealSentinel);
    tessaline::clustering_coefficients(tessaline::AdjacencyView(input.data(), n), got.data(), threads,
                                       tessaline::ThreadUse::kAlways);
    report.unchanged("adjacency", adjacency, input);
    report.outputs("clustering", got, want);
    if (report.failed()) return report.verdict();
  }
  return Verdict{};
}

// Empty weights select the unit-length overload. They cannot be mistaken for a real weight matrix,
// which has n * n entries and so at least one for n >= 1.
Verdict check_mean_path_lengths(int n, const std::vector<int>& adjacency, const std::vector<double>& weights,
                                double cut_off) {
  const bool unit = weights.empty();
  // The reference is given a length matrix in either case, so the unit form is checked against
  // explicit lengths of 1.0 rather than against a second unit-length routine.
  const std::vector<double> lengths = unit ? unit_lengths(n, adjacency) : weights;
  Output<double> want(length_of(n), kLeftover, kRealSentinel);
  reference::Rlpfun(&n, adjacency.data(), lengths.data(), want.data(), cut_off);
  const std::vector<int> input = adjacency;
  // Only the weighted overload is handed this copy; in the unit case the comparison of weights
  // further down has two untouched vectors.
  const std::vector<double> input_weights = lengths;
  for (int threads : thread_counts_for(n)) {
    Report report(with_threads(call_text(unit ? "mean_path_lengths (unit lengths)" : "mean_path_lengths",
                                         "n=" + show(n), "cut_off=" + show(cut_off)),
                               threads));
    Output<double> got(length_of(n), kLeftover, kRealSentinel);
    const tessaline::AdjacencyView view(input.data(), n);
    if (unit) {
      tessaline::mean_path_lengths(view, got.data(), threads, tessaline::ThreadUse::kAlways, cut_off);
    } else {
      tessaline::mean_path_lengths(view, tessaline::WeightView(input_weights.data(), n), got.data(), threads,
                                   tessaline::ThreadUse::kAlways, cut_off);
    }
    report.unchanged("adjacency", adjacency, input);
    report.unchanged("weights", lengths, input_weights);
    report.outputs("mean_path_length", got, want);
    if (report.failed()) return report.verdict();
  }
  return Verdict{};
}

// Three results come from one call and all are compared: the returned efficiency, the n mean path
// lengths and the n * n distances. An error confined to single distances is therefore seen even if
// it cancels out in the mean.
Verdict check_efficiency(int n, const std::vector<int>& adjacency, const std::vector<double>& weights,
                         double cut_off) {
  const bool unit = weights.empty();
  const std::vector<double> lengths = unit ? unit_lengths(n, adjacency) : weights;
  Output<double> want_mean(length_of(n), kLeftover, kRealSentinel);
  Output<double> want_distances(square_of(n), kLeftover, kRealSentinel);
  double want = 0.0;
  reference::Refficiencyfun(&n, adjacency.data(), lengths.data(), want_mean.data(), &want,
                            want_distances.data(), cut_off);
  const std::vector<int> input = adjacency;
  const std::vector<double> input_weights = lengths;
  for (int threads : thread_counts_for(n)) {
    Report report(with_threads(call_text(unit ? "efficiency (unit lengths)" : "efficiency", "n=" + show(n),
                                         "cut_off=" + show(cut_off)),
                               threads));
    Output<double> mean(length_of(n), kLeftover, kRealSentinel);
    Output<double> distances(square_of(n), kLeftover, kRealSentinel);
    const tessaline::AdjacencyView view(input.data(), n);
    const tessaline::DistanceView distance_view(distances.data(), n);
    // Both branches write into the same two buffers, so the comparisons after the call serve the
    // unit and the weighted form alike.
    const double got =
        unit ? tessaline::efficiency(view, mean.data(), distance_view, threads, tessaline::ThreadUse::kAlways,
                                     cut_off)
             : tessaline::efficiency(view, tessaline::WeightView(input_weights.data(), n), mean.data(),
                                     distance_view, threads, tessaline::ThreadUse::kAlways, cut_off);
    report.unchanged("adjacency", adjacency, input);
    report.unchanged("weights", lengths, input_weights);
    report.value("efficiency", got, want);
    report.outputs("mean_path_length", mean, want_mean);
    report.outputs("distances", distances, want_distances);
    if (report.failed()) return report.verdict();
  }
  return Verdict{};
}

// The two sides start differently on purpose: the library gets the matrix with its off-diagonal
// cleared, the reference gets `initial` as it stands. They can agree only if the reference
// overwrites old off-diagonal entries itself and both leave the same diagonal.
Verdict check_ring_lattice(int n, int m, const std::vector<int>& initial) {
  Report report(call_text("ring_lattice", "n=" + show(n), "m=" + show(m)));
  // The lattice is placed on a cleared matrix, as the boundary hands it over.
  std::vector<int> cleared = initial;
  // Entry (i, j) is at i + j n, so for n = 3 the entry (0, 1) is at 3. The diagonal, at 0, 4 and
  // 8, is skipped and keeps its initial values.
  for (int i = 0; i < n; ++i)
    for (int j = 0; j < n; ++j)
      if (i != j)
        cleared[static_cast<std::size_t>(i) + static_cast<std::size_t>(j) * static_cast<std::size_t>(n)] = 0;
  Output<int> got(cleared, kIntegerSentinel);
  tessaline::ring_lattice(tessaline::MutableAdjacencyView(got.data(), n), m);
  Output<int> want(initial, kIntegerSentinel);
  reference::Rregsim(&n, &m, want.data());
  report.outputs("adjacency", got, want);
  return report.verdict();
}

// Both sides start from the same matrix and from the beginning of the script, which is rewound
// before each. The number of draws is compared as well as the graph, since two equal graphs could
// still leave a shared stream of draws at different points.
Verdict check_random_graph(int n, int m, const std::vector<int>& initial, DrawScript& script) {
  Report report(call_text("random_graph", "n=" + show(n), "m=" + show(m)));
  Output<int> got(initial, kIntegerSentinel);
  script.rewind();
  ScriptedSource source(script);
  tessaline::random_graph(tessaline::MutableAdjacencyView(got.data(), n), m, source);
  // Must be read before the second rewind, after which the position counts the reference's draws.
  const std::size_t library_draws = script.position();

  Output<int> want(initial, kIntegerSentinel);
  script.rewind();
  reference::Rrandsim(&n, &m, want.data(), [&script] { return script.next(); });
  report.outputs("adjacency", got, want);
  if (library_draws != script.position())
    report.fail("took " + std::to_string(library_draws) + " draws, the reference " +
                std::to_string(script.position()));
  return report.verdict();
}

}  // namespace harness

namespace harness {
namespace {

// Compares a full set of measures with the reference's, which marks an undefined value with NaN
// where the library leaves an optional empty. Presence is checked in two steps: empty becomes NaN
// for the comparison, and the tests at the end then refuse an optional that holds a NaN, which the
// first step alone could not tell from an empty one.
void compare_measures(Report& report, const tessaline::GraphMeasures& got,
                      const reference::GraphMeasures& want) {
  const double undefined = std::numeric_limits<double>::quiet_NaN();
  const auto value_of = [undefined](const std::optional<double>& v) { return v ? *v : undefined; };
  report.value("C", got.clustering_all, want.clustering_all);
  report.value("C_defined", value_of(got.clustering_defined), want.clustering_defined);
  report.value("transitivity", value_of(got.transitivity), want.transitivity);
  report.value("L", value_of(got.path_length), want.path_length);
  report.value("E", value_of(got.efficiency), want.efficiency);
  report.value("E_loc", value_of(got.local_efficiency), want.local_efficiency);
  report.value("components", got.components, want.components);
  report.value("largest", got.largest_size, want.largest_size);
  report.value("largest_label", got.largest_label, want.largest_label);
  report.value("edges", static_cast<double>(got.edges), static_cast<double>(want.edges));
  // Comparing the vectors covers their length as well as each label.
  if (got.labels != want.labels) report.fail("component labels differ");
  // An absent value must be absent in the reference too, not a NaN it computed.
  if (got.clustering_defined && std::isnan(*got.clustering_defined)) report.fail("C_defined present as NaN");
  if (got.transitivity && std::isnan(*got.transitivity)) report.fail("transitivity present as NaN");
  if (got.path_length && std::isnan(*got.path_length)) report.fail("L present as NaN");
  if (got.efficiency && std::isnan(*got.efficiency)) report.fail("E present as NaN");
  if (got.local_efficiency && std::isnan(*got.local_efficiency)) report.fail("E_loc present as NaN");
}

// The sparse form against the row-bits form of the same graph, bit for bit:
// every value, and whether it is present.
void compare_forms(Report& report, const tessaline::GraphMeasures& sparse,
                   const tessaline::GraphMeasures& rows) {
  // Presence is compared apart from the value because value_of turns an absent value into 0.0;
  // without it, an absent efficiency in one form would equal a real efficiency of 0 in the other.
  const auto present = [](const std::optional<double>& v) { return v ? 1 : 0; };
  const auto value_of = [](const std::optional<double>& v) { return v ? *v : 0.0; };
  report.value("sparse C", sparse.clustering_all, rows.clustering_all);
  // Pointers to members let one loop read the same field from both sets, so a measure cannot be
  // compared with another by a slip in a repeated line.
  const std::pair<const char*, std::optional<double> tessaline::GraphMeasures::*> optional_fields[] = {
      {"sparse C_defined", &tessaline::GraphMeasures::clustering_defined},
      {"sparse transitivity", &tessaline::GraphMeasures::transitivity},
      {"sparse L", &tessaline::GraphMeasures::path_length},
      {"sparse E", &tessaline::GraphMeasures::efficiency},
      {"sparse E_loc", &tessaline::GraphMeasures::local_efficiency}};
  for (const auto& [name, field] : optional_fields) {
    report.value(name, present(sparse.*field), present(rows.*field));
    report.value(name, value_of(sparse.*field), value_of(rows.*field));
  }
  report.value("sparse components", sparse.components, rows.components);
  report.value("sparse largest", sparse.largest_size, rows.largest_size);
  report.value("sparse largest_label", sparse.largest_label, rows.largest_label);
  report.value("sparse edges", static_cast<double>(sparse.edges), static_cast<double>(rows.edges));
  if (sparse.labels != rows.labels) report.fail("sparse component labels differ");
}

// Sets one entry per stored arc and does not mirror it, so an arc without its reverse stays
// visible: for n = 4 the arc 1 to 2 sets index 1 + 2 * 4 = 9, and only the arc 2 to 1 sets index
// 6. A repeated arc leaves no trace here.
std::vector<int> matrix_of_graph(const tessaline::SparseGraph& graph) {
  const int n = graph.size();
  std::vector<int> matrix(square_of(n), 0);
  for (int i = 0; i < n; ++i)
    for (const std::uint32_t* k = graph.arcs_begin(i); k != graph.arcs_end(i); ++k)
      matrix[length_of(i) + length_of(static_cast<int>(*k)) * length_of(n)] = 1;
  return matrix;
}

// Reads every bit from 0 to n - 1 of each row, the diagonal and both triangles included, so a
// stray loop or a one-sided edge shows up when the matrix is compared.
std::vector<int> matrix_of_rows(const tessaline::RowBits& rows) {
  const int n = rows.size();
  std::vector<int> matrix(square_of(n), 0);
  for (int i = 0; i < n; ++i)
    for (int j = 0; j < n; ++j)
      matrix[length_of(i) + length_of(j) * length_of(n)] = tessaline::bit_is_set(rows.row(i), j);
  return matrix;
}

// Names the model in the text of a failing call. The switch has no default, and the question mark
// is left for a value that is none of the listed models.
const char* model_name(tessaline::ReferenceModel model) {
  switch (model) {
    case tessaline::ReferenceModel::kRewire:
      return "rewire";
    case tessaline::ReferenceModel::kLatticize:
      return "latticize";
    case tessaline::ReferenceModel::kGnm:
      return "gnm";
    case tessaline::ReferenceModel::kRing:
      return "ring";
    case tessaline::ReferenceModel::kGiven:
      return "given";
  }
  return "?";
}

// The mean local efficiency is compared on graphs of up to 64 nodes: the
// reference's searches within every neighbourhood take about n k^3 steps,
// hours under the sanitizers on a dense graph of a few hundred nodes, and
// the measure itself is held to the reference at every size and thread
// count by the local efficiency's own tests.
bool with_local_efficiency(int n) { return n <= 64; }

// The graph the matrix forms make from the same request and draws.
tessaline::ReferenceSwaps oracle_graph(const tessaline::ReferenceRequest& request, std::uint64_t seed,
                                       std::vector<int>& matrix) {
  const int n = request.n;
  // Sizes the caller's vector and clears it. The view below takes the vector's storage, so this
  // has to come first.
  matrix.assign(square_of(n), 0);
  // The request counts ends, two to an edge: 10 ends are 5 edges.
  const long long edges = static_cast<long long>(request.ends_length / 2);
  // A generator of its own, started from the seed, so the oracle begins at the same draw as each
  // of the library's builds.
  SeededDraws draws(seed);
  const tessaline::MutableAdjacencyView view(matrix.data(), n);
  switch (request.model) {
    // Takes nothing from the listed edges but their number, and makes no swaps, so the counts
    // returned are the default ones.
    case tessaline::ReferenceModel::kGnm:
      tessaline::uniform_random_graph(view, edges, draws);
      return {};
    case tessaline::ReferenceModel::kRing: {
      // The reference takes the edge count through a pointer to int, hence the narrowing. No draws
      // are used for this model.
      const int m = static_cast<int>(edges);
      reference::Rregsim(&n, &m, matrix.data());
      return {};
    }
    // The remaining models start from the edges of the request, which are laid into the matrix
    // next.
    default:
      break;
  }
  // The ends are 1-based and are stored in pairs. Both triangles are set because the swaps need a
  // symmetric matrix: with n = 4 the ends 1 and 3 become i = 0 and j = 2 and set the indices 8 and
  // 2.
  for (long long e = 0; e < edges; ++e) {
    const int i = request.ends[2 * e] - 1;
    const int j = request.ends[2 * e + 1] - 1;
    matrix[length_of(i) + length_of(j) * length_of(n)] = matrix[length_of(j) + length_of(i) * length_of(n)] =
        1;
  }
  tessaline::ReferenceSwaps done;
  if (request.model == tessaline::ReferenceModel::kGiven) return done;
  if (request.model == tessaline::ReferenceModel::kRewire) {
    // Assigning through the base class fills just the part that SwapCounts holds and leaves the
    // rest of the result at its defaults.
    static_cast<tessaline::SwapCounts&>(done) =
        rewire_preserving_degrees(view, request.swaps, request.keep_connected, draws);
    return done;
  }
  const tessaline::LatticeCounts counts = latticize_preserving_degrees(
      view, tessaline::LatticeEffort{request.swaps, request.patience, request.ring}, request.keep_connected,
      draws);
  // LatticeCounts is a type of its own here, so its fields are carried over one by one,
  // convergence among them.
  done.attempted = counts.attempted;
  done.accepted = counts.accepted;
  done.converged = counts.converged;
  return done;
}

}  // namespace

// Works in two stages. The matrix form is first held to the reference at each thread count; then
// the sparse form is held to the row-bits form of the same graph. Local efficiency is switched on
// or off for all of them together, so the values present stay comparable.
Verdict check_graph_measures(int n, const std::vector<int>& adjacency) {
  const bool local = with_local_efficiency(n);
  const reference::GraphMeasures want = reference::graph_measures(n, adjacency.data(), true, local);
  const std::vector<int> input = adjacency;
  for (int threads : thread_counts_for(n)) {
    Report report(with_threads(call_text("measure_network", "n=" + show(n)), threads));
    const tessaline::GraphMeasures got =
        tessaline::measure_network(tessaline::AdjacencyView(input.data(), n), threads, local);
    report.unchanged("adjacency", adjacency, input);
    compare_measures(report, got, want);
    const double global = tessaline::transitivity(tessaline::AdjacencyView(input.data(), n), threads);
    // The separate transitivity function returns a plain double with -1 for an undefined value, so
    // the reference's NaN is translated before the comparison.
    report.value("transitivity of the matrix", global,
                 std::isnan(want.transitivity) ? -1.0 : want.transitivity);
    if (report.failed()) return report.verdict();
  }
  // The sparse form of the same graph, from its arcs in a shuffled order,
  // with and without E, against the row-bits form bit for bit.
  const tessaline::SparseGraph graph = sparse_graph_of(n, adjacency, static_cast<unsigned>(n));
  const tessaline::RowBits rows(tessaline::AdjacencyView(adjacency.data(), n));
  const long long edges = want.edges;
  for (const bool efficiency : {true, false}) {
    // Run on one thread and outside the thread loop, so each sparse run is compared with the same
    // fixed result. It is measured again without E because compare_forms also demands that the
    // same values be absent.
    const tessaline::GraphMeasures dense = tessaline::measure_graph(rows, edges, efficiency, 1, local);
    for (int threads : thread_counts_for(n)) {
      Report report(with_threads(
          call_text("measure_graph (sparse)", "n=" + show(n), efficiency ? "with E" : "without E"), threads));
      compare_forms(report, tessaline::measure_graph(graph, edges, efficiency, threads, local), dense);
      if (report.failed()) return report.verdict();
    }
  }
  return Verdict{};
}

// Builds one graph in four ways from the same seed: by the matrix oracle, as row bits, written
// into a matrix, and as compressed rows. Graph and swap counts are settled before any measure is
// compared, so a wrong graph is reported as such and not as a list of wrong measures.
Verdict check_reference_graph(int n, const std::vector<int>& ends, tessaline::ReferenceModel model,
                              long long swaps, bool keep_connected, std::uint64_t seed) {
  Report report(call_text("build_reference_graph", "n=" + show(n), std::string("model=") + model_name(model),
                          "swaps=" + show(swaps), keep_connected ? "connected" : "free",
                          "seed=" + std::to_string(seed)));
  // The request points into `ends` without copying it, so the vector must stay unchanged until the
  // last build. Fields not listed, such as the patience and ring read by the oracle, keep their
  // defaults.
  const tessaline::ReferenceRequest request{n, ends.data(), ends.size(), model, swaps, keep_connected};
  std::vector<int> want_matrix;
  const tessaline::ReferenceSwaps want_counts = oracle_graph(request, seed, want_matrix);

  // Each build needs a fresh generator from the same seed; one shared by two builds would go on
  // where the first stopped and give the second other swaps.
  SeededDraws row_draws(seed);
  const tessaline::ReferenceGraph built = tessaline::build_reference_graph(request, row_draws);
  if (matrix_of_rows(built.rows) != want_matrix) report.fail("the rows are not the matrix forms' graph");
  report.value("attempted", static_cast<double>(built.swaps.attempted),
               static_cast<double>(want_counts.attempted));
  report.value("accepted", static_cast<double>(built.swaps.accepted),
               static_cast<double>(want_counts.accepted));
  if (built.swaps.converged != want_counts.converged) report.fail("converged is not the matrix form's");

  SeededDraws matrix_draws(seed);
  // Filled with 7, which is no adjacency entry, so an entry left unwritten differs from the
  // oracle's matrix, on the diagonal too.
  std::vector<int> written(square_of(n), 7);
  const tessaline::ReferenceSwaps written_counts = tessaline::write_reference_graph(
      request, matrix_draws, tessaline::MutableAdjacencyView(written.data(), n));
  if (written != want_matrix) report.fail("the written matrix is not the matrix forms' graph");
  report.value("written attempted", static_cast<double>(written_counts.attempted),
               static_cast<double>(want_counts.attempted));
  if (report.failed()) return report.verdict();

  const long long edges = static_cast<long long>(ends.size() / 2);
  const bool local = with_local_efficiency(n);
  reference::GraphMeasures want = reference::graph_measures(n, want_matrix.data(), true, local);
  // The measures are given the request's edge count, so the expected count is set to that number
  // instead of the one the reference found in the matrix.
  want.edges = edges;
  for (int threads : thread_counts_for(n)) {
    compare_measures(report, tessaline::measure_graph(built.rows, edges, true, threads, local), want);
    if (report.failed()) return report.verdict();
  }

  // The sparse build: the same graph and counts for the same draws, the
  // same edge list written, and the same measures to the bit.
  SeededDraws sparse_draws(seed);
  const tessaline::SparseReferenceGraph sparse =
      tessaline::build_sparse_reference_graph(request, sparse_draws);
  if (matrix_of_graph(sparse.graph) != want_matrix)
    report.fail("the sparse build is not the matrix forms' graph");
  // Asked of the compressed rows themselves, since the matrix made from them above no longer shows
  // how the arcs were stored.
  if (!tessaline::is_symmetric(sparse.graph)) report.fail("the sparse build is not symmetric");
  report.value("sparse attempted", static_cast<double>(sparse.swaps.attempted),
               static_cast<double>(want_counts.attempted));
  report.value("sparse accepted", static_cast<double>(sparse.swaps.accepted),
               static_cast<double>(want_counts.accepted));
  if (sparse.swaps.converged != want_counts.converged)
    report.fail("sparse converged is not the matrix form's");
  // Each list is two columns in one vector, first ends and then second ends: with m = 3 they take
  // the places 0 to 2 and 3 to 5. The request's own ends alternate instead, so these lists are
  // compared with each other and not with `ends`.
  std::vector<int> listed_rows(ends.size()), listed_sparse(ends.size());
  const std::size_t m = ends.size() / 2;
  tessaline::write_edge_list(built.rows, listed_rows.data(), listed_rows.data() + m, edges);
  tessaline::write_edge_list(sparse.graph, listed_sparse.data(), listed_sparse.data() + m, edges);
  // Equality here includes the order of the edges, which the matrix comparisons cannot see.
  if (listed_rows != listed_sparse) report.fail("the sparse edge list is not the rows' list");
  if (report.failed()) return report.verdict();
  // The row-bits measures were held to the reference above, so agreeing with them to the bit ties
  // the sparse form to the reference as well.
  const tessaline::GraphMeasures dense = tessaline::measure_graph(built.rows, edges, true, 1, local);
  for (int threads : thread_counts_for(n)) {
    compare_forms(report, tessaline::measure_graph(sparse.graph, edges, true, threads, local), dense);
    if (report.failed()) return report.verdict();
  }
  return Verdict{};
}

}  // namespace harness
