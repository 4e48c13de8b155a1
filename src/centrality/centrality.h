#pragma once

#include "core/matrix_view.h"
#include "core/parallel.h"
#include "core/sparse_graph.h"

namespace tessaline {

// Typed API of betweenness centrality (Freeman 1977) by Brandes' algorithm
// (Brandes 2001): one search per source, then the dependencies of the
// source on every node accumulated back along the shortest-path tree.
//
// The sums run over ordered pairs (s, t), s != t: node[v] is the sum over
// every s and t other than v of sigma_st(v) / sigma_st, the share of the
// shortest paths from s to t that pass through v, and arc[a] the same share
// for the paths that run along arc a. In an undirected graph (both arcs of
// every edge) each pair is therefore counted twice, once from each end, and
// the edge {u, v} holds its share twice over, split between its two arcs:
// the caller halves node values and adds the two arcs to give the counts of
// unordered pairs. Loops carry no shortest path and get 0.
//
// Distances and path counts: without lengths (graph.length empty) a path is
// as long as its hops, by a breadth-first search. With lengths it is the sum
// of its arcs' lengths, by Dijkstra; the search settles nodes in the order
// of least (distance, node) and an arc v -> w is on a shortest path when v
// is settled before w and distance[v] + length == distance[w], compared as
// doubles with ==, as igraph and NetworkX compare them. Paths of equal
// length in exact arithmetic whose sums round differently therefore count
// as different lengths; lengths that are small integers or dyadic fractions
// add exactly and tie as they should. Lengths must be 0 or more (+infinity
// for no arc) and not NaN; any other double is read without fault, but the
// counts then mean nothing. A zero length gives two nodes the same distance:
// the one settled first is on the paths to the other, not the other way.
// sigma, the count of shortest paths, is a double: exact up to 2^53 paths.
//
// Threads and bits: the sources are cut into fixed blocks of consecutive
// sources (the same blocks at any thread count). Within a block the sources'
// dependencies are added in ascending order of the source into the block's
// own partial sums, on whichever thread runs the block; the partial sums of
// the blocks are then added to the totals in ascending order of the block.
// Every total is thus the same sequence of additions at any thread count.
//
// n = graph.size() >= 1 and the graph passes check_sparse_graph (lengths
// aside); node holds n doubles, arc (unless null) graph.arcs(). Scratch:
// per thread about 60 bytes per node, and per block of the wave in progress
// one partial sum per node (and per arc with arc output). A failed
// allocation throws std::bad_alloc before any output is written; an
// interrupt throws Interrupted, also before any output is written.
void betweenness(const SparseGraph& graph, double* node, double* arc = nullptr, int threads = 1,
                 ThreadUse use = ThreadUse::kWhenWorthIt);

// The same sums over the sources first .. first + count - 1 alone (0 <=
// first, first + count <= n), the blocks counted from first: the part of a
// network that one process of several may take, or the sample of sources a
// benchmark times. With first 0 and count n, the form above.
void betweenness(const SparseGraph& graph, int first, int count, double* node, double* arc, int threads = 1,
                 ThreadUse use = ThreadUse::kWhenWorthIt);

// The dense forms: the graph whose arcs are the entries equal to 1 of the
// adjacency, with the lengths of the weight matrix at those entries, or by
// hops. The same bits as the sparse form of the same arcs. arc, unless null,
// gets the arc values at their entries of the n x n matrix (0 elsewhere).
void betweenness(const AdjacencyView& adjacency, double* node, const DistanceView* arc = nullptr,
                 int threads = 1, ThreadUse use = ThreadUse::kWhenWorthIt);
void betweenness(const AdjacencyView& adjacency, const WeightView& lengths, double* node,
                 const DistanceView* arc = nullptr, int threads = 1, ThreadUse use = ThreadUse::kWhenWorthIt);

// The compressed rows of the entries equal to 1, with the lengths of those
// entries when lengths is not null.
SparseGraph sparse_graph_of_matrix(const AdjacencyView& adjacency, const WeightView* lengths);

}  // namespace tessaline
