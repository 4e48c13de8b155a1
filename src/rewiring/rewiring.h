#pragma once

#include <cstdint>

#include "core/host.h"
#include "core/matrix_view.h"
#include "core/row_bits.h"

namespace tessaline {

// Typed API of the random graphs that the small-world references rest on:
// the uniform G(n, m) and the degree-preserving double-edge swaps (the
// random walk and the latticization), with or without keeping the graph
// connected.

// Uniform draws for the generators that need the full range of an index:
// below(bound) is uniform in 0..bound-1 for 1 <= bound <= 2^31. In the R
// package the draws come from R's generator (R_unif_index), so set.seed()
// decides the graph; tests use a seeded engine.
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

// Latticization: the same swaps, accepted only when they also move the
// edges closer to the diagonal of the ring ordering of the nodes 0..n-1
// (the summed ring distance of the two edges falls), so clustering rises and
// degrees are kept.
SwapCounts latticize_preserving_degrees(RowBits& graph, long long swaps, bool keep_connected,
                                        UniformDraws& draws);

}  // namespace tessaline
