#include <algorithm>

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

// Why the loop above places runs. While the offset is s <= n/2, the pairs
// at hand are {p mod n, (p + s) mod n} for consecutive p: pairs at ring
// distance s, which no smaller offset placed. From the run's first node a0
// they are new until the run comes back to a pair already placed: after n
// pairs ({a0 + n, a0 + n + s} is the first again) or, when 2s = n, after
// n/2 ({a0 + n/2, a0 + n} is {a0, a0 + n/2}). The offset then grows by one
// and p, which only the placements move, carries on. The runs of the
// offsets 1..floor(n/2) hold n(n-1)/2 pairs in all, so no offset past n/2
// is needed, and the short run of s = n/2 is the last: its n/2 pairs
// complete the graph, so the count of edges ends it before its length
// would. The same pairs, in the same order, with no matrix to test.
std::vector<int> ring_lattice_ends(int n, long long m) {
  const long long edges = std::clamp(m, 0LL, pair_count(n));
  std::vector<int> ends;
  ends.reserve(2 * static_cast<std::size_t>(edges));
  long long placed = 0;
  for (int offset = 1; placed < edges; ++offset) {
    for (int k = 0; k < n && placed < edges; ++k, ++placed) {
      ends.push_back(static_cast<int>(placed % n));
      ends.push_back(static_cast<int>((placed + offset) % n));
    }
  }
  return ends;
}

}  // namespace tessaline
