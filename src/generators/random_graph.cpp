#include "generators/random_graph.h"

#include "generators/clear_off_diagonal.h"
#include "interface/boundary.h"
#include "interface/tessaline.h"

namespace tessaline {
namespace {

void random_graph(const MutableMatrixView<int>& adjacency, int m) {
  const int n = adjacency.size();
  if (n < 2 || n > MAX_RANDOM_NODES) return;
  clear_off_diagonal(adjacency);
  // No source is made for a request of no edge, so it draws nothing.
  if (m <= 0) return;
  DrawSource draw;
  place_random_edges(adjacency, m, draw);
}

}  // namespace
}  // namespace tessaline

void Rrandsim(const int* n_nodes, const int* n_edges, int* adjacency) noexcept {
  const int n = *n_nodes;
  const int m = *n_edges;
  tessaline::guarded([&] { tessaline::random_graph(tessaline::MutableMatrixView<int>(adjacency, n), m); });
}
