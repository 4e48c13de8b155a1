#pragma once

#include <cstdint>
#include <vector>

#include "core/host.h"
#include "core/matrix_view.h"
#include "core/row_bits.h"

namespace tessaline {

// Typed API of the graph generators. Every generator writes an undirected
// graph into the matrix: symmetric, 0 or 1 off the diagonal, the diagonal
// left exactly as the caller left it. n = adjacency.size() >= 2 unless said
// otherwise. A generator that needs scratch memory allocates it before it
// writes the matrix, so a failed allocation (std::bad_alloc) leaves the
// matrix as it was.

// Number of unordered pairs of distinct nodes, n(n-1)/2, formed in 64 bits:
// for n near the limit of the matrix positions the product passes 2^31.
constexpr long long pair_count(int n) { return n < 2 ? 0 : static_cast<long long>(n) * (n - 1) / 2; }

// Sets every off-diagonal entry to 0 (any n).
void clear_off_diagonal(const MutableAdjacencyView& adjacency);

// Sets every off-diagonal entry to 1 (any n).
void complete_graph(const MutableAdjacencyView& adjacency);

// Sets every off-diagonal entry (i, k) to present where bit k of row i of
// edges is set and to absent elsewhere, column by column, each column
// written once while it is in cache; edges has the matrix's n and holds each
// pair both ways round.
void write_edges(const MutableAdjacencyView& adjacency, const RowBits& edges, int present = 1,
                 int absent = 0);

// The ring lattice of m edges, on a cleared matrix: node k mod n joined to
// the node s places on, the offset s growing by one each time the pair at
// hand is already placed. m <= 0 places no edge; m above n(n-1)/2 gives the
// complete graph.
void ring_lattice(const MutableAdjacencyView& adjacency, int m);

// Every draw of the random graph lies in 0..kMaxDraw, the range of C's
// rand(); the scaling of a draw to a node index divides by exactly this value.
constexpr int kMaxDraw = 32767;

// Drawn node indices are 16-bit, so no larger graph can be drawn.
constexpr int kMaxRandomNodes = 32767;

// A source of draws in 0..kMaxDraw, one call per draw.
class FifteenBitDraws {
 public:
  virtual ~FifteenBitDraws() = default;
  virtual int operator()() = 0;
};

// The draws of one Rrandsim call, from the host's hooks (core/host.h): in
// the CMake module the top 15 bits of C's rand(), which the library never
// seeds, so the draws continue the host's sequence; in the R package R's
// generator, so that set.seed() decides the graph. It is an object, made
// once per call just before the first draw, so that it holds the host
// generator's state from construction to destruction, as R requires around
// any use of unif_rand().
class DrawSource final : public FifteenBitDraws {
 public:
  DrawSource();
  ~DrawSource() override;
  DrawSource(const DrawSource&) = delete;
  DrawSource& operator=(const DrawSource&) = delete;
  int operator()() override;
};

// A random graph of exactly m edges by rejection, for 2 <= n <=
// kMaxRandomNodes and 1 <= m <= n(n-1)/2. Each attempt takes two draws, row
// first, scales each to a node index (draw / 32767.0 * n, truncated to 32
// bits and narrowed to 16; the draw kMaxDraw gives n, one past the last
// node) and discards the pair when the nodes are equal, either lies past the
// last node, or the pair is already an edge. The pairs placed are kept as
// bits until the last one, so the matrix is written once, at the end, and a
// failed allocation comes before the first draw.
void random_graph(const MutableAdjacencyView& adjacency, int m, FifteenBitDraws& draws);

// Uniform draws for the generators that need the full range of an index:
// below(bound) is uniform in 0..bound-1 for 1 <= bound <= 2^31. Tests use a
// seeded engine.
class UniformDraws {
 public:
  virtual ~UniformDraws() = default;
  virtual std::int64_t below(std::int64_t bound) = 0;
};

// Uniform draws from the host's generator (in the R package R's, so that
// set.seed() decides the graph), drawn the way method says (see
// HostHooks::uniform_below; 0 is the host's plain draws). The caller holds
// the host's generator, between take_generator and hand_back_generator, for
// as long as the draws are used. Without a host generator (the CMake
// module) every draw throws.
class HostUniformDraws final : public UniformDraws {
 public:
  explicit HostUniformDraws(int method = 0) : method_(method) {}
  std::int64_t below(std::int64_t bound) override { return host_hooks().uniform_below(method_, bound); }

