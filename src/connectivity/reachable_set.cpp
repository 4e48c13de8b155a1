#include <vector>

#include "connectivity/bitset_breadth_first_search.h"
#include "connectivity/connectivity.h"

namespace tessaline {

// The bitset search reaches the same set at the same least hop counts as the
// plain search (see bitset_breadth_first_search.h), so the flags and the one
// division of the int sum by the int count come out the same. Both buffers
// are allocated before visited is written.
double reachable_set(const AdjacencyView& adjacency, int source, int* visited) {
  return reachable_set(RowBits(adjacency), source, visited);
}

double reachable_set(const RowBits& rows, int source, int* visited) {
  const int n = rows.size();
  BitsetSearch search(n);
  const HopTotals totals = bitset_breadth_first_search(rows, source, search);
  for (int k = 0; k < n; ++k) visited[k] = bit_is_set(search.reached.data(), k) ? 1 : 0;
  return mean_hop_distance(totals);
}

}  // namespace tessaline
