/*
 * Finds hop counts from one source by a Dijkstra-style scan with unit steps: each round relaxes
 * the neighbours of the node just settled, then settles the nearest open one, which takes O(n^2)
 * edge tests and no queue.
 */
#include "connectivity/hop_search.h"

namespace tessaline {

HopTotals hop_search(const AdjacencyView& adjacency, int source, int* visited, int* hop_distance) {
  const int n = adjacency.size();
  HopTotals totals;
  const bool source_in_range = source >= 0 && source < n;
  for (int k = 0; k < n; ++k) {
    const bool is_source = source_in_range && k == source;
    visited[k] = is_source ? 1 : 0;
    hop_distance[k] = is_source ? 0 : UNREACHED_DISTANCE;
  }
  if (!source_in_range) return totals;

  int current = source;
  for (;;) {
    const int next_hop = hop_distance[current] + 1;
    for (int k = 0; k < n; ++k) {
      // The strict test keeps a next_hop of 100000 from being stored, so a node that far out stays
      // unreached.
      if (visited[k] == 0 && is_edge(adjacency, current, k) && next_hop < hop_distance[k])
        hop_distance[k] = next_hop;
    }
    // The lowest-numbered unvisited node at the least distance is settled next.
    int best = UNREACHED_DISTANCE;
    for (int k = 0; k < n; ++k) {
      if (visited[k] == 0 && hop_distance[k] < best) {
        best = hop_distance[k];
        current = k;
      }
    }
    if (best == UNREACHED_DISTANCE) break;
    ++totals.reached;
    visited[current] = 1;
    totals.hop_sum += hop_distance[current];
  }
  return totals;
}

}  // namespace tessaline
