#include <vector>

#include "connectivity/hop_search.h"
#include "interface/boundary.h"
#include "interface/tessaline.h"

namespace tessaline {
namespace {

void reachable_from(int source, int n, const int* adjacency, int* visited, double* mean_distance) {
  if (n <= 0) {
    *mean_distance = -1.0;
    return;
  }
  std::vector<int> hop_distance(static_cast<std::size_t>(n));
  *mean_distance =
      mean_hop_distance(hop_search(AdjacencyView(adjacency, n), source, visited, hop_distance.data()));
}

void reachable_flags(int node, int n, const int* adjacency, double* result) {
  if (n < 0) return;
  if (n == 0) {
    result[0] = -1.0;
    return;
  }
  std::vector<int> visited(static_cast<std::size_t>(n));
  std::vector<int> hop_distance(static_cast<std::size_t>(n));
  const HopTotals totals =
      hop_search(AdjacencyView(adjacency, n), source_of_node(node), visited.data(), hop_distance.data());
  for (int k = 0; k < n; ++k) result[k] = static_cast<double>(visited[k]);
  result[n] = mean_hop_distance(totals);
}

}  // namespace
}  // namespace tessaline

void reachable_component(int source, int n, const int* adjacency, int* visited,
                         double* mean_distance) noexcept {
  tessaline::guarded([&] { tessaline::reachable_from(source, n, adjacency, visited, mean_distance); });
}

void Rreachable_component(const int* node, const int* n_nodes, const int* adjacency,
                          double* result) noexcept {
  const int source_node = *node;
  const int n = *n_nodes;
  tessaline::guarded([&] { tessaline::reachable_flags(source_node, n, adjacency, result); });
}
