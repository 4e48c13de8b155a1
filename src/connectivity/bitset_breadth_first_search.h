#pragma once

#include <cstdint>
#include <vector>

#include "connectivity/connectivity.h"
#include "core/row_bits.h"

namespace tessaline {

// Scratch of breadth-first searches over RowBits, allocated once per call and
// set afresh by every search.
struct BitsetSearch {
  explicit BitsetSearch(int n)
      : reached(static_cast<std::size_t>(words_for(n))), queue(static_cast<std::size_t>(n)) {}

  std::vector<std::uint64_t> reached;  // bit k: node k reached, the source included
  std::vector<int> queue;              // nodes in the order they were reached
};

// Breadth-first search from a 0-based source in 0..n-1, a level at a time,
// each level found by ANDing a row with the complement of the reached set:
// visit(k, hops) is called once for every node k reached, at its least hop
// count, levels in ascending order. Levels stop below max_hops.
template <class Visit>
void bitset_levels(const RowBits& rows, int source, BitsetSearch& search, int max_hops, Visit&& visit) {
  const int words = rows.words();
  std::uint64_t* reached = search.reached.data();
  int* queue = search.queue.data();
  for (int w = 0; w < words; ++w) reached[w] = 0;
  set_bit(reached, source);
  queue[0] = source;
  int head = 0;
  int tail = 1;
  for (int hops = 1; head < tail && hops < max_hops; ++hops) {
    const int level_end = tail;
    for (; head < level_end; ++head) {
      const std::uint64_t* row = rows.row(queue[head]);
      for (int w = 0; w < words; ++w) {
        std::uint64_t fresh = row[w] & ~reached[w];
        if (fresh == 0) continue;
        reached[w] |= fresh;
        for (; fresh != 0; fresh &= fresh - 1) {
          const int k = w * 64 + __builtin_ctzll(fresh);
          queue[tail++] = k;
          visit(k, hops);
        }
      }
    }
  }
}

// The count of nodes the source reaches and the sum of their hop counts.
// The bitset search reaches every node at its least hop count, so both are
// those of the plain search that settles one node at a time: neither depends
// on the order in which nodes of equal hop count are taken. No hop count
// reaches UNREACHED_DISTANCE, since a hop count is below n.
HopTotals bitset_breadth_first_search(const RowBits& rows, int source, BitsetSearch& search);

}  // namespace tessaline
