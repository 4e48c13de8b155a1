#include <vector>

#include "connectivity/hop_search.h"
#include "interface/boundary.h"
#include "interface/tessaline.h"

namespace tessaline {
namespace {

// Sum of the mean hop distances of the start node and of every node it
// reaches, added in that order (start first, then ascending node number),
// divided once by the caller's divisor. A reached node that itself reaches
// nothing (possible only in a directed graph) adds nothing: its -1.0 marks an
// undefined mean, not a distance.
double characteristic_path_length(int node, int n, int component_size, const int* adjacency) {
  const double divisor = static_cast<double>(component_size);
  if (n <= 0) return -1.0 / divisor;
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
  return sum / divisor;
}

}  // namespace
}  // namespace tessaline

void Rcharac_path_length(const int* node, const int* n_nodes, const int* component_size, const int* adjacency,
                         double* result) noexcept {
  const int start = *node;
  const int n = *n_nodes;
  const int divisor = *component_size;
  tessaline::guarded([&] { *result = tessaline::characteristic_path_length(start, n, divisor, adjacency); });
}
