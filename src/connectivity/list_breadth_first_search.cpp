/*
 * Searches breadth-first, level by level, through one array that is both the queue and the record
 * of reached nodes, from which the next search clears its marks.
 */
#include "connectivity/list_breadth_first_search.h"

namespace tessaline {

HopTotals list_breadth_first_search(const SparseGraph& graph, int source, ListSearch& search) {
  std::uint8_t* reached = search.reached.data();
  int* queue = search.queue.data();
  for (int k = 0; k < search.count; ++k) reached[queue[k]] = 0;
  HopTotals totals;
  reached[source] = 1;
  queue[0] = source;
  int head = 0;
  int tail = 1;
  for (long long hops = 1; head < tail; ++hops) {
    // Nodes queued during this pass land at or past level_end, so they wait for the next value of
    // hops.
    const int level_end = tail;
    for (; head < level_end; ++head) {
      for (const std::uint32_t* arc = graph.arcs_begin(queue[head]); arc != graph.arcs_end(queue[head]);
           ++arc) {
        if (reached[*arc] != 0) continue;
        reached[*arc] = 1;
        queue[tail++] = static_cast<int>(*arc);
        ++totals.reached;
        totals.hop_sum += hops;
      }
    }
  }
  search.count = tail;
  return totals;
}

}  // namespace tessaline
