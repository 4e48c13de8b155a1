#pragma once

#include <cstddef>
#include <vector>

#include "core/parallel.h"
#include "core/row_bits.h"
#include "core/sparse_graph.h"

namespace tessaline {

// Typed API of network resilience: how a graph comes apart as its nodes, or
// its edges, are removed one at a time in a given order. Every function
// assumes valid arguments: an undirected graph (symmetric row bits, no bit
// on the diagonal), n >= 1, an order that is a permutation of 0..n-1 (of
// nodes) or of 0..m-1 (of the m edges of edges_of()), threads >= 1.
// Scratch is allocated per call (and per thread); a failed allocation throws
// std::bad_alloc before any output is written.

// The orders by degree, of nodes and of edges, also take the graph as its
// compressed rows (symmetric, without loops): each has the same result on
// either form of one graph, as both count the same degrees and walk a
// node's neighbours in ascending order, the only order these read them in.
// The curves and the orders by betweenness read row bits only; row_bits_of()
// (core/sparse_graph.h) makes them from the rows.

// The nodes by their degrees in the whole graph, highest first; equal
// degrees by the lower node first.
std::vector<int> degree_order(const RowBits& rows);
std::vector<int> degree_order(const SparseGraph& graph);

// The nodes as an attack that recomputes degrees takes them: each step
// removes the node of the highest degree in what remains of the graph, the
// lower node first among equal degrees. A bucket queue of the nodes by
// their remaining degree: O(n + m) on compressed rows, and over row bits
// O(n + m) besides the n/64 words of each removed node's row. Polls the
// host for an interrupt between removals.
std::vector<int> recomputed_degree_order(const RowBits& rows);
std::vector<int> recomputed_degree_order(const SparseGraph& graph);

// The nodes by their betweenness (centrality/centrality.h, by hops) in the
// whole graph, highest first; and as an attack that recomputes it takes
// them, each step removing the node of the highest betweenness in what
// remains. Values within a relative 1e-12 of the highest count as equal to
// it, and among equal values the lower node goes first: nodes whose counts
// are equal in exact arithmetic may differ in their last bits, as the sums
// add their shares in different orders, and they still tie. The
// betweenness runs on up to `threads` threads, with the same bits and so
// the same order at any count. Cost: one betweenness, O(n * arcs), and for
// the recomputed order one per step while any node of what remains lies
// between two others.
std::vector<int> betweenness_order(const RowBits& rows, int threads = 1,
                                   ThreadUse use = ThreadUse::kWhenWorthIt);
std::vector<int> recomputed_betweenness_order(const RowBits& rows, int threads = 1,
                                              ThreadUse use = ThreadUse::kWhenWorthIt);

// Entry s (s = 0..n) is the size of the largest connected component once
// order[0..s-1] are removed; entry n is 0. The whole curve in one pass:
// the nodes are put back in reverse order and joined to their neighbours
// already back by union-find, and a component only grows as nodes come
// back, so the largest so far is the largest at that step.
std::vector<int> largest_component_curve(const RowBits& rows, const std::vector<int>& order);

// What the efficiency of the graph that remains at a step is divided by.
enum class EfficiencyNormaliser {
  kOriginal,   // n*(n-1) of the whole graph at every step
  kRemaining,  // m*(m-1) of the m nodes that remain; NaN for m < 2
};

// Entry s (s = 0..n) is the global efficiency (Latora and Marchiori) of
// the graph that remains once order[0..s-1] are removed: the sum over the
// ordered pairs (i, k) of remaining nodes with k reached from i in h hops
// of 1.0 / h, over the normaliser. Each entry is unit_length_efficiency()
// of one graph, with its order of additions and its bits at every thread
// count: for kOriginal, of all n nodes with the removed nodes' edges taken
// out (entry n is 0, NaN for n = 1); for kRemaining, of the graph induced
// on the remaining nodes in ascending order (entries n-1 and n are NaN).
// Cost: one efficiency per step, O(n * (n*n/64 + arcs)) each.
std::vector<double> efficiency_curve(const RowBits& rows, const std::vector<int>& order,
                                     EfficiencyNormaliser normaliser, int threads = 1,
                                     ThreadUse use = ThreadUse::kWhenWorthIt);

// An undirected edge by its two ends, low < high.
struct UndirectedEdge {
  int low;
  int high;
};

// The edges of the graph in ascending order of (low, high): the numbering
// that the edge orders below and their curves use.
std::vector<UndirectedEdge> edges_of(const RowBits& rows);
std::vector<UndirectedEdge> edges_of(const SparseGraph& graph);

// The edges by the product of their ends' degrees in the whole graph,
// highest first; equal products by the lower edge (the lower index in
// edges_of()) first.
std::vector<int> edge_degree_order(const RowBits& rows, const std::vector<UndirectedEdge>& edges);
std::vector<int> edge_degree_order(const SparseGraph& graph, const std::vector<UndirectedEdge>& edges);

// The edges as an attack that recomputes that product takes them: each
// step removes the edge whose ends have the highest product of degrees in
// what remains of the graph, the lower edge first among equal products.
// Polls the host for an interrupt between removals.
std::vector<int> recomputed_edge_degree_order(const RowBits& rows, const std::vector<UndirectedEdge>& edges);
std::vector<int> recomputed_edge_degree_order(const SparseGraph& graph,
                                              const std::vector<UndirectedEdge>& edges);

// Entry s (s = 0..m) is the size of the largest connected component once
// the edges order[0..s-1] are removed (every node stays, so entry m is 1),
// by union-find over the edges put back in reverse order, as for nodes.
std::vector<int> largest_component_curve_of_edges(int n, const std::vector<UndirectedEdge>& edges,
                                                  const std::vector<int>& order);

// Entry s (s = 0..m) is the global efficiency of the graph of all n nodes
// without the edges order[0..s-1], over n*(n-1) (NaN for n = 1): every node
// remains, so the two normalisers of node removal agree. Each entry is
// unit_length_efficiency() of that graph, with its bits at every thread
// count. Cost: O(n * (n*n/64 + arcs)) per step.
std::vector<double> edge_efficiency_curve(const RowBits& rows, const std::vector<UndirectedEdge>& edges,
                                          const std::vector<int>& order, int threads = 1,
                                          ThreadUse use = ThreadUse::kWhenWorthIt);

// The graph the removal routines are given, as the n x n ints in
// column-major order: its number of edges when it is an undirected 0/1
// graph without loops (every entry 0 or 1, symmetric, the diagonal 0), or
// -1 when it is not. One pass over the upper triangle, each entry beside
// its mirror. Allocates nothing and cannot throw, so a caller may use it
// before anything else exists.
long long undirected_edge_count(const int* adjacency, int n);

// The orders a caller holds, one column after another: column c is
// items[c * length + s] for s = 0..length-1, each item (a node, or an
// edge in the numbering of edges_of()) numbered from `base` (0, or 1 as R
// numbers them).
struct RemovalOrders {
  const int* items = nullptr;
  int length = 0;
  std::size_t columns = 0;
  int base = 0;
};

// Whether every column is a permutation of base..base+length-1 (trivially,
// when length is 0). Allocates length bytes; throws std::bad_alloc only
// when it cannot have them.
bool are_permutations(const RemovalOrders& orders);

// Both orders of one attack on nodes, by a measure of the whole graph and
// by that measure recomputed after each removal.
enum class NodeAttack { kDegree, kBetweenness };
struct NodeAttackOrders {
  std::vector<int> once;        // degree_order / betweenness_order
  std::vector<int> recomputed;  // recomputed_degree_order / recomputed_betweenness_order
};
NodeAttackOrders node_attack_orders(const RowBits& rows, NodeAttack attack, int threads = 1,
                                    ThreadUse use = ThreadUse::kWhenWorthIt);

// The edges and both orders of the attack on them by the product of end
// degrees.
struct EdgeAttackOrders {
  std::vector<UndirectedEdge> edges;  // edges_of()
  std::vector<int> once;              // edge_degree_order
  std::vector<int> recomputed;        // recomputed_edge_degree_order
};
EdgeAttackOrders edge_attack_orders(const RowBits& rows);
EdgeAttackOrders edge_attack_orders(const SparseGraph& graph);

// The curves of every column of orders (of nodes, length n; are_permutations
// holds): column c's largest_component_curve at largest[c * (n + 1) + s]
// and, when efficiency is not null, its efficiency_curve at the same place
// of efficiency. Each column's curves are those functions' bits, at every
// thread count. The host is asked between columns. A failure (no memory,
// an interrupt) throws, leaving the columns before it written.
void node_removal_curves(const RowBits& rows, const RemovalOrders& orders, EfficiencyNormaliser normaliser,
                         int* largest, double* efficiency, int threads = 1,
                         ThreadUse use = ThreadUse::kWhenWorthIt);

// As above for orders of the edges (length edges.size()):
// largest_component_curve_of_edges and edge_efficiency_curve, m + 1
// entries per column.
void edge_removal_curves(const RowBits& rows, const std::vector<UndirectedEdge>& edges,
                         const RemovalOrders& orders, int* largest, double* efficiency, int threads = 1,
                         ThreadUse use = ThreadUse::kWhenWorthIt);

}  // namespace tessaline
