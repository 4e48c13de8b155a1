#include "connectivity/bitset_breadth_first_search.h"

#include <algorithm>

namespace tessaline {

HopTotals bitset_breadth_first_search(const RowBits& rows, int source, BitsetSearch& search) {
  const int words = rows.words();
  std::uint64_t* reached = search.reached.data();
  int* queue = search.queue.data();
  std::fill(reached, reached + words, 0);
  set_bit(reached, source);
  queue[0] = source;
  HopTotals totals;
  int head = 0;
  int tail = 1;
  for (int hops = 1; head < tail; ++hops) {
    const int level_end = tail;
    for (; head < level_end; ++head) {
      const std::uint64_t* row = rows.row(queue[head]);
      for (int w = 0; w < words; ++w) {
        std::uint64_t fresh = row[w] & ~reached[w];
        if (fresh == 0) continue;
        reached[w] |= fresh;
        for (; fresh != 0; fresh &= fresh - 1) {
          queue[tail++] = w * 64 + __builtin_ctzll(fresh);
          ++totals.reached;
          totals.hop_sum += hops;
        }
      }
    }
  }
  return totals;
}

}  // namespace tessaline
