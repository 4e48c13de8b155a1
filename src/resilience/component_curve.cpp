/*
 * Finds the largest component left after each removal by running the order backwards: nodes or
 * edges are put back one at a time into disjoint sets, which can merge but not split, so entry s
 * describes the graph without order[0..s-1].
 */
#include <algorithm>
#include <cstddef>
#include <vector>

#include "core/disjoint_sets.h"
#include "resilience/resilience.h"

namespace tessaline {

std::vector<int> largest_component_curve(const RowBits& rows, const std::vector<int>& order) {
  const int n = rows.size();
  std::vector<int> largest(static_cast<std::size_t>(n) + 1, 0);
  std::vector<char> present(static_cast<std::size_t>(n), 0);
  DisjointSets sets(n);
  int best = 0;
  for (int s = n - 1; s >= 0; --s) {
    const int node = order[s];
    present[node] = 1;
    for_each_set_bit(rows.row(node), rows.words(), [&](int k) {
      // A neighbour still absent is joined at its own turn, which relies on symmetric rows.
      if (present[k] != 0) sets.join(node, k);
    });
    best = std::max(best, sets.size_of(node));
    largest[s] = best;
  }
  return largest;
}

std::vector<int> largest_component_curve_of_edges(int n, const std::vector<UndirectedEdge>& edges,
                                                  const std::vector<int>& order) {
  const std::size_t m = edges.size();
  // Entry m, with every edge gone, keeps this 1.
  std::vector<int> largest(m + 1, 1);
  DisjointSets sets(n);
  int best = 1;
  for (std::size_t s = m; s-- > 0;) {
    const UndirectedEdge& edge = edges[order[s]];
    if (sets.join(edge.low, edge.high)) best = std::max(best, sets.size_of(edge.low));
    largest[s] = best;
  }
  return largest;
}

}  // namespace tessaline
