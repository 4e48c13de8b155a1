#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "core/matrix_view.h"
#include "core/row_bits.h"
#include "rewiring/pair_bits.h"
#include "rewiring/rewiring.h"

namespace tessaline {

// Which double-edge swaps are kept beyond those that keep the graph simple.
enum class SwapRule {
  kAnySimple,   // every simple swap: the degree-preserving random walk
  kTowardRing,  // only swaps that bring the edges nearer the ring order
};

// The two edges (by position in the edge list) of an applied swap, and
// whether the second was turned round to make it.
struct SwapMove {
  std::size_t first;
  std::size_t second;
  bool reversed;
};

// A simple undirected graph under double-edge swaps: the edge list that the
// swaps draw from, each node's neighbours in a fixed run of slots (the
// degrees never change, so neither do the runs) for the connectivity search,
// and a PairBits table for the O(1) test of whether a pair is an edge.
// Each edge knows the slot it takes in both its nodes' runs, so a swap
// rewrites four slots, two edge records and four pairs of bits, and nothing
// else.
class SwapGraph {
 public:
  // Reads the edges from the upper triangle: {i, j} with i < j is an edge
  // when entry (i, j) is exactly 1. Everything the swaps need is allocated
  // here. Throws std::length_error beyond kMaxEdges edges, which no matrix
  // whose positions fit in 32 bits holds.
  explicit SwapGraph(const AdjacencyView& adjacency);
  // The same from row bits: {i, j} with i < j is an edge when bit j of row i
  // is set.
  explicit SwapGraph(const RowBits& rows);

  std::size_t edge_count() const { return edges_.size(); }

  // Nodes plus neighbour slots that one connectivity search visits.
  std::size_t search_size() const { return static_cast<std::size_t>(linked_nodes_) + neighbours_.size(); }

  // The nodes with at least one edge all lie in one component. Nodes without
  // an edge keep none under swaps and do not count.
  bool connected();

  // One attempted swap: picks an edge {a, b} uniformly, a second edge
  // uniformly together with one of its two orientations, (c, d), and
  // proposes {a, d}, {c, b}. The swap is applied when it makes no loop and
  // no multi-edge and passes `rule`; then `move` says which edges changed.
  // Needs at least two edges.
  bool attempt(UniformDraws& draws, SwapRule rule, SwapMove& move);

  // Takes back a swap applied by attempt(), the last one not yet taken back,
  // records and orientations included, so that earlier swaps can be taken
  // back after it.
  void undo(const SwapMove& move);

  // Writes the graph: 1 at both entries of every edge, 0 at every other
  // off-diagonal entry, the diagonal untouched.
  void write(const MutableAdjacencyView& adjacency) const { pairs_.write(adjacency, 1, 0); }

  // The graph as row bits: bits j of row i and i of row j set for every
  // edge {i, j}, no other bit set.
  RowBits row_bits() const { return pairs_.row_bits(); }

  // 2 * kMaxEdges draws as one index and fits the slots in an int.
  static constexpr std::size_t kMaxEdges = std::size_t{1} << 30;

 private:
  // An edge {u, v}; neighbours_[slot_u] is v and neighbours_[slot_v] is u.
  struct Edge {
    int u;
    int v;
    int slot_u;
    int slot_v;
  };

  // Allocates everything for n nodes, with no edge yet.
  explicit SwapGraph(int n);
  // Lists the edges set in pairs_ and lays out the neighbour runs.
  void list_edges();

  int ring_distance(int i, int j) const;
  static void turn(Edge& e);
  // Turns {a, b}, {c, d} into {a, d}, {c, b}. Applied twice to the same two
  // records it gives them back, which is what undo() relies on.
  void exchange(Edge& first, Edge& second);

  int n_;
  std::vector<Edge> edges_;
  std::vector<int> neighbours_;
  std::vector<int> run_start_;  // n + 1 entries: node u's slots run from run_start_[u]
  PairBits pairs_;
  int linked_nodes_ = 0;
  std::vector<unsigned char> reached_;
  std::vector<int> queue_;
};

// `swaps` attempted swaps under `rule` on a graph already read, with the
// counts the typed API hands back (see rewire_preserving_degrees). The
// row-bit forms of the API and the matrix forms that the tests keep as
// their oracle both run this one loop, so they make the same swaps.
SwapCounts run_swaps(SwapGraph& graph, long long swaps, bool keep_connected, SwapRule rule,
                     UniformDraws& draws);

}  // namespace tessaline
