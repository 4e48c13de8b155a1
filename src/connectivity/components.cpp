#include <vector>

#include "connectivity/breadth_first.h"
#include "connectivity/hop_search.h"
#include "connectivity/paths.h"
#include "interface/boundary.h"
#include "interface/fallback.h"
#include "interface/tessaline.h"

namespace tessaline {
namespace {

struct Largest {
  int label = -1;
  int size = 0;
  int searches = 0;

  // Strictly greater: among equal sizes the first seed keeps the title.
  void add_search(int seed, int size_reached) {
    if (size_reached > size) {
      label = seed + 1;
      size = size_reached;
    }
    ++searches;
  }
};

void write_components(int n, const std::vector<int>& label, const Largest& largest, double* result) {
  for (int k = 0; k < n; ++k) result[k] = static_cast<double>(label[k]);
  result[n] = static_cast<double>(largest.label);
  result[n + 1] = static_cast<double>(largest.size);
  result[n + 2] = static_cast<double>(largest.searches);
}

}  // namespace

// Labels every node with the 1-based seed of the last search that reached
// it; a node is a seed if no earlier search reached it. For a symmetric
// matrix that is one search per component, from its lowest node.
void label_components_plain(int n, const int* adjacency, double* result) {
  const AdjacencyView graph(adjacency, n);
  std::vector<int> label(static_cast<std::size_t>(n), 0);
  std::vector<int> visited(static_cast<std::size_t>(n));
  std::vector<int> hop_distance(static_cast<std::size_t>(n));
  Largest largest;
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
    largest.add_search(seed, size);
  }
  write_components(n, label, largest, result);
}

// The same seeds and searches, each search a breadth-first one over the rows
// as bitsets: it reaches the same set, and only the set matters here.
void label_components_fast(int n, const int* adjacency, double* result) {
  const RowBits rows(AdjacencyView(adjacency, n));
  BreadthFirst search(n);
  std::vector<int> label(static_cast<std::size_t>(n), 0);
  Largest largest;
  for (int seed = 0; seed < n; ++seed) {
    if (label[seed] != 0) continue;
    breadth_first_search(rows, seed, search);
    int size = 0;
    for_each_set_bit(search.reached.data(), rows.words(), [&](int k) {
      label[k] = seed + 1;
      ++size;
    });
    largest.add_search(seed, size);
  }
  write_components(n, label, largest, result);
}

}  // namespace tessaline

void Rconnex_components(const int* n_nodes, const int* adjacency, double* result) noexcept {
  const int n = *n_nodes;
  tessaline::guarded([&] {
    if (n < 0) return;
    if (n == 0) {
      tessaline::write_components(0, {}, tessaline::Largest{}, result);
      return;
    }
    tessaline::fast_or_plain([&] { tessaline::label_components_fast(n, adjacency, result); },
                             [&] { tessaline::label_components_plain(n, adjacency, result); });
  });
}
