#include "generators/clear_off_diagonal.h"
#include "generators/pair_count.h"
#include "interface/boundary.h"
#include "interface/tessaline.h"

namespace tessaline {
namespace {

// Places m edges on the ring: node k mod n joins the node s places on; when
// the pair at hand is already an edge the offset s grows by one for good.
// A request of more pairs than there are is met by the complete graph; with
// at most n(n-1)/2 edges the offset stays below n, so no pair falls on the
// diagonal and the loop ends.
void place_ring_edges(const MutableMatrixView<int>& adjacency, long long m) {
  const int n = adjacency.size();
  long long placed = 0;
  int offset = 1;
  while (placed < m) {
    const int a = static_cast<int>(placed % n);
    const int b = static_cast<int>((placed + offset) % n);
    int& entry = adjacency.at(a, b);
    if (entry != 0) {
      ++offset;
      continue;
    }
    entry = 1;
    adjacency.at(b, a) = 1;
    ++placed;
  }
}

void ring_lattice(const MutableMatrixView<int>& adjacency, int m) {
  const int n = adjacency.size();
  if (n < 2) return;
  clear_off_diagonal(adjacency);
  if (m <= 0) return;
  place_ring_edges(adjacency, m < pair_count(n) ? m : pair_count(n));
}

}  // namespace
}  // namespace tessaline

void Rregsim(const int* n_nodes, const int* n_edges, int* adjacency) noexcept {
  const int n = *n_nodes;
  const int m = *n_edges;
  tessaline::guarded([&] { tessaline::ring_lattice(tessaline::MutableMatrixView<int>(adjacency, n), m); });
}
