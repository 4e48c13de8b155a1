#include <algorithm>

#include "core/interrupt.h"
#include "core/off_diagonal.h"
#include "rewiring/edge_set.h"
#include "rewiring/pair_bits.h"
#include "rewiring/rewiring.h"

namespace tessaline {
namespace {

// How many pairs the draws place for m edges on n >= 2 nodes, and whether
// they are the pairs that stay empty (more than half of the pairs asked for).
struct Placement {
  long long to_place;
  bool empty_pairs;
};

Placement placement_of(int n, long long m) {
  const long long pairs = pair_count(n);
  const long long edges = std::clamp(m, 0LL, pairs);
  const bool empty_pairs = edges > pairs / 2;
  return Placement{empty_pairs ? pairs - edges : edges, empty_pairs};
}

// The draws of both forms, one loop: `placed` answers whether a pair is
// placed (a table of pair bits, or an edge set; both answer every test
// alike), and place(a, b) records a new one. So the two forms take the same
// draws and place the same pairs.
template <class Placed, class Place>
void draw_pairs(int n, long long to_place, UniformDraws& draws, const Placed& placed, Place&& place) {
  InterruptPoll poll;
  long long attempts = 0;
  for (long long count = 0; count < to_place;) {
    if ((++attempts & 4095) == 0) poll.check();
    const int a = static_cast<int>(draws.below(n));
    const int b = static_cast<int>(draws.below(n));
    if (a == b || placed.has(a, b)) continue;
    place(a, b);
    ++count;
  }
}

}  // namespace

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
  const Placement plan = placement_of(n, m);
  PairBits placed(n);
  draw_pairs(n, plan.to_place, draws, placed, [&placed](int a, int b) { placed.set(a, b); });
  placed.write(adjacency, plan.empty_pairs ? 0 : 1, plan.empty_pairs ? 1 : 0);
}

// The placed pairs are kept in an edge set of to_place pairs and listed as
// they are placed; when they are the empty ones, every other pair is listed
// instead, which then number more than half of the pairs, so the pass over
// all pairs is O(m) too.
EdgeList uniform_random_edges(int n, long long m, UniformDraws& draws) {
  EdgeList graph;
  graph.n = n > 0 ? n : 0;
  if (n < 2) return graph;
  const Placement plan = placement_of(n, m);
  EdgeSet placed(n, static_cast<std::size_t>(plan.to_place));
  if (!plan.empty_pairs) graph.ends.reserve(2 * static_cast<std::size_t>(plan.to_place));
  draw_pairs(n, plan.to_place, draws, placed, [&](int a, int b) {
    placed.add(a, b);
    if (plan.empty_pairs) return;
    graph.ends.push_back(std::min(a, b));
    graph.ends.push_back(std::max(a, b));
  });
  if (!plan.empty_pairs) return graph;
  graph.ends.reserve(2 * static_cast<std::size_t>(pair_count(n) - plan.to_place));
  for (int i = 0; i < n; ++i)
    for (int j = i + 1; j < n; ++j)
      if (!placed.has(i, j)) {
        graph.ends.push_back(i);
        graph.ends.push_back(j);
      }
  return graph;
}

}  // namespace tessaline
