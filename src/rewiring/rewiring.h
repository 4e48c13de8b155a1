#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "core/host.h"
#include "core/matrix_view.h"
#include "core/row_bits.h"

namespace tessaline {

// Typed API of the random graphs that the small-world references rest on:
// the uniform G(n, m) and the degree-preserving double-edge swaps (the
// random walk and the latticization), with or without keeping the graph
// connected.

// Uniform draws for the generators that need the full range of an index:
// below(bound) is uniform in 0..bound-1 for 1 <= bound <= 2^31. The
// small-world references draw from the library's own streams (StreamDraws
// below), one per graph, so that they can be drawn on any thread; the
// generators a user calls one at a time draw from the host's (in the R
// package R's generator, so set.seed() decides the graph); tests use a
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

// ---- streams of draws derived in the library ----

// Salmon, Moraes, Dror and Shaw's Philox4x32-10 ("Parallel random numbers:
// as easy as 1, 2, 3", SC 2011): ten rounds of a keyed bijection of a
// 128-bit counter, so for one key every counter gives its own 128 bits,
// and any block of a stream is had without the blocks before it.
using PhiloxKey = std::array<std::uint32_t, 2>;
using PhiloxBlock = std::array<std::uint32_t, 4>;
PhiloxBlock philox4x32(PhiloxBlock counter, PhiloxKey key);

// The key of a call's streams, folded from its seed words (in the package
// the six words of the L'Ecuyer-CMRG state that set.seed(k) gives):
// every four words in turn, the last group padded with their count, go
// through Philox under the key so far, whose first two output words become
// the next key. Any change of a word changes the key but for a chance of
// 2^-64.
PhiloxKey stream_key(const std::uint32_t* words, std::size_t count);

// The place of one stream among a call's: network i (0-based, in a list of
// networks), its reference r (0-based) and the model drawn (0 the random
// model, 1 the lattice). Each place is a distinct counter prefix, so no two
// places ever share a block.
struct StreamPlace {
  std::uint32_t network = 0;
  std::uint32_t reference = 0;
  std::uint32_t model = 0;  // below kStreamModels
};
constexpr std::uint32_t kStreamModels = 16;

// The draws of one place: Philox blocks under the call's key at the
// counters (block low 32 bits, block high 28 bits | model << 28, reference,
// network), block 0, 1, 2, ... in turn, each word used once, in order.
// below(bound) is exactly uniform (see the .cpp). The draws of a place are a
// function of (key, place) alone: whichever thread takes them, in whatever
// call or chunk, gets the same sequence. Not shared between threads: one per
// graph being drawn.
class StreamDraws final : public UniformDraws {
 public:
  StreamDraws(PhiloxKey key, StreamPlace place);
  std::int64_t below(std::int64_t bound) override;
  // The next 32-bit word of the stream.
  std::uint32_t next_word();

