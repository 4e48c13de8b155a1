#pragma once

#include <vector>

#include "core/matrix_view.h"
#include "core/parallel.h"
#include "core/row_bits.h"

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

// The efficiency of the graph with every length 1.0, to the bit what the
// weighted efficiency gives with unit lengths: 1.0 / h over every ordered
// pair (s, k), k != s, that s reaches in h < UNREACHED_DISTANCE hops,
// sources then targets in ascending order, one running sum, over n*(n-1)
// formed in 32 bits (so n = 1 gives 0/0, a NaN). A breadth-first search per
// source instead of a search with lengths; the searches run on up to
// `threads` threads and the sum afterwards on one, so every thread count
// gives the same bits. Scratch: about n*n/8 bytes of rows plus up to 16 MB.
double unit_length_efficiency(const AdjacencyView& adjacency, int threads = 1,
                              ThreadUse use = ThreadUse::kWhenWorthIt);
double unit_length_efficiency(const RowBits& rows, int threads = 1, ThreadUse use = ThreadUse::kWhenWorthIt);

}  // namespace tessaline
