#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "core/interrupt.h"
#include "core/matrix_view.h"
#include "core/row_bits.h"
#include "rewiring/edge_set.h"
#include "rewiring/rewiring.h"
#include "rewiring/settling.h"

namespace tessaline {

// Which double-edge swaps are kept beyond those that keep the graph simple.
enum class SwapRule {
  kAnySimple,     // every simple swap: the degree-preserving random walk
  kShorterRing,   // only swaps whose new edges are strictly nearer the ring order
  kNoLongerRing,  // only swaps whose new edges are no farther from it (ties kept), every
                  // other proposal drawn near the ring (see SwapGraph::attempt)
};

// The two edges (by position in the edge list) of an applied swap, whether
// each was turned round to make it, the change it made to the summed ring
// distance (0 under kAnySimple, which does not track it), and whether it
// lowered the lattice cost (the ring distance, or with edge weights the
// ring distance times weight).
struct SwapMove {
  std::uint32_t first;  // kMaxEdges fits, and the record stays as small as it was
  std::uint32_t second;
  bool reversed;
  bool first_reversed;
  bool fell;
  long long ring_change;
};

// A simple undirected graph under double-edge swaps: the edge list that the
// swaps draw from, each node's neighbours in a fixed run of slots (the
// degrees never change, so neither do the runs) for the connectivity search,
// and an EdgeSet for the O(1) test of whether a pair is an edge. Everything
// is O(n + m): no structure of n*n anything is built. Each edge knows the
// slot it takes in both its nodes' runs, so a swap rewrites four slots, two
// edge records and four pairs in the set, and nothing else.
//
// An edge record keeps its position in the list through every swap: the
// swap of records {a, b} and {c, d} leaves {a, d} in the first and {c, b} in
// the second. Whatever the caller keeps beside record k (a weight) therefore
// moves with the edge as Rubinov and Sporns' randmio_und moves the weights
// of a weighted matrix: {a, b} of weight w1 and {c, d} of weight w2 become
// {a, d} of weight w1 and {c, b} of weight w2.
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
  // The edges of the list, in its order. Throws std::invalid_argument for an
  // end outside 0..n-1, a loop or a pair listed twice.
  explicit SwapGraph(const EdgeList& graph);

  int size() const { return n_; }
  std::size_t edge_count() const { return edges_.size(); }

  // Nodes plus neighbour slots that one connectivity search visits.
  std::size_t search_size() const { return static_cast<std::size_t>(linked_nodes_) + neighbours_.size(); }

  // The nodes with at least one edge all lie in one component. Nodes without
  // an edge keep none under swaps and do not count.
  bool connected();

  // The ring the lattice rules measure distances on: node u sits at
  // position[u], a permutation of 0..n-1. A graph starts on the ring of its
  // labels (the identity). Sets ring_length() for the current edges.
  void place_on_ring(std::vector<int> position);

  // The summed ring distance of the edges, kept up to date by the lattice
  // rules (and by undo()).
  long long ring_length() const { return ring_length_; }

  // The lattice cost the rules compare: the ring distance of each edge, or,
  // once weights are given (edge k's at k, in the list's order, each moving
  // with its record), the ring distance times the weight, as Rubinov and
  // Sporns' latmio_und scores a weighted matrix. Empty: the ring distance.
  void weigh_ring(std::vector<double> weights);

  // The lattice cost of the edges as they are, summed over the records in
  // their order.
  double lattice_cost() const;

  // The swaps kept so far that lowered the lattice cost, less those taken
  // back: it rises exactly when the cost falls, which is what a descent's
  // settling watches, whether the cost is a whole number or not.
  long long falls() const { return falls_; }

  // One attempted swap: picks an edge {a, b} uniformly, a second edge
  // uniformly together with one of its two orientations, (c, d), and
  // proposes {a, d}, {c, b}. The swap is applied when it makes no loop and
  // no multi-edge and passes `rule`; then `move` says which edges changed.
  // Needs at least two edges.
  bool attempt(UniformDraws& draws, SwapRule rule, SwapMove& move);

