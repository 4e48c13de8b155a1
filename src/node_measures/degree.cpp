#include "interface/boundary.h"
#include "interface/tessaline.h"
#include "interface/views.h"

namespace tessaline {
namespace {

// Out-degree along row i; a self-loop counts, since the diagonal is part of
// the row.
void write_degrees(const AdjacencyView& adjacency, double* degree) {
  const int n = adjacency.size();
  for (int i = 0; i < n; ++i) {
    double count = 0.0;
    for (int j = 0; j < n; ++j) {
      if (is_edge(adjacency, i, j)) count = count + 1.0;
    }
    degree[i] = count;
  }
}

}  // namespace
}  // namespace tessaline

void Rkfun(const int* n_nodes, const int* adjacency, double* degree) noexcept {
  const int n = *n_nodes;
  if (n <= 0) return;
  tessaline::guarded([&] { tessaline::write_degrees(tessaline::AdjacencyView(adjacency, n), degree); });
}
