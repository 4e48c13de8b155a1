#include "interface/boundary.h"
#include "interface/tessaline.h"
#include "interface/views.h"

namespace tessaline {
namespace {

// Share of linked pairs among the neighbours (row i) of node i, -1.0 below
// two neighbours. Each pair {l, j}, l < j, is tested once, at entry (j, l):
// in an asymmetric matrix the entry below the diagonal alone decides, and no
// pair ever reads a diagonal entry.
double clustering_coefficient(const AdjacencyView& adjacency, int i) {
  const int n = adjacency.size();
  int k = 0;
  int links = 0;
  for (int j = 0; j < n; ++j) {
    if (!is_edge(adjacency, i, j)) continue;
    ++k;
    for (int l = 0; l < j; ++l) {
      if (is_edge(adjacency, i, l) && is_edge(adjacency, j, l)) ++links;
    }
  }
  if (k <= 1) return -1.0;
  // Every factor is exact, so this is the correctly rounded links / C(k, 2).
  const double pairs = (static_cast<double>(k) * static_cast<double>(k - 1)) * 0.5;
  return static_cast<double>(links) / pairs;
}

void write_clustering(const AdjacencyView& adjacency, double* clustering) {
  for (int i = 0; i < adjacency.size(); ++i) clustering[i] = clustering_coefficient(adjacency, i);
}

}  // namespace
}  // namespace tessaline

void Rcpfun(const int* n_nodes, const int* adjacency, double* clustering) noexcept {
  const int n = *n_nodes;
  if (n <= 0) return;
  tessaline::guarded(
      [&] { tessaline::write_clustering(tessaline::AdjacencyView(adjacency, n), clustering); });
}
