#pragma once

#include <cstdint>
#include <vector>

#include "connectivity/connectivity.h"
#include "core/row_bits.h"
#include "core/sparse_graph.h"

namespace tessaline {

// Hop totals of a breadth-first search from each of `sources`, in that
// order: for each, the same count of nodes reached and the same sum of hop
// counts as a search of its own. Only the nodes whose bit is set in members
// (one bit per node) are expanded, so every search must stay inside that
// set: true when members is the set that some node reaches and every source
// lies in it. Batches of sources run on up to `threads` threads; each batch
// writes only its own sources' totals, so every thread count gives the same
// totals. A thread that cannot get its scratch leaves its batches to the
// others (see ScratchPool).
std::vector<HopTotals> multi_source_hop_totals(const RowBits& rows, const std::uint64_t* members,
                                               const std::vector<int>& sources, int threads, ThreadUse use);
// The same on a sparse graph; members lists the set in ascending order.
// Scratch: n bytes and 2n ints to order the sources into batches that lie
// close together in the graph (and, unless the graph is numbered locally, a
// copy of it renamed in that order: 8 bytes per node, 4 per arc, 2n ints),
// and per thread 3 * Lanes words per node (Lanes = 8 unless a call has few
// sources: 192 bytes per node) plus two lists of n ints.
std::vector<HopTotals> multi_source_hop_totals(const SparseGraph& graph, const std::vector<int>& members,
                                               const std::vector<int>& sources, int threads, ThreadUse use);

// The hop totals of the members that lie in first..last-1, in ascending
// order (0 <= first <= last <= n), with members and the searches as above:
// the totals of the whole member list, cut into consecutive ranges.
std::vector<HopTotals> multi_source_hop_totals(const SparseGraph& graph, const std::vector<int>& members,
                                               int first, int last, int threads, ThreadUse use);

// Ordered pairs by hop count: element h counts the pairs (s, k), k != s,
// that a breadth-first search from s reaches at h hops, over every source;
// element 0 is 0 and the last is nonzero (or the vector is {0}). Integers,
// summed exactly whatever thread found them, so every thread count gives the
// same counts. Scratch as for the hop totals, plus one word per level per
// thread.
std::vector<std::uint64_t> pairs_by_hop_count(const RowBits& rows, int threads, ThreadUse use);
std::vector<std::uint64_t> pairs_by_hop_count(const SparseGraph& graph, int threads, ThreadUse use);

// The same counts over the sources first..last-1 alone (0 <= first <= last
// <= n; an empty range gives {0}): each pair is counted from its source, so
// the element-wise sums of consecutive ranges that cover 0..n-1 are the
// counts of the whole graph, whatever the cut.
std::vector<std::uint64_t> pairs_by_hop_count(const RowBits& rows, int first, int last, int threads,
                                              ThreadUse use);
std::vector<std::uint64_t> pairs_by_hop_count(const SparseGraph& graph, int first, int last, int threads,
                                              ThreadUse use);

// The unit-length efficiency of n nodes from those counts: the sum over h
// ascending of pairs[h] / h, in doubles, over n(n-1) formed in 64-bit
// integers (so n = 1 gives 0/0, a NaN). Each pairs[h] is below 2^53 for
// every n below 2^26, so it converts exactly.
double efficiency_of_pair_counts(const std::vector<std::uint64_t>& pairs, int n);

}  // namespace tessaline
