#include <vector>

#include "connectivity/bitset_breadth_first_search.h"
#include "connectivity/connectivity.h"
#include "connectivity/multi_source_search.h"

namespace tessaline {

// Each mean is still its own int sum over its own int count, and the means
// are added in the order of the plain loop (the source first, then the nodes
// it reaches in ascending order), on this thread, after every search is done.
// Only the searches run together, many sources per pass over the arcs and
// batches on several threads. Every node the source reaches has its reach
// inside the source's reach, so the batches expand that set alone.
double characteristic_path_length(const RowBits& rows, int source, int divisor, int threads, ThreadUse use) {
  BitsetSearch search(rows.size());
  double sum = mean_hop_distance(bitset_breadth_first_search(rows, source, search));
  std::vector<int> others;
  for_each_set_bit(search.reached.data(), rows.words(), [&](int k) {
    if (k != source) others.push_back(k);
  });
  const std::vector<HopTotals> totals =
      multi_source_hop_totals(rows, search.reached.data(), others, threads, use);
  for (const HopTotals& t : totals) {
    if (t.reached > 0) sum = sum + mean_hop_distance(t);
  }
  return sum / static_cast<double>(divisor);
}

double characteristic_path_length(const AdjacencyView& adjacency, int source, int divisor, int threads,
                                  ThreadUse use) {
  return characteristic_path_length(RowBits(adjacency, threads, use), source, divisor, threads, use);
}

}  // namespace tessaline
