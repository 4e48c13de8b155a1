#pragma once

#include "core/adjacency_lists.h"
#include "core/parallel.h"
#include "core/row_bits.h"
#include "core/sparse_graph.h"

namespace tessaline {

// The two ways clustering_coefficients counts linked pairs; each writes
// clustering[i] for every node i, with the same bits as the plain count.

// Every factor is exact, so this is the correctly rounded links / C(k, 2).
inline double clustering_coefficient(int k, int links) {
  if (k <= 1) return -1.0;
  const double pairs = (static_cast<double>(k) * static_cast<double>(k - 1)) * 0.5;
  return static_cast<double>(links) / pairs;
}

// The mean degree from at most 64 rows spread over the graph: enough to
// choose a way of counting or a number of threads, for a sliver of the cost
// of counting every row.
double sampled_mean_degree(const RowBits& rows);

// Any matrix: node by node, one AND and popcount of two rows per neighbour.
void popcount_clustering(const RowBits& rows, double* clustering, int threads, ThreadUse use);

// A matrix symmetric in its edges, given by its lists (column lists, which are
// then the row lists too): each triangle is found once and credited to its
// three nodes. rows, when not null, are the same matrix's bits, which let a
// dense pair of lists be intersected a word at a time.
void triangle_clustering(const AdjacencyLists& lists, const RowBits* rows, double* clustering, int threads,
                         ThreadUse use);
// The same count on a symmetric sparse graph, by its lists alone.
void triangle_clustering(const SparseGraph& graph, double* clustering, int threads, ThreadUse use);

}  // namespace tessaline
