#pragma once

#include <limits>

#include "core/matrix_view.h"
#include "core/parallel.h"
#include "core/sparse_graph.h"

namespace tessaline {

// Typed API of the weighted shortest-path measures. n = adjacency.size() ==
// weights.size() >= 1, outputs of the stated sizes, threads >= 1, cut_off
// not NaN; the C boundary settles everything else. A failed scratch
// allocation throws std::bad_alloc: on one thread before any output is
// written, on several possibly after some (a thread makes its scratch when it
// starts).
//
// Every search stops at its cut-off: every node but the source starts at
// that distance, and a path of that length or more counts as absent.
// Reached distances are below it; unreached ones are the cut-off itself.

// The cut-off of the .C exports, and the default here.
constexpr double UNREACHED_WEIGHTED_DISTANCE = 100000.0;

// No cut-off: every path of finite length counts, and an unreached distance
// is +infinity. With lengths that keep every path below 100000.0 this gives
// the bits of the default cut-off, except that unreached distances are
// +infinity instead of 100000.0: the cut-off enters the search only as the
// starting distance, which no reached node keeps.
constexpr double NO_CUT_OFF = std::numeric_limits<double>::infinity();

// n*(n-1), the number of ordered pairs the efficiency divides by, as a 32-bit
// product: it wraps rather than overflows, so that no n, however far outside
// the contract, is undefined behaviour (for n <= 0 the C boundary divides
// 0.0 by it).
constexpr int ordered_pairs(int n) {
  return static_cast<int>(static_cast<unsigned>(n) * (static_cast<unsigned>(n) - 1u));
}

// mean_path_length[s] (n doubles): the mean over the nodes s reaches of each
// node's path length summed from the node back toward s, link by link
// (entry (predecessor, node)); -1.0 if s reaches none. Sources are
// shared out over up to `threads` threads, each writing its own slots.
void mean_path_lengths(const AdjacencyView& adjacency, const WeightView& weights, double* mean_path_length,
                       int threads = 1, ThreadUse use = ThreadUse::kWhenWorthIt,
                       double cut_off = UNREACHED_WEIGHTED_DISTANCE);

// The mean path lengths as above, the distance matrix (row s: the distances
// the search from s holds, the cut-off where unreached) and the efficiency
// total: 1.0 / d over every reached ordered pair, sources then targets in
// ascending order, one running sum. Returns that total divided by
// ordered_pairs(n), so n = 1 gives 0/0, a NaN. The sum runs on one thread
// after the searches, so every thread count gives the same bits.
double efficiency(const AdjacencyView& adjacency, const WeightView& weights, double* mean_path_length,
                  const DistanceView& distances, int threads = 1, ThreadUse use = ThreadUse::kWhenWorthIt,
                  double cut_off = UNREACHED_WEIGHTED_DISTANCE);

// The unit-length forms: length 1.0 on every edge, without a matrix of
// lengths. The same bits as the forms above given 1.0 at every edge entry,
// as they run the same search over the same arcs with the same lengths.
void mean_path_lengths(const AdjacencyView& adjacency, double* mean_path_length, int threads = 1,
                       ThreadUse use = ThreadUse::kWhenWorthIt, double cut_off = UNREACHED_WEIGHTED_DISTANCE);
double efficiency(const AdjacencyView& adjacency, double* mean_path_length, const DistanceView& distances,
                  int threads = 1, ThreadUse use = ThreadUse::kWhenWorthIt,
                  double cut_off = UNREACHED_WEIGHTED_DISTANCE);

// Sparse forms, on a graph held as compressed rows (core/sparse_graph.h)
// with a length on every arc (graph.length; 1.0 on each for unit lengths),
// in O(n + m) memory beside the outputs: no n*n anywhere unless a distance
// matrix is asked for. Arc u -> k of length w is entry (u, k) equal to 1
// with weight w, so on every graph a matrix can also hold they give the
// matrix forms' bits, at every thread count: both run one search and one
// sum over the same arcs in the same order (see heap_dijkstra.h). The
// targets must pass check_sparse_graph; lengths may be anything a weight
// matrix may hold (0, +infinity for no arc, as the forms above read them).

// As above. Scratch: about 60 bytes per node per thread.
void mean_path_lengths(const SparseGraph& graph, double* mean_path_length, int threads = 1,
                       ThreadUse use = ThreadUse::kWhenWorthIt, double cut_off = UNREACHED_WEIGHTED_DISTANCE);
// The efficiency total as above, over n (n - 1) formed in doubles (the same
// number wherever ordered_pairs does not wrap, and the pairs' count beyond);
// the means when mean_path_length is not null and the distance matrix when
// distances is not null. Scratch: about 60 bytes per node per thread, and
// with a distance matrix 16 rows per thread and 16 for the sum, without one
// the rows of one wave of sources (at most 16 MB, or 64 rows per thread
// where that is more).
double efficiency(const SparseGraph& graph, double* mean_path_length, const DistanceView* distances,
                  int threads = 1, ThreadUse use = ThreadUse::kWhenWorthIt,
                  double cut_off = UNREACHED_WEIGHTED_DISTANCE);

}  // namespace tessaline

namespace tessaline {

class RowBits;       // core/row_bits.h
struct SparseGraph;  // core/sparse_graph.h

// Local efficiency (Latora and Marchiori 2001) of every node of an undirected
// graph (a symmetric matrix; a loop is never a neighbour): local[i] is the
// efficiency of the subgraph G_i that node i's neighbours induce, i left out,
// 1 / (k (k - 1)) times the sum over ordered pairs j != h of neighbours of
// 1 / d(j, h), d the shortest path within G_i and 1 / d = 0 for an unreached
// pair; 0.0 below two neighbours. Returns the mean of local over the n nodes.
// The neighbours of i are the entries of row i equal to 1, and an arc of G_i
// runs from j to h where entry (j, h) is 1, so an asymmetric matrix gives the
// same measure over those arcs.
// Without lengths d counts hops; with them d sums the length of entry
// (j, h) over every arc, a path of cut_off or more counting as absent, as in
// the efficiency (NO_CUT_OFF counts every finite path). Each node's sum runs sources
// then targets in ascending order, and the mean adds the nodes in order on
// the calling thread after the nodes' sums, which are shared out over up to
// `threads` threads: every thread count gives the same bits. Outputs are
// written only once every node is done. Scratch: the arc lists (4 bytes per
// arc, 12 with lengths), the row bits, and per thread a few arrays the size
// of a neighbourhood and of its arcs.
double local_efficiency(const AdjacencyView& adjacency, double* local, int threads = 1,
                        ThreadUse use = ThreadUse::kWhenWorthIt);
double local_efficiency(const AdjacencyView& adjacency, const WeightView& lengths, double* local,
                        int threads = 1, ThreadUse use = ThreadUse::kWhenWorthIt,
                        double cut_off = UNREACHED_WEIGHTED_DISTANCE);
// The values above, to the bit, of a sparse graph (check_sparse_graph)
// whose arcs are the matrix's entries equal to 1: with graph.length empty
// the hop-count form (cut_off unread), else the form with those lengths.
// Scratch: per thread what the matrix forms take per neighbourhood.
double local_efficiency(const SparseGraph& graph, double* local, int threads = 1,
                        ThreadUse use = ThreadUse::kWhenWorthIt,
                        double cut_off = UNREACHED_WEIGHTED_DISTANCE);
// The hop-count values, to the bit, of the graph whose row bits these are,
// with no matrix.
double local_efficiency(const RowBits& rows, double* local, int threads = 1,
                        ThreadUse use = ThreadUse::kWhenWorthIt);

}  // namespace tessaline
