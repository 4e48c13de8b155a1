#pragma once

#include <cstdint>
#include <vector>

#include "harness/harness.h"
#include "small_world/small_world.h"
#include "weighted_paths/weighted_paths.h"

// Runs the typed C++ API of each family and the reference on the same
// valid input (n >= 1, nodes in range) and tells whether they agree, the way
// harness.h does for the exports. The measures that take a thread count run
// at every count in kThreadCounts from 17 nodes on (one thread below), and
// each count must give the reference's
// bits: the per-source work is shared out differently at each count, so a
// sum formed in the order the threads finish would show here. They run with
// ThreadUse::kAlways, so that a small input is shared out over the threads
// too instead of running on one as too small to gain from them.
namespace harness {

constexpr int kThreadCounts[] = {1, 2, 3, 8};

// Connectivity; source is 0-based, divisor any int.
Verdict check_reachable_set(int source, int n, const std::vector<int>& adjacency);
Verdict check_label_components(int n, const std::vector<int>& adjacency);
Verdict check_characteristic_path_length(int source, int n, int divisor, const std::vector<int>& adjacency);

// Node measures.
Verdict check_degrees(int n, const std::vector<int>& adjacency);
Verdict check_clustering_coefficients(int n, const std::vector<int>& adjacency);

// Weighted paths, at the given cut-off. Empty weights run the unit-length
// forms, against the reference given 1.0 at every edge entry (and NaN at
// every other, which nothing may read).
Verdict check_mean_path_lengths(int n, const std::vector<int>& adjacency, const std::vector<double>& weights,
                                double cut_off = tessaline::UNREACHED_WEIGHTED_DISTANCE);
Verdict check_efficiency(int n, const std::vector<int>& adjacency, const std::vector<double>& weights,
                         double cut_off = tessaline::UNREACHED_WEIGHTED_DISTANCE);

// The ring lattice for n >= 2 and any m, placed on `initial` (n*n entries)
// once its off-diagonal is cleared.
Verdict check_ring_lattice(int n, int m, const std::vector<int>& initial);

// The random graph for 2 <= n <= 32767 and 1 <= m <= n(n-1)/2, drawn from
// `script` on `initial`: the same graph as the reference from the same
// draws, and the same number of draws taken.
Verdict check_random_graph(int n, int m, const std::vector<int>& initial, DrawScript& script);

// The small-world measures of a graph (n >= 0, entries 0 or 1, symmetric
// and 0 on the diagonal) against the reference's, E included; then the
// sparse form of the same graph, with E and without, against the row-bits
// form bit for bit at every thread count.
Verdict check_graph_measures(int n, const std::vector<int>& adjacency);

// One reference graph of the network given by its edges (1-based ends, two
// per edge, accepted by edge_list_problem), the draws seeded by `seed`:
// built as rows and written as a matrix, it must be the graph that the
// matrix forms make from the same draws (the swaps of swap_oracle.h,
// G(n, m) into a matrix, the reference's ring lattice), with the same swap
// counts, and its measures must be the reference's measures of that graph.
// Built as compressed rows from the same draws, it must be the same graph
// with the same counts and edge list, measured to the same bits.
Verdict check_reference_graph(int n, const std::vector<int>& ends, tessaline::ReferenceModel model,
                              long long swaps, bool keep_connected, std::uint64_t seed);

}  // namespace harness
