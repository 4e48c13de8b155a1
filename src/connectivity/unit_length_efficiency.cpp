#include "connectivity/connectivity.h"
#include "connectivity/multi_source_search.h"

namespace tessaline {

// A pair s -> k at h hops adds 1.0 / h to the efficiency with every length
// 1.0. Those terms are summed here grouped by h: pairs[h] counts the pairs at
// h hops as an integer, exactly and whatever thread found them, and the sum
// over h ascending of pairs[h] / h is then formed on this thread, so every
// thread count, and the dense and the sparse form of one graph, give the same
// bits. Against the one running sum over pairs, the grouping changes only the
// rounding of the sum: a few ulp on graphs of any size met so far.
double unit_length_efficiency(const RowBits& rows, int threads, ThreadUse use) {
  return efficiency_of_pair_counts(pairs_by_hop_count(rows, threads, use), rows.size());
}

double unit_length_efficiency(const AdjacencyView& adjacency, int threads, ThreadUse use) {
  return unit_length_efficiency(RowBits(adjacency), threads, use);
}

double unit_length_efficiency(const SparseGraph& graph, int threads, ThreadUse use) {
  return efficiency_of_pair_counts(pairs_by_hop_count(graph, threads, use), graph.size());
}

}  // namespace tessaline
