#include "weighted_paths/heap_search.h"

#include <algorithm>
#include <functional>

#include "interface/row_bits.h"
#include "weighted_paths/weighted_search.h"

namespace tessaline {

WeightedArcs::WeightedArcs(const AdjacencyView& adjacency, const WeightView& weights) {
  const int n = adjacency.size();
  const RowBits rows(adjacency);
  begin.assign(static_cast<std::size_t>(n) + 1, 0);
  std::size_t arcs = 0;
  for (int u = 0; u < n; ++u)
    for (int w = 0; w < rows.words(); ++w)
      arcs += static_cast<std::size_t>(__builtin_popcountll(rows.row(u)[w]));
  target.reserve(arcs);
  weight.reserve(arcs);
  for (int u = 0; u < n; ++u) {
    for (int w = 0; w < rows.words(); ++w) {
      for (std::uint64_t bits = rows.row(u)[w]; bits != 0; bits &= bits - 1) {
        const int k = w * 64 + __builtin_ctzll(bits);
        target.push_back(k);
        weight.push_back(weights.at(u, k));
      }
    }
    begin[static_cast<std::size_t>(u) + 1] = static_cast<int>(target.size());
  }
}

HeapSearch::HeapSearch(int n)
    : settled(static_cast<std::size_t>(n)),
      weighted_distance(static_cast<std::size_t>(n)),
      predecessor(static_cast<std::size_t>(n)),
      link_weight(static_cast<std::size_t>(n)) {
  heap.reserve(static_cast<std::size_t>(n));
}

// Why this settles the same nodes in the same order, with the same distances
// and predecessors, as the array search of weighted_paths:
// - A distance is lowered only to a candidate strictly below it, and a NaN
//   candidate lowers nothing, so distances are never NaN, only decrease, and
//   every value pushed is below the cut-off 100000.0, which itself is never
//   pushed: the unsettled nodes the array search may select are exactly
//   those with an entry whose distance is their current one.
// - Every other entry is stale: its node is settled, or its distance was
//   lowered since, strictly, so the entry's value differs from the node's.
//   Stale entries are skipped when they come to the top.
// - (distance, node) pairs compare by distance and then by node, with the
//   same < as the array scan, so the top valid entry is the unsettled node of
//   least distance and, among equals, of least number: the array's choice.
// - Each row is relaxed in ascending target order with the same strict
//   comparison and the same sum distance + weight, so each lowering happens
//   as in the array search and the same arc wins ties.
void heap_paths(const WeightedArcs& arcs, int source, HeapSearch& search) {
  const int n = static_cast<int>(search.settled.size());
  std::uint8_t* settled = search.settled.data();
  double* distance = search.weighted_distance.data();
  int* predecessor = search.predecessor.data();
  double* link_weight = search.link_weight.data();
  std::fill(settled, settled + n, std::uint8_t{0});
  std::fill(distance, distance + n, UNREACHED_WEIGHTED_DISTANCE);
  std::fill(predecessor, predecessor + n, NO_PREDECESSOR);
  settled[source] = 1;
  distance[source] = 0.0;
  predecessor[source] = SOURCE_PREDECESSOR;
  auto& heap = search.heap;
  heap.clear();
  const auto later = std::greater<std::pair<double, int>>();
  for (int current = source;;) {
    const double from = distance[current];
    for (int a = arcs.begin[current]; a < arcs.begin[static_cast<std::size_t>(current) + 1]; ++a) {
      const int k = arcs.target[a];
      if (settled[k]) continue;
      const double candidate = from + arcs.weight[a];
      if (distance[k] > candidate) {
        distance[k] = candidate;
        predecessor[k] = current;
        link_weight[k] = arcs.weight[a];
        heap.emplace_back(candidate, k);
        std::push_heap(heap.begin(), heap.end(), later);
      }
    }
    for (;;) {
      if (heap.empty()) return;
      std::pop_heap(heap.begin(), heap.end(), later);
      const std::pair<double, int> top = heap.back();
      heap.pop_back();
      if (!settled[top.second] && top.first == distance[top.second]) {
        current = top.second;
        break;
      }
    }
    settled[current] = 1;
  }
}

// link_weight holds the very entry (predecessor, node) that the plain chain
// walk reads, so the sums, formed in the same order, are the same.
double mean_chain_length(const HeapSearch& search, int source) {
  const int n = static_cast<int>(search.settled.size());
  int count = 0;
  double sum = 0.0;
  for (int x = 0; x < n; ++x) {
    if (x == source || !search.settled[x]) continue;
    ++count;
    double chain = 0.0;
    for (int later = x; later != source; later = search.predecessor[later])
      chain = chain + search.link_weight[later];
    sum = sum + chain;
  }
  if (count == 0) return -1.0;
  return sum / static_cast<double>(count);
}

}  // namespace tessaline
