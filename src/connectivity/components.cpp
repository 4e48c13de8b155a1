#include <vector>

#include "connectivity/hop_search.h"
#include "interface/boundary.h"
#include "interface/tessaline.h"

namespace tessaline {
namespace {

// Labels every node with the 1-based seed of the last search that reached
// it; a node is a seed if no earlier search reached it. For a symmetric
// matrix that is one search per component, from its lowest node.
void label_components(int n, const int* adjacency, double* result) {
  if (n < 0) return;
  int largest_label = -1;
  int largest_size = 0;
  int searches = 0;
  if (n > 0) {
    const AdjacencyView graph(adjacency, n);
    std::vector<int> label(static_cast<std::size_t>(n), 0);
    std::vector<int> visited(static_cast<std::size_t>(n));
    std::vector<int> hop_distance(static_cast<std::size_t>(n));
    for (int seed = 0; seed < n; ++seed) {
      if (label[seed] != 0) continue;
      hop_search(graph, seed, visited.data(), hop_distance.data());
      int size = 0;
      for (int k = 0; k < n; ++k) {
        if (visited[k] == 1) {
          label[k] = seed + 1;
          ++size;
        }
      }
      // Strictly greater: among equal sizes the first seed keeps the title.
      if (size > largest_size) {
        largest_label = seed + 1;
        largest_size = size;
      }
      ++searches;
    }
    for (int k = 0; k < n; ++k) result[k] = static_cast<double>(label[k]);
  }
  result[n] = static_cast<double>(largest_label);
  result[n + 1] = static_cast<double>(largest_size);
  result[n + 2] = static_cast<double>(searches);
}

}  // namespace
}  // namespace tessaline

void Rconnex_components(const int* n_nodes, const int* adjacency, double* result) noexcept {
  const int n = *n_nodes;
  tessaline::guarded([&] { tessaline::label_components(n, adjacency, result); });
}
