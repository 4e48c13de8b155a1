/*
 * Turns a matrix into a compressed graph by way of a shuffled edge list with repeats, then
 * compares the measures on that graph with the reference run on the matrix. check_sparse_forms
 * covers the structure, the degrees, the components and the hop measures;
 * check_sparse_weighted_forms covers those that use lengths. Both work out the reference values
 * once, before the loop over thread counts, so every count is held to the same numbers. A Report
 * covers one group of calls, and the first group that fails ends the check.
 */
#include "harness/sparse_forms.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <iterator>
#include <random>
#include <string>

#include "connectivity/connectivity.h"
#include "harness/report.h"
#include "harness/typed_api.h"
#include "node_measures/node_measures.h"
#include "weighted_paths/weighted_paths.h"

namespace harness {
namespace {

// Starting contents of the library's and the reference's outputs alike. They differ from the
// sentinels, so a sentinel inside the declared length is not mistaken for an unwritten cell.
constexpr double kLeftover = 99.0;
constexpr int kIntegerLeftover = 7;

// Only an entry of exactly 1 is an edge; 2 or -1 counts as none, like 0. Row i is the start of the
// arc and column k its end.
bool edge(const std::vector<int>& adjacency, int n, int i, int k) {
  return adjacency[static_cast<std::size_t>(i) + static_cast<std::size_t>(k) * static_cast<std::size_t>(n)] ==
         1;
}

// Compares whether there is an edge, not the entries, so 0 facing 2 is still symmetric. The
// diagonal is not looked at.
bool symmetric_edges(int n, const std::vector<int>& adjacency) {
  for (int i = 0; i < n; ++i)
    for (int k = 0; k < i; ++k)
      if (edge(adjacency, n, i, k) != edge(adjacency, n, k, i)) return false;
  return true;
}

std::vector<int> thread_counts() {
  return std::vector<int>(std::begin(kThreadCounts), std::end(kThreadCounts));
}

std::string at_threads(const char* call, int threads) {
  return std::string(call) + " (sparse) at " + std::to_string(threads) + " threads";
}

}  // namespace

tessaline::SparseGraph sparse_graph_of(int n, const std::vector<int>& adjacency, unsigned seed,
                                       const double* weights) {
  std::vector<std::pair<int, int>> arcs;
  for (int i = 0; i < n; ++i)
    for (int k = 0; k < n; ++k)
      if (edge(adjacency, n, i, k)) {
        arcs.emplace_back(i, k);
        // The size counts the copies as well: arcs a to g are listed as a b c c d e e f g g. The
        // graph builder therefore has to merge repeats to match the matrix.
        if (arcs.size() % 3 == 0) arcs.emplace_back(i, k);
      }
  std::mt19937 rng(seed);
  std::shuffle(arcs.begin(), arcs.end(), rng);
  std::vector<std::int32_t> from, to;
  std::vector<double> lengths;
  // Lengths are looked up after the shuffle, so each stays in step with its arc, and both copies
  // of a repeated arc carry the same length.
  for (auto [i, k] : arcs) {
    from.push_back(i);
    to.push_back(k);
    if (weights != nullptr)
      lengths.push_back(weights[static_cast<std::size_t>(i) + static_cast<std::size_t>(k) * n]);
  }
  return tessaline::sparse_graph_from_edges(n, from.data(), to.data(), arcs.size(),
                                            weights != nullptr ? lengths.data() : nullptr, false);
}

Verdict check_sparse_forms(int n, const std::vector<int>& adjacency, int source, int divisor, unsigned seed) {
  const tessaline::SparseGraph graph = sparse_graph_of(n, adjacency, seed);
  {
    Report report(call_text("sparse_graph_from_edges", "n=" + show(n)));
    // This group comes first and returns on failure, so the measures below run only on a graph
    // that has passed check_sparse_graph.
    if (tessaline::check_sparse_graph(n, graph.offset.data(), graph.target.data(), graph.arcs(), nullptr) !=
        tessaline::SparseGraphFault::kValid)
      report.fail("built a graph that check_sparse_graph refuses");
    if (tessaline::is_symmetric(graph) != symmetric_edges(n, adjacency))
      report.fail("is_symmetric disagrees with the matrix");
    if (report.failed()) return report.verdict();
  }
  {
    Report report(call_text("degrees (sparse)", "n=" + show(n)));
    Output<double> got(length_of(n), kLeftover, kRealSentinel);
    tessaline::degrees(graph, got.data());
    Output<double> want(length_of(n), kLeftover, kRealSentinel);
    reference::Rkfun(&n, adjacency.data(), want.data());
    report.outputs("degree", got, want);
    if (report.failed()) return report.verdict();
  }
  {
    Report report(call_text("reachable_set (sparse)", "source=" + show(source), "n=" + show(n)));
    // Both buffers start at 7, so a node that the library leaves unwritten and the reference sets,
    // or the reverse, is reported.
    Output<int> visited(length_of(n), kIntegerLeftover, kIntegerSentinel);
    const double mean = tessaline::reachable_set(graph, source, visited.data());
    Output<int> want_visited(length_of(n), kIntegerLeftover, kIntegerSentinel);
    double want_mean = 0.0;
    reference::reachable_component(source, n, adjacency.data(), want_visited.data(), &want_mean);
    report.outputs("visited", visited, want_visited);
    report.value("mean", mean, want_mean);
    if (report.failed()) return report.verdict();
  }
  {
    Report report(call_text("label_components (sparse)", "n=" + show(n)));
    const tessaline::Components got = tessaline::label_components(graph);
    // The reference puts everything in one array of doubles: n labels, then the largest label, the
    // largest size and the number of searches. For n = 4 those three are at 4, 5 and 6.
    std::vector<double> want(length_of(n) + 3);
    reference::Rconnex_components(&n, adjacency.data(), want.data());
    // The casts are needed because value takes both sides as one type, and the reference's numbers
    // are doubles.
    for (int k = 0; k < n; ++k)
      report.value(("label[" + std::to_string(k) + "]").c_str(), static_cast<double>(got.label[k]), want[k]);
    report.value("largest_label", static_cast<double>(got.largest_label), want[n]);
    report.value("largest_size", static_cast<double>(got.largest_size), want[n + 1]);
    report.value("searches", static_cast<double>(got.searches), want[n + 2]);
    if (report.failed()) return report.verdict();
  }
  // This reference function counts nodes from 1, so source 0 is passed as node 1.
  const int node = source + 1;
  double want_length = 0.0;
  reference::Rcharac_path_length(&node, &n, &divisor, adjacency.data(), &want_length);
  const double want_efficiency = reference::unit_length_efficiency(n, adjacency.data());
  const bool symmetric = symmetric_edges(n, adjacency);
  Output<double> want_clustering(length_of(n), kLeftover, kRealSentinel);
  // Clustering is compared only on a matrix with symmetric edges; otherwise this buffer keeps its
  // leftovers and is never read.
  if (symmetric) reference::Rcpfun(&n, adjacency.data(), want_clustering.data());
  const tessaline::AdjacencyView view(adjacency.data(), n);
  for (int threads : thread_counts()) {
    Report report(at_threads("hop measures", threads));
    const auto always = tessaline::ThreadUse::kAlways;
    report.value("characteristic_path_length",
                 tessaline::characteristic_path_length(graph, source, divisor, threads, always), want_length);
    report.value("unit_length_efficiency", tessaline::unit_length_efficiency(graph, threads, always),
                 want_efficiency);
    // The matrix form is held to the same expected value as the sparse one, so the two must also
    // agree with each other.
    report.value("unit_length_efficiency (matrix)", tessaline::unit_length_efficiency(view, threads, always),
                 want_efficiency);
    if (symmetric) {
      // A fresh buffer for each thread count, so that values from the run before cannot hide a
      // cell this run fails to write.
      Output<double> got(length_of(n), kLeftover, kRealSentinel);
      tessaline::clustering_coefficients(graph, got.data(), threads, always);
      report.outputs("clustering", got, want_clustering);
    }
    if (report.failed()) return report.verdict();
  }
  return Verdict{};
}

namespace {

// Whether the weights are strengths Onnela's coefficient takes on this
// matrix: edges and weights symmetric, every strength finite and 0 or more.
bool clustering_strengths(int n, const std::vector<int>& adjacency, const std::vector<double>& weights) {
  // Edges are settled first, so in the loop an edge at (i, k) is known to have its mirror at (k,
  // i).
  if (!symmetric_edges(n, adjacency)) return false;
  for (int i = 0; i < n; ++i)
    for (int k = 0; k < n; ++k) {
      // Weights off the edges and on the diagonal are ignored and may be negative or NaN without
      // ruling the matrix out.
      if (i == k || !edge(adjacency, n, i, k)) continue;
      const double w = weights[static_cast<std::size_t>(i) + static_cast<std::size_t>(k) * n];
      // Refuses NaN, infinities and negative strengths, then any pair that differs: 0.5 facing 0.6
      // returns false. A -0.0 passes, as it compares equal to 0.0.
      if (!(std::isfinite(w) && w >= 0.0) ||
          w != weights[static_cast<std::size_t>(k) + static_cast<std::size_t>(i) * n])
        return false;
    }
  return true;
}

}  // namespace

Verdict check_sparse_weighted_forms(int n, const std::vector<int>& adjacency,
                                    const std::vector<double>& weights, double cut_off, unsigned seed) {
  const std::vector<double> lengths =
      weights.empty() ? std::vector<double>(static_cast<std::size_t>(n) * n, 1.0) : weights;
  const tessaline::SparseGraph graph = sparse_graph_of(n, adjacency, seed, lengths.data());
  tessaline::SparseGraph hops = graph;
  // Keeps the arcs and drops their lengths, which makes the same graph measured in hops.
  hops.length.clear();
  Output<double> want_mean(length_of(n), kLeftover, kRealSentinel);
  Output<double> want_distances(length_of(n) * length_of(n), kLeftover, kRealSentinel);
  double want_efficiency = 0.0;
  reference::Refficiencyfun(&n, adjacency.data(), lengths.data(), want_mean.data(), &want_efficiency,
                            want_distances.data(), cut_off);
  Output<double> want_local(length_of(n), kLeftover, kRealSentinel);
  const double want_local_mean =
      reference::local_efficiency(n, adjacency.data(), lengths.data(), want_local.data(), cut_off);
  Output<double> want_hop_local(length_of(n), kLeftover, kRealSentinel);
  // The reference gets null weights and no cut-off, while the library's hop call below is given
  // cut_off. The two agree only if the cut-off has no effect on local efficiency by hops.
  const double want_hop_local_mean =
      reference::local_efficiency(n, adjacency.data(), nullptr, want_hop_local.data(), tessaline::NO_CUT_OFF);
  const bool strengths = clustering_strengths(n, adjacency, lengths);
  Output<double> want_clustering(length_of(n), kLeftover, kRealSentinel);
  if (strengths) reference::weighted_clustering(n, adjacency.data(), lengths.data(), want_clustering.data());
  for (int threads : thread_counts()) {
    // The cut-off and n go into the name because the results depend on them and a failure text
    // would not show them otherwise.
    Report report(at_threads("weighted measures", threads) + " cut_off=" + show(cut_off) + " n=" + show(n));
    const auto always = tessaline::ThreadUse::kAlways;
    Output<double> mean(length_of(n), kLeftover, kRealSentinel);
    tessaline::mean_path_lengths(graph, mean.data(), threads, always, cut_off);
    Output<double> efficiency_mean(length_of(n), kLeftover, kRealSentinel);
    Output<double> distances(length_of(n) * length_of(n), kLeftover, kRealSentinel);
    // The view writes straight into the buffer of distances, whose sentinels then reveal a write
    // past n * n.
    const tessaline::DistanceView view(distances.data(), n);
    const double efficiency =
        tessaline::efficiency(graph, efficiency_mean.data(), &view, threads, always, cut_off);
    report.outputs("mean_path_lengths", mean, want_mean);
    report.outputs("efficiency's means", efficiency_mean, want_mean);
    report.outputs("distances", distances, want_distances);
    report.value("efficiency", efficiency, want_efficiency);
    // With null for both outputs the function must still return the same efficiency as when it
    // fills them.
    report.value("efficiency alone", tessaline::efficiency(graph, nullptr, nullptr, threads, always, cut_off),
                 want_efficiency);
    Output<double> local(length_of(n), kLeftover, kRealSentinel);
    // This call also fills local, so it has to come before the comparison of that buffer; the hop
    // form below follows the same order.
    report.value("local_efficiency mean",
                 tessaline::local_efficiency(graph, local.data(), threads, always, cut_off), want_local_mean);
    report.outputs("local_efficiency", local, want_local);
    Output<double> hop_local(length_of(n), kLeftover, kRealSentinel);
    report.value("local_efficiency mean (hops)",
                 tessaline::local_efficiency(hops, hop_local.data(), threads, always, cut_off),
                 want_hop_local_mean);
    report.outputs("local_efficiency (hops)", hop_local, want_hop_local);
    if (strengths) {
      Output<double> clustering(length_of(n), kLeftover, kRealSentinel);
      tessaline::weighted_clustering(graph, clustering.data(), threads, always);
      report.outputs("weighted_clustering", clustering, want_clustering);
    }
    if (report.failed()) return report.verdict();
  }
  return Verdict{};
}

}  // namespace harness
