#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

#include "core/matrix_view.h"
#include "core/parallel.h"
#include "core/row_bits.h"
#include "core/sparse_graph.h"

namespace tessaline {

// Typed API of the hop-distance measures. Every function assumes valid
// arguments: n = adjacency.size() >= 1, nodes 0-based in 0..n-1, output
// vectors of the stated length, threads >= 1. The C boundary settles
// everything else before it calls here. Scratch memory is allocated per call
// (and per thread); a failed allocation throws std::bad_alloc before any
// output is written.

// Hop counts start here for every node but the source; a node is reached
// only below it.
constexpr int UNREACHED_DISTANCE = 100000;

// What one hop search settled besides its source.
struct HopTotals {
  int reached = 0;        // nodes settled, the source not counted
  long long hop_sum = 0;  // sum of their hop distances
};

// Mean hop distance as one division of the sum by the count; -1.0 when the
// source reached nothing.
inline double mean_hop_distance(const HopTotals& totals) {
  if (totals.reached == 0) return -1.0;
  return static_cast<double>(totals.hop_sum) / static_cast<double>(totals.reached);
}

// The nodes that source reaches: visited[k] (n ints) becomes 1 for the source
// and every node reached, else 0. Returns the mean hop distance, or -1.0.
// Cost: O(n*n/64 + arcs).
double reachable_set(const AdjacencyView& adjacency, int source, int* visited);

// Labels of every node: the 1-based seed of the last search that reached it,
// seeds taken in ascending order among the nodes no earlier search reached.
struct Components {
  std::vector<int> label;  // n labels, 1-based
  int largest_label = -1;  // label of the first largest search
  int largest_size = 0;    // nodes that search reached, the seed included
  int searches = 0;        // number of seeds; for a symmetric matrix, of components
};
Components label_components(const AdjacencyView& adjacency);

// The measures here read a graph only through its row bits (bit k of row i
// for entry (i, k) equal to 1), which the matrix forms build first and then
// hand to these forms: a graph already held as row bits, such as a rewired
// reference graph, gives the same results to the bit without a matrix.
Components label_components(const RowBits& rows);
double reachable_set(const RowBits& rows, int source, int* visited);

// Sum of the mean hop distance of source and of every other node it
// reaches, added in ascending node order after the source's own, over
// divisor. A reached node that reaches nothing (only in a directed graph)
// adds nothing. The per-node searches run on up to `threads` threads; the
// sum is formed afterwards on one, so every thread count gives the same bits.
// A call with too little work for more threads runs on one, unless use is
// ThreadUse::kAlways.
double characteristic_path_length(const AdjacencyView& adjacency, int source, int divisor, int threads = 1,
                                  ThreadUse use = ThreadUse::kWhenWorthIt);
double characteristic_path_length(const RowBits& rows, int source, int divisor, int threads = 1,
                                  ThreadUse use = ThreadUse::kWhenWorthIt);

// The efficiency of the graph with every length 1.0 (Latora and Marchiori,
// Phys. Rev. Lett. 87, 198701, 2001): 1.0 / h over every ordered pair
// (s, k), k != s, that s reaches in h hops, at any h (a matrix holds fewer
// than UNREACHED_DISTANCE nodes, so no hop count there reaches the cut-off
// of the search with lengths), over n*(n-1); n = 1 gives 0/0, a NaN. The order of the sum: the pairs are
// counted per hop count h in 64-bit integers, exactly, and then the sum over h ascending of (pairs at h) / h
// is formed in doubles, one running sum, and divided once by n*(n-1) formed
// in 64-bit integers. So the dense and the sparse form of one graph, at any
// thread count, give the same bits. (The weighted efficiency with unit
// lengths adds 1.0 / d pair by pair instead, sources then targets: the same
// value to within a few ulp, not always the same bits.) One multi-source
// breadth-first pass over the arc lists, batches of sources on up to
// `threads` threads. Scratch: the matrix and row-bits forms lay out the arc
// lists (4 bytes per arc and per node); every form takes n bytes and 3n ints
// to order the sources, and per thread 3 * Lanes words and two ints per node
// (Lanes = 4, fewer when there are fewer batches than threads) and a word
// per level. A thread that cannot get its scratch leaves its batches to the
// others.
double unit_length_efficiency(const AdjacencyView& adjacency, int threads = 1,
                              ThreadUse use = ThreadUse::kWhenWorthIt);
double unit_length_efficiency(const RowBits& rows, int threads = 1, ThreadUse use = ThreadUse::kWhenWorthIt);

// Sparse forms: the same measures on a graph held as compressed rows
// (core/sparse_graph.h), in O(n + m) memory with no n*n anywhere. On every
// graph that a matrix can also hold, each gives the matrix form's bits, at
// every thread count. The graph must pass check_sparse_graph; arcs are
// followed as they point, so a directed graph is searched as its matrix is.

// As above. Scratch: n bytes and n ints.
double reachable_set(const SparseGraph& graph, int source, int* visited);
// As above. Scratch: n bytes and n ints beside the n labels.
Components label_components(const SparseGraph& graph);
// As above; the searches from the nodes the source reaches run in batches
// over the arcs. Scratch: n bytes and 6n ints, and per thread 3 * Lanes words
// and two ints per node (Lanes as for the efficiency); a thread that cannot
// get its scratch leaves its batches to the others.
double characteristic_path_length(const SparseGraph& graph, int source, int divisor, int threads = 1,
                                  ThreadUse use = ThreadUse::kWhenWorthIt);
// As above, the same counts in the same order.
double unit_length_efficiency(const SparseGraph& graph, int threads = 1,
                              ThreadUse use = ThreadUse::kWhenWorthIt);

// The whole-graph path length (that of the largest component, from its
// seed over its size, as the small-world measures take it) and the
// unit-length efficiency, split by ranges of sources. What a range counts
// comes from the searches of its own sources alone, so the ranges of one
// graph can be counted apart, on other threads, processes or machines, and
// then combined: the counts are integers, the efficiency's summed exactly,
// and the measure is then formed from them exactly as the whole-graph
// function forms it (the same terms in the same order), so every cut, at
// every thread count, gives the whole-graph function's bits. A range is
// 0 <= first <= last <= n; an empty one counts nothing.

// The path length's counts of the sources first..last-1.
struct PathLengthCounts {
  int n = 0;
  int first = 0;
  int last = 0;
  int source = -1;  // the seed of the largest component (label_components), 0-based
  int divisor = 0;  // the nodes the source reaches, itself included
  // The hop totals of the range's nodes that the source reaches: the
  // source's first when it lies in the range, then the others ascending.
  std::vector<HopTotals> totals;
};
// Each range finds the largest component and the source's reach afresh
// (O(n + m) steps), then searches from its own nodes of that reach, in
// batches as characteristic_path_length does.
PathLengthCounts path_length_counts(const SparseGraph& graph, int first, int last, int threads = 1,
                                    ThreadUse use = ThreadUse::kWhenWorthIt);
PathLengthCounts path_length_counts(const RowBits& rows, int first, int last, int threads = 1,
                                    ThreadUse use = ThreadUse::kWhenWorthIt);

// The efficiency's counts of the sources first..last-1: ordered pairs by hop
// count as unit_length_efficiency counts them (element 0 is 0, the last
// nonzero, or the vector is {0}).
struct EfficiencyCounts {
  int n = 0;
  int first = 0;
  int last = 0;
  std::vector<std::uint64_t> pairs;
};
EfficiencyCounts efficiency_counts(const SparseGraph& graph, int first, int last, int threads = 1,
                                   ThreadUse use = ThreadUse::kWhenWorthIt);
EfficiencyCounts efficiency_counts(const RowBits& rows, int first, int last, int threads = 1,
                                   ThreadUse use = ThreadUse::kWhenWorthIt);

// nullptr when parts could be what the functions above return for
// consecutive ranges of one graph that cover 0..n-1 in order (one n, source
// and divisor; as many totals in all as the divisor, the source's range
// holding some; no more pairs in all than n(n-1), so no sum overflows);
// else a sentence naming the first fault. The combining functions assume
// parts that pass.
const char* source_range_fault(const std::vector<PathLengthCounts>& parts);
const char* source_range_fault(const std::vector<EfficiencyCounts>& parts);

// The whole graph's characteristic_path_length of the largest component's
// seed over its size, to the bit; nullopt when that component has fewer
// than two nodes (as largest_component_path_length).
std::optional<double> path_length_of_ranges(const std::vector<PathLengthCounts>& parts);
// unit_length_efficiency of the whole graph, to the bit.
double efficiency_of_ranges(const std::vector<EfficiencyCounts>& parts);

// The whole graph's measure from the parts, or why it cannot be had: fault
// is source_range_fault's sentence (value then empty); else value is the
// measure, empty where the whole-graph function has none (a largest
// component of fewer than two nodes; for the efficiency, a graph of fewer
// than two nodes).
struct CombinedRanges {
  const char* fault = nullptr;
  std::optional<double> value;
};
CombinedRanges combine_ranges(const std::vector<PathLengthCounts>& parts);
CombinedRanges combine_ranges(const std::vector<EfficiencyCounts>& parts);

// A range's counts as a host carries them between processes when it holds
// its numbers as ints and doubles (R does): the totals' reach as ints, and
// the counts that may pass 2^31 (hop sums, pair counts) as doubles, each
// exact as a whole number below 2^53. The record points into the host's
// storage and owns nothing.
constexpr double kExactCountLimit = 9007199254740992.0;  // 2^53
struct PathLengthRecord {
  int n = 0;
  int first = 0;
  int last = 0;
  int source = -1;
  int divisor = 0;
  const int* reached = nullptr;     // one per total
  const double* hop_sum = nullptr;  // one per total
  std::size_t totals = 0;
};
struct EfficiencyRecord {
  int n = 0;
  int first = 0;
  int last = 0;
  const double* pairs = nullptr;  // pairs[h]: the ordered pairs at h hops
  std::size_t hops = 0;
};

// Writes the counts into a record's storage (counts.totals.size() ints and
// doubles; counts.pairs.size() doubles): false, with the storage partly
// written, when a count reaches 2^53 and so would not read back exactly.
bool write_record(const PathLengthCounts& counts, int* reached, double* hop_sum);
bool write_record(const EfficiencyCounts& counts, double* pairs);

// combine_ranges() of the counts the records hold, read back exactly; a
// record whose counts are not whole doubles from 0 below 2^53, or one of
// whose totals reaches fewer than none or n or more nodes, is a fault too. Records may
// come from anywhere (a file, another process), so every value is checked
// before it is read as a count.
CombinedRanges combine_ranges(const std::vector<PathLengthRecord>& records);
CombinedRanges combine_ranges(const std::vector<EfficiencyRecord>& records);

}  // namespace tessaline
