#include "generators/generators.h"

namespace tessaline {

// Places m edges on the ring: node k mod n joins the node s places on; when
// the pair at hand is already an edge the offset s grows by one for good.
// A request of more pairs than there are is met by the complete graph; with
// at most n(n-1)/2 edges the offset stays below n, so no pair falls on the
// diagonal and the loop ends.
void ring_lattice(const MutableAdjacencyView& adjacency, int m) {
  const int n = adjacency.size();
  clear_off_diagonal(adjacency);
  const long long edges = m < pair_count(n) ? m : pair_count(n);
  long long placed = 0;
  int offset = 1;
  while (placed < edges) {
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

}  // namespace tessaline