 private:
  PhiloxKey key_;
  PhiloxBlock counter_;
  PhiloxBlock block_{};
  int used_ = 4;
};

// A uniform random graph of exactly m edges (0 <= m <= n(n-1)/2): every pair
// of distinct nodes equally likely at every step, at any n. Every
// off-diagonal entry is written, the diagonal is left as it is.
void uniform_random_graph(const MutableAdjacencyView& adjacency, long long m, UniformDraws& draws);

// Attempted and accepted double-edge swaps of one rewiring run.
struct SwapCounts {
  long long attempted = 0;
  long long accepted = 0;
};

// Degree-preserving rewiring on a graph kept as row bits: {i, j}, i < j, is
// an edge when bit j of row i is set (the lower bits are not read). `swaps`
// attempted double-edge swaps {a, b}, {c, d} -> {a, d}, {c, b}, each
// accepted only when it keeps the graph simple (no loop, no multi-edge), so
// every node keeps its exact degree. With keep_connected, the graph (which
// must then be connected) is connected after every accepted window of
// swaps. Connected means that the nodes with an edge form one component;
// nodes without one keep none. A graph that is not connected in that sense
// is left as it is by keep_connected: no swap is attempted and both counts
// are 0. With fewer than two edges every attempt fails at once. The graph
// left in `graph` has its bits set both ways round and none on the
// diagonal; a graph of n < 2 nodes is left as it is. No n*n matrix is read
// or written: a reference graph is built and measured from its edges alone.
SwapCounts rewire_preserving_degrees(RowBits& graph, long long swaps, bool keep_connected,
                                     UniformDraws& draws);

// Latticization by a fixed number of attempts on the ring of the labels
// 0..n-1: the same swaps, accepted only when they also move the edges
// strictly closer to the diagonal of the ring ordering (the summed ring
// distance of the two edges falls), so clustering rises and degrees are
// kept. The converging form below is the one a lattice reference needs.
SwapCounts latticize_preserving_degrees(RowBits& graph, long long swaps, bool keep_connected,
                                        UniformDraws& draws);

// A graph on n nodes by its edges: edge k is {ends[2k], ends[2k + 1]},
// listed once, with two distinct ends in 0..n-1. `weights`, when not empty,
// holds edge k's weight at k; the swaps never read it.
struct EdgeList {
  int n = 0;
  std::vector<int> ends;
  std::vector<double> weights;
};

// The uniform graph of uniform_random_graph, for the same draws the same
// graph, as an edge list (lower end first, no weights) in O(n + m) memory:
// the draws are tested against an edge set (see EdgeSet) rather than a
// table of n*n bits.
EdgeList uniform_random_edges(int n, long long m, UniformDraws& draws);

// Rewiring on an edge list, in O(n + m) memory whatever n is: the swaps draw
// edge k of the list as the k-th edge, so a list in the order of the pass
// down the columns of the upper triangle (by j, then by i) gets the swaps
// the row-bits form makes for the same graph and the same draws. Edge k of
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

// How long a latticization runs (see descend_to_ring): at most `tries`
// attempted swaps, and, when patience > 0, until a whole sweep of the near
// neighbourhood has lowered the lattice cost by at most kLatticeSettling of
// it and a window of `patience` random attempts after it has too.
// `weights`, when not empty, holds edge k's weight at k (in the order the swaps list the edges, see
// SwapGraph), and the cost is the summed ring distance times weight, as
// Rubinov and Sporns' latmio_und scores a weighted matrix; empty, it is the
// summed ring distance.
struct LatticeEffort {
  LatticeEffort() = default;
  LatticeEffort(long long tries_, long long patience_, RingOrder order_ = RingOrder::kRandom)
      : tries(tries_), patience(patience_), order(order_) {}

  long long tries = 0;
  long long patience = 0;
  RingOrder order = RingOrder::kRandom;
  std::vector<double> weights;
};

// The default effort for a graph of m edges: kLatticeWarmup * m random
// tries, then sweeps of the near neighbourhood until one whole sweep lowers
// the cost by at most kLatticeSettling of it, then a window of
// kLatticePatience * m random tries that must lower it by no more (else the
// run goes back to the sweeps), at most kLatticeTries * m tries in all,
// every swap a sweep tests counted as a try. On a graph of fewer than
// 1 / kLatticeSettling units of cost (a few hundred edges) settled means
// that the turn lowered the cost not at all; on larger ones a sweep always
// finds some fall somewhere, and a fixed fraction of the cost is what stays
// the same measure of what is left at every size. A run stopped by the cap
// is not converged. The figures behind the constants are in
// bench/README_lattice.md.
constexpr long long kLatticeWarmup = 200;
constexpr long long kLatticePatience = 30;
constexpr long long kLatticeTries = 20000;
constexpr double kLatticeSettling = 1e-3;
LatticeEffort converging_lattice_effort(long long edges, RingOrder order = RingOrder::kRandom);

// A latticization's attempts and accepted swaps, whether it stopped because
// its last sweep and window passed settled (converged) rather than at
// its tries, and the summed ring distance of the edges it ended with, on the
// ring it used.
struct LatticeCounts {
  long long attempted = 0;
  long long accepted = 0;
  bool converged = false;
  long long ring_length = 0;
};

// Sporns and Zwi's latticization: the swaps of rewire_preserving_degrees,
// each kept only when the new edges' lattice cost (their summed ring
// distance, or with effort.weights ring distance times weight) is at most
// the old edges' (ties kept, as latmio_und keeps them), on the ring
// `effort.order` says, for as long as `effort` says: random proposals, of
// which every other is drawn near the ring rather than uniformly (see
// SwapGraph::attempt), and sweeps that test every swap of that near
// neighbourhood in turn (see descend_to_ring). The ring order, when random, takes
// n - 1 draws before the first swap. A graph of n < 2 nodes or fewer than
// two edges, or tries <= 0, is left as it is with nothing drawn and
// converged false; with keep_connected and a disconnected graph, too.
LatticeCounts latticize_preserving_degrees(RowBits& graph, const LatticeEffort& effort, bool keep_connected,
                                           UniformDraws& draws);
LatticeCounts latticize_preserving_degrees(EdgeList& graph, const LatticeEffort& effort, bool keep_connected,
                                           UniformDraws& draws);

}  // namespace tessaline
