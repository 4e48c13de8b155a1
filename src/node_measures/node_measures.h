#pragma once

#include "core/matrix_view.h"
#include "core/parallel.h"
#include "core/row_bits.h"
#include "core/sparse_graph.h"

namespace tessaline {

// Typed API of the per-node measures. n = adjacency.size() >= 1, outputs of
// n doubles, threads >= 1; the C boundary settles everything else. A failed
// scratch allocation throws std::bad_alloc before any output is written.

// degree[i]: entries equal to 1 in row i, the diagonal included.
void degrees(const AdjacencyView& adjacency, double* degree);

// clustering[i]: linked pairs among the neighbours of node i (row i), over
// the number of pairs; -1.0 below two neighbours. A pair {l, j}, l < j, is
// linked when entry (j, l) is 1, below the diagonal. Nodes are shared out
// over up to `threads` threads, each writing its own nodes' slots; a call
// with too little work for more runs on one, unless use is ThreadUse::kAlways.
// Scratch: a sparse matrix is listed by columns (4 bytes per entry equal to
// 1, at most n*n/16 entries), plus n bytes and n ints per thread for a
// symmetric one; a denser or asymmetric one takes the n*n/8 bytes of the row
// bits instead of or beside the lists.
void clustering_coefficients(const AdjacencyView& adjacency, double* clustering, int threads = 1,
                             ThreadUse use = ThreadUse::kWhenWorthIt);
// The same coefficients, to the bit, of the graph whose row bits these are
// (bit k of row i for entry (i, k) equal to 1), with no matrix: a symmetric
// sparse graph is listed from its rows (4 bytes per arc) for the triangle
// count, any other one counted over the rows.
void clustering_coefficients(const RowBits& rows, double* clustering, int threads = 1,
                             ThreadUse use = ThreadUse::kWhenWorthIt);

// Sparse forms, on a graph held as compressed rows (core/sparse_graph.h)
// that passes check_sparse_graph: the same values, to the bit, as the matrix
// forms on every graph a matrix can also hold, at every thread count.

// degree[i]: the arcs of node i, a loop included. No scratch.
void degrees(const SparseGraph& graph, double* degree);
// degree[i]: the bits of row i, a loop included, counted whole. No scratch.
void degrees(const RowBits& rows, double* degree);
// As above, for a symmetric graph (is_symmetric): each triangle found once
// over the sorted lists and credited to its three nodes. Scratch: n ints,
// and per thread n ints and n bytes; a thread that cannot get its scratch
// leaves its nodes to the others.
void clustering_coefficients(const SparseGraph& graph, double* clustering, int threads = 1,
                             ThreadUse use = ThreadUse::kWhenWorthIt);

// The transitivity (global clustering) of a symmetric graph: three times its
// triangles over its connected triples, that is the linked pairs of
// neighbours summed over the nodes over the pairs of neighbours summed over
// the nodes; -1.0 when no node has two neighbours. Differs from the mean of
// the coefficients, which weighs every node alike rather than every triple.
// Scratch: that of clustering_coefficients, plus n doubles (and, for the
// matrix form, the n*n/8 bytes of its row bits).
double transitivity(const AdjacencyView& adjacency, int threads = 1);
double transitivity(const RowBits& rows, int threads = 1);
// The same value from the coefficients clustering_coefficients wrote for
// these rows, with no second count.
double transitivity_of_coefficients(const RowBits& rows, const double* clustering);
double transitivity_of_coefficients(const SparseGraph& graph, const double* clustering);

}  // namespace tessaline

namespace tessaline {

// Weighted clustering (Onnela, Saramaki, Kertesz and Kaski 2005) of every
// node of an undirected graph (a symmetric matrix of edges beside symmetric
// strengths; a loop is never a neighbour): clustering[i] = 1 / (k (k - 1))
// times the sum over ordered pairs (j, h) of linked neighbours of
// (w_ij w_ih w_jh)^(1/3), each w the strength of its entry divided by the
// largest strength over the edges (every scaled strength is 0.0 when that is
// 0.0); -1.0 below two neighbours. Strengths are read only on edges, and
// must be finite and 0 or more there. Nodes are shared out over up to
// `threads` threads, each writing its own slots, each sum in a fixed order:
// every thread count gives the same bits. Scratch: the arc lists (12 bytes
// per arc) and, while they are laid out, the n*n/8 bytes of the row bits.
void weighted_clustering(const AdjacencyView& adjacency, const WeightView& strengths, double* clustering,
                         int threads = 1, ThreadUse use = ThreadUse::kWhenWorthIt);
// The same coefficients, to the bit, of a symmetric sparse graph
// (is_symmetric) with the strength of each arc in graph.length, the same
// both ways along every edge: the matrix form's walk over the same arcs in
// the same order. No scratch.
void weighted_clustering(const SparseGraph& graph, double* clustering, int threads = 1,
                         ThreadUse use = ThreadUse::kWhenWorthIt);

}  // namespace tessaline
