#include <vector>

#include "connectivity/breadth_first.h"
#include "connectivity/hop_search.h"
#include "connectivity/multi_source_bfs.h"
#include "connectivity/paths.h"
#include "interface/boundary.h"
#include "interface/fallback.h"
#include "interface/tessaline.h"

namespace tessaline {

// Sum of the mean hop distances of the start node and of every node it
// reaches, added in that order (start first, then ascending node number),
// divided once by the caller's divisor. A reached node that itself reaches
// nothing (possible only in a directed graph) adds nothing: its -1.0 marks an
// undefined mean, not a distance.
double characteristic_path_length_plain(int node, int n, int component_size, const int* adjacency) {
  const AdjacencyView graph(adjacency, n);
  const int source = source_of_node(node);
  std::vector<int> component(static_cast<std::size_t>(n));
  std::vector<int> visited(static_cast<std::size_t>(n));
  std::vector<int> hop_distance(static_cast<std::size_t>(n));
  double sum = mean_hop_distance(hop_search(graph, source, component.data(), hop_distance.data()));
  for (int k = 0; k < n; ++k) {
    if (component[k] != 1 || k == source) continue;
    const HopTotals totals = hop_search(graph, k, visited.data(), hop_distance.data());
    if (totals.reached > 0) sum = sum + mean_hop_distance(totals);
  }
  return sum / static_cast<double>(component_size);
}

// The same means, each still its own int sum over its own int count, and
// added in the same order; only the searches run together, many sources per
// pass over the arcs. Every node the start reaches has its reach inside the
// start's reach, so the batch expands that set alone.
double characteristic_path_length_fast(int node, int n, int component_size, const int* adjacency) {
  const int source = source_of_node(node);
  if (source < 0 || source >= n) return -1.0 / static_cast<double>(component_size);
  const RowBits rows(AdjacencyView(adjacency, n));
  BreadthFirst search(n);
  double sum = mean_hop_distance(breadth_first_search(rows, source, search));
  std::vector<int> others;
  for_each_set_bit(search.reached.data(), rows.words(), [&](int k) {
    if (k != source) others.push_back(k);
  });
  const std::vector<HopTotals> totals = multi_source_totals(rows, search.reached, others);
  for (const HopTotals& t : totals) {
    if (t.reached > 0) sum = sum + mean_hop_distance(t);
  }
  return sum / static_cast<double>(component_size);
}

}  // namespace tessaline

void Rcharac_path_length(const int* node, const int* n_nodes, const int* component_size, const int* adjacency,
                         double* result) noexcept {
  const int start = *node;
  const int n = *n_nodes;
  const int divisor = *component_size;
  tessaline::guarded([&] {
    if (n <= 0) {
      *result = -1.0 / static_cast<double>(divisor);
      return;
    }
    tessaline::fast_or_plain(
        [&] { *result = tessaline::characteristic_path_length_fast(start, n, divisor, adjacency); },
        [&] { *result = tessaline::characteristic_path_length_plain(start, n, divisor, adjacency); });
  });
}
