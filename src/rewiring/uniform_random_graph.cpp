#include <algorithm>

#include "core/interrupt.h"
#include "core/off_diagonal.h"
#include "rewiring/pair_bits.h"
#include "rewiring/rewiring.h"

namespace tessaline {

// Pairs are drawn as two node indices and kept unless the nodes are equal or
// the pair is already placed. Each unordered pair that is still free is hit
// by exactly two of the n*n equally likely draws, so every placement is
// uniform over the free pairs, and k placements give every set of k pairs
// with the same probability. A request for more than half of the pairs
// places the pairs that stay empty instead: the complement of a uniform set
// of k pairs is a uniform set of the other size, and the fill of the table
// never passes one half, so a placement costs at most about two attempts.
//
// m below 0 is taken as 0 and m above n(n-1)/2 as n(n-1)/2. The table is
// had before the first draw and the matrix is written once, after the last,
// so a failed allocation or an interrupt leaves the matrix as it was.
void uniform_random_graph(const MutableAdjacencyView& adjacency, long long m, UniformDraws& draws) {
  const int n = adjacency.size();
  if (n < 2) return;
  const long long pairs = pair_count(n);
  const long long edges = std::clamp(m, 0LL, pairs);
  const bool place_empty_pairs = edges > pairs / 2;
  const long long to_place = place_empty_pairs ? pairs - edges : edges;

  PairBits placed(n);
  InterruptPoll poll;
  long long attempts = 0;
  for (long long count = 0; count < to_place;) {
    if ((++attempts & 4095) == 0) poll.check();
    const int a = static_cast<int>(draws.below(n));
    const int b = static_cast<int>(draws.below(n));
    if (a == b || placed.has(a, b)) continue;
    placed.set(a, b);
    ++count;
  }
  placed.write(adjacency, place_empty_pairs ? 0 : 1, place_empty_pairs ? 1 : 0);
}

}  // namespace tessaline