  // One node's share of a sweep of the near neighbourhood: for each of b's
  // edges {a, b} in turn (by slot), every swap {a, b}, {c, d} -> {a, d},
  // {c, b} with c at one of the 2 * reach() places of the ring nearest b's
  // and {c, d} one of c's edges is tested, in that order, and the first that
  // lowers the lattice cost most is applied, or, when none lowers it, the
  // first that keeps it (see the .cpp), and appended to `applied` when
  // given; the sweep then goes on to b's next slot. Stops after `budget`
  // tested swaps; returns how many it tested. Draws nothing.
  // With `poll`, it is polled between edges, every few thousand tests, so
  // that a node of a huge degree with hubs beside it on the ring is
  // interrupted within the poll's interval too.
  long long sweep_node(int b, long long budget, std::vector<SwapMove>* applied,
                       InterruptPoll* poll = nullptr);

  // The ring places on either side of a node that the near proposals and
  // the sweeps reach.
  int reach() const { return reach_; }

  // Takes back a swap applied by attempt(), the last one not yet taken back,
  // records and orientations included, so that earlier swaps can be taken
  // back after it.
  void undo(const SwapMove& move);

  // Writes the graph: 1 at both entries of every edge, 0 at every other
  // off-diagonal entry, the diagonal untouched.
  void write(const MutableAdjacencyView& adjacency) const;

  // The graph as row bits: bits j of row i and i of row j set for every
  // edge {i, j}, no other bit set.
  RowBits row_bits() const;

  // Record k's ends, the lower first, into ends[2k] and ends[2k + 1].
  void write_ends(std::vector<int>& ends) const;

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

  // Lays out the neighbour runs and the edge set of the listed edges; false
  // when a pair is listed twice.
  bool lay_out();

  template <bool kRing>
  bool propose(UniformDraws& draws, SwapRule rule, SwapMove& move);
  bool propose_near_ring(UniformDraws& draws, SwapMove& move);
  template <class Score>
  long long sweep_slots(int b, long long budget, std::vector<SwapMove>* applied, InterruptPoll* poll);
  bool apply_if_kept(std::size_t first, bool first_reversed, std::size_t second, bool reversed, SwapRule rule,
                     SwapMove& move);
  int ring_distance(int i, int j) const;
  static void turn(Edge& e);
  // Turns {a, b}, {c, d} into {a, d}, {c, b}. Applied twice to the same two
  // records it gives them back, which is what undo() relies on.
  void exchange(Edge& first, Edge& second);

  int n_;
  std::vector<Edge> edges_;
  std::vector<int> neighbours_;
  std::vector<int> run_start_;  // n + 1 entries: node u's slots run from run_start_[u]
  EdgeSet pairs_;
  int linked_nodes_ = 0;
  std::vector<unsigned char> reached_;
  std::vector<int> queue_;
  std::vector<int> position_;
  std::vector<int> at_position_;  // the inverse of position_: the node at each place of the ring
  std::vector<int> slot_edge_;    // the record whose end neighbours_[s] is the other end of
  std::vector<int> slot_place_;   // the ring place of neighbours_[s], which the sweeps read in runs
  std::vector<double> weights_;
  int reach_ = 1;
  bool near_next_ = false;
  long long ring_length_ = 0;
  long long falls_ = 0;
};

// `swaps` attempted swaps under `rule` on a graph already read, with the
// counts the typed API hands back (see rewire_preserving_degrees). The
// row-bit forms of the API and the matrix forms that the tests keep as
// their oracle both run this one loop, so they make the same swaps. With
// `settling`, a lattice rule's run also stops once the ring length has
// settled.
SwapCounts run_swaps(SwapGraph& graph, long long swaps, bool keep_connected, SwapRule rule,
                     UniformDraws& draws, Settling* settling = nullptr);

// The converging latticization of a graph already read (see
// latticize_preserving_degrees with a LatticeEffort): the one loop that the
// row-bit and edge-list forms and the tests' matrix form all run.
LatticeCounts descend_to_ring(SwapGraph& graph, const LatticeEffort& effort, bool keep_connected,
                              UniformDraws& draws);

}  // namespace tessaline
