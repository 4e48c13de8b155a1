#include <cstdint>
#include <stdexcept>
#include <utility>
#include <vector>

#include "connectivity/connectivity.h"
#include "core/interrupt.h"
#include "node_measures/node_measures.h"
#include "small_world/small_world.h"
#include "weighted_paths/weighted_paths.h"

namespace tessaline {
namespace {

template <class Graph>
std::optional<double> path_length_of_largest(const Graph& graph, const Components& components, int threads) {
  if (components.largest_size < 2) return std::nullopt;
  return characteristic_path_length(graph, components.largest_label - 1, components.largest_size, threads);
}

// The given edges take no draw; one asked for is a fault of this file.
struct NoDraws final : UniformDraws {
  std::int64_t below(std::int64_t) override { throw std::logic_error("the given edges take no draw"); }
};

long long upper_edge_count(const AdjacencyView& adjacency) {
  long long edges = 0;
  for (int col = 1; col < adjacency.size(); ++col) {
    const int* column = adjacency.column(col);
    for (int row = 0; row < col; ++row) edges += column[row] == 1;
  }
  return edges;
}

}  // namespace

std::optional<double> largest_component_path_length(const AdjacencyView& adjacency,
                                                    const Components& components, int threads) {
  return path_length_of_largest(adjacency, components, threads);
}

std::optional<double> largest_component_path_length(const RowBits& rows, const Components& components,
                                                    int threads) {
  return path_length_of_largest(rows, components, threads);
}

std::optional<double> largest_component_path_length(const SparseGraph& graph, const Components& components,
                                                    int threads) {
  return path_length_of_largest(graph, components, threads);
}

namespace {

// One body for both forms of a graph: every call below has a row-bits and a
// sparse overload that give the same bits on the same graph (the clustering
// counts the same integers, the labels come from searches that reach the
// same sets, L and E sum the same integer hop totals in the same order, and
// E_loc runs the same searches over the same runs), so the two forms'
// measures differ in no bit.
//
// An undefined node adds 0.0 to the one running sum, which leaves its bits
// unchanged, so both means of C share that sum and differ only in the
// divisor. The breadth-first efficiency is that of the weighted search with
// every length 1.0, to the bit (see unit_length_efficiency).
template <class Graph>
GraphMeasures measure_either(const Graph& rows, long long edges, bool with_efficiency, int threads,
                             bool with_local_efficiency) {
  const int n = rows.size();
  GraphMeasures out;
  std::vector<double> clustering(static_cast<std::size_t>(n));
  clustering_coefficients(rows, clustering.data(), threads);
  double sum = 0.0;
  int defined = 0;
  for (const double value : clustering) {
    if (value < 0.0) continue;
    sum += value;
    ++defined;
  }
  out.clustering_all = sum / n;
  if (defined > 0) out.clustering_defined = sum / defined;
  const double global = transitivity_of_coefficients(rows, clustering.data());
  if (global >= 0.0) out.transitivity = global;

  // Each measure of a graph of 10^6 nodes takes seconds; an interrupt is
  // seen between them too.
  InterruptPoll poll;
  poll.check();
  Components components = label_components(rows);
  poll.check();
  out.path_length = largest_component_path_length(rows, components, threads);
  out.components = components.searches;
  out.largest_size = components.largest_size;
  out.largest_label = components.largest_label;
  out.labels = std::move(components.label);
  out.edges = edges;
  poll.check();
  if (with_efficiency && n >= 2) out.efficiency = unit_length_efficiency(rows, threads);
  if (with_local_efficiency && n >= 1) {
    std::vector<double> local(static_cast<std::size_t>(n));
    out.local_efficiency = local_efficiency(rows, local.data(), threads);
  }
  return out;
}

}  // namespace

GraphMeasures measure_graph(const RowBits& rows, long long edges, bool with_efficiency, int threads,
                            bool with_local_efficiency) {
  return measure_either(rows, edges, with_efficiency, threads, with_local_efficiency);
}

GraphMeasures measure_graph(const SparseGraph& graph, long long edges, bool with_efficiency, int threads,
                            bool with_local_efficiency) {
  return measure_either(graph, edges, with_efficiency, threads, with_local_efficiency);
}

// The given edges are checked and laid out by the reference build, which
// takes no draw for them.
GraphMeasures measure_edge_list(int n, const int* ends, std::size_t ends_length, bool with_efficiency,
                                int threads, bool with_local_efficiency) {
  ReferenceRequest request;
  request.n = n;
  request.ends = ends;
  request.ends_length = ends_length;
  request.model = ReferenceModel::kGiven;
  NoDraws draws;
  const SparseReferenceGraph given = build_sparse_reference_graph(request, draws);
  return measure_graph(given.graph, static_cast<long long>(ends_length / 2), with_efficiency, threads,
                       with_local_efficiency);
}

// The matrix is read into rows once, so the network is measured by the
// code that measures its reference graphs.
GraphMeasures measure_network(const AdjacencyView& adjacency, int threads, bool with_local_efficiency,
                              bool with_efficiency) {
  return measure_graph(RowBits(adjacency, threads), upper_edge_count(adjacency), with_efficiency, threads,
                       with_local_efficiency);
}

const MeasureField kMeasureFields[10] = {
    {"C", [](const GraphMeasures& m) -> std::optional<double> { return m.clustering_all; }},
    {"C_defined", [](const GraphMeasures& m) { return m.clustering_defined; }},
    {"transitivity", [](const GraphMeasures& m) { return m.transitivity; }},
    {"L", [](const GraphMeasures& m) { return m.path_length; }},
    {"E", [](const GraphMeasures& m) { return m.efficiency; }},
    {"E_loc", [](const GraphMeasures& m) { return m.local_efficiency; }},
    {"components", [](const GraphMeasures& m) -> std::optional<double> { return m.components; }},
    {"largest", [](const GraphMeasures& m) -> std::optional<double> { return m.largest_size; }},
    {"largest_label", [](const GraphMeasures& m) -> std::optional<double> { return m.largest_label; }},
    {"edges", [](const GraphMeasures& m) -> std::optional<double> { return static_cast<double>(m.edges); }},
};

const SwapField kSwapFields[2] = {{"attempted", &SwapCounts::attempted}, {"accepted", &SwapCounts::accepted}};
const char* const kConvergedField = "converged";

}  // namespace tessaline