 private:
  int method_;
};

// A uniform random graph of exactly m edges (0 <= m <= n(n-1)/2): every pair
// of distinct nodes equally likely at every step, at any n.
void uniform_random_graph(const MutableAdjacencyView& adjacency, long long m, UniformDraws& draws);

// Attempted and accepted double-edge swaps of one rewiring run.
struct SwapCounts {
  long long attempted = 0;
  long long accepted = 0;
};

// A graph on n nodes by its edges: edge k is {ends[2k], ends[2k + 1]},
// listed once, with two distinct ends in 0..n-1. `weights`, when not empty,
// holds edge k's weight at k; the swaps never read it.
struct EdgeList {
  int n = 0;
  std::vector<int> ends;
  std::vector<double> weights;
};

// Degree-preserving rewiring: `swaps` attempted double-edge swaps
// {a, b}, {c, d} -> {a, d}, {c, b}, each accepted only when it keeps the
// graph simple (no loop, no multi-edge), so every node keeps its exact
// degree. With keep_connected, the graph (which must then be connected) is
// connected after every accepted window of swaps. The matrix must be
// symmetric with 0 or 1 off the diagonal; the diagonal is ignored and kept.
// (The upper triangle is what is read: {i, j}, i < j, is an edge when entry
// (i, j) is 1.) Connected means that the nodes with an edge form one
// component; nodes without one keep none. A graph that is not connected in
// that sense is left as it is by keep_connected: no swap is attempted and
// both counts are 0. With fewer than two edges every attempt fails at once.
SwapCounts rewire_preserving_degrees(const MutableAdjacencyView& adjacency, long long swaps,
                                     bool keep_connected, UniformDraws& draws);

// Latticization by a fixed number of attempts on the ring of the labels
// 0..n-1: the same swaps, accepted only when they also move the edges
// strictly closer to the diagonal of the ring ordering (the summed ring
// distance of the two edges falls), so clustering rises and degrees are
// kept. The converging form below is the one a lattice reference needs.
SwapCounts latticize_preserving_degrees(const MutableAdjacencyView& adjacency, long long swaps,
                                        bool keep_connected, UniformDraws& draws);

// Both on a graph kept as row bits instead of a matrix: {i, j}, i < j, is
// an edge when bit j of row i is set, and the graph left in `graph` is the
// one the matrix form writes for the same graph and the same draws (the
// edges are listed in the same order, so the same swaps are made), with its
// bits set both ways round and no bit on the diagonal. A graph of n < 2
// nodes is left as it is. No n*n matrix is read or written: a reference
// graph can be built and measured from its edges alone.
SwapCounts rewire_preserving_degrees(RowBits& graph, long long swaps, bool keep_connected,
                                     UniformDraws& draws);
SwapCounts latticize_preserving_degrees(RowBits& graph, long long swaps, bool keep_connected,
                                        UniformDraws& draws);

// Both on an edge list, in O(n + m) memory whatever n is: the swaps draw
// edge k of the list as the k-th edge, so a list in the order of the pass
// down the columns of the upper triangle (by j, then by i) gets the swaps
// the matrix form makes for the same graph and the same draws. Edge k of
// the result is what the swaps made of edge k: {a, b} and {c, d} swapped
// become {a, d} in a's place and {c, b} in c's, so weights[k] moves with the
// edge as in Rubinov and Sporns' randmio_und and latmio_und on a weighted
// matrix, and the result holds the same multiset of weights. Each result
// edge has its lower end first. Throws std::invalid_argument for a list
// that is not of a simple graph (and changes nothing then).
SwapCounts rewire_preserving_degrees(EdgeList& graph, long long swaps, bool keep_connected,
                                     UniformDraws& draws);

// The ring a latticization pulls the edges toward: a fresh uniform
// permutation of the nodes from the draws for every graph, as Rubinov and
// Sporns' latmio_und does, so that the result does not depend on how the
// nodes happen to be labelled; or the order of the labels 0..n-1, for nodes
// laid out on purpose.
enum class RingOrder { kRandom, kGiven };

// How long a latticization runs: at most `tries` attempted swaps, and, when
// patience > 0, no longer than until `patience` attempts in a row have not
// lowered the summed ring distance of the edges (with keep_connected, the
// test is made at the end of each window of swaps, so the run may go on to
// the end of the window in which the patience ran out).
struct LatticeEffort {
  long long tries = 0;
  long long patience = 0;
  RingOrder order = RingOrder::kRandom;
};

// The default effort for a graph of m edges: patience kLatticePatience * m,
// tries kLatticeTries * m.
constexpr long long kLatticePatience = 10;
constexpr long long kLatticeTries = 5000;
LatticeEffort converging_lattice_effort(long long edges, RingOrder order = RingOrder::kRandom);

// A latticization's attempts and accepted swaps, whether it stopped because
// its patience ran out (converged) rather than at its tries, and the summed
// ring distance of the edges it ended with, on the ring it used.
struct LatticeCounts {
  long long attempted = 0;
  long long accepted = 0;
  bool converged = false;
  long long ring_length = 0;
};

// Sporns and Zwi's latticization: the swaps of rewire_preserving_degrees,
// each kept only when the new edges' summed ring distance is at most the old
// edges' (ties kept, as latmio_und keeps them), on the ring `effort.order`
// says, for as long as `effort` says. The ring order, when random, takes
// n - 1 draws before the first swap. A graph of n < 2 nodes or fewer than
// two edges, or tries <= 0, is left as it is with nothing drawn and
// converged false; with keep_connected and a disconnected graph, too.
LatticeCounts latticize_preserving_degrees(RowBits& graph, const LatticeEffort& effort, bool keep_connected,
                                           UniformDraws& draws);
LatticeCounts latticize_preserving_degrees(EdgeList& graph, const LatticeEffort& effort, bool keep_connected,
                                           UniformDraws& draws);

}  // namespace tessaline
