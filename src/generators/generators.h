#pragma once

#include <cstdint>

#include "core/matrix_view.h"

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

// The ring lattice of m edges: node k mod n joined to the node s places on,
// the offset s growing by one each time the pair at hand is already placed.
// m <= 0 places the one edge {0, 1}; m above n(n-1)/2 gives the complete graph.
void ring_lattice(const MutableAdjacencyView& adjacency, int m);

// Uniform draws for the generators that need the full range of an index:
// below(bound) is uniform in 0..bound-1 for 1 <= bound <= 2^31. In the R
// package the draws come from R's generator (R_unif_index), so set.seed()
// decides the graph; tests use a seeded engine.
class UniformDraws {
 public:
  virtual ~UniformDraws() = default;
  virtual std::int64_t below(std::int64_t bound) = 0;
};

// A uniform random graph of exactly m edges (0 <= m <= n(n-1)/2): every pair
// of distinct nodes equally likely at every step, at any n.
void uniform_random_graph(const MutableAdjacencyView& adjacency, long long m, UniformDraws& draws);

// Attempted and accepted double-edge swaps of one rewiring run.
struct SwapCounts {
  long long attempted = 0;
  long long accepted = 0;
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
SwapCounts rewire_preserving_degrees(const MutableAdjacencyView& adjacency, long long swaps, bool keep_connected,
                                     UniformDraws& draws);

// Latticization: the same swaps, accepted only when they also move the
// edges closer to the diagonal of the ring ordering of the nodes 0..n-1
// (the summed ring distance of the two edges falls), so clustering rises and
// degrees are kept.
SwapCounts latticize_preserving_degrees(const MutableAdjacencyView& adjacency, long long swaps,
                                        bool keep_connected, UniformDraws& draws);

}  // namespace tessaline
