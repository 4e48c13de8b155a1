#pragma once

#include <cstdint>
#include <vector>

#include "core/host.h"
#include "core/matrix_view.h"
#include "core/off_diagonal.h"

namespace tessaline {

// Typed API of the graph generators (the matrix writers they share with
// the other families are in core/off_diagonal.h). Every generator writes an undirected
// graph into the matrix: symmetric, 0 or 1 off the diagonal, the diagonal
// left exactly as the caller left it. n = adjacency.size() >= 2 unless said
// otherwise. A generator that needs scratch memory allocates it before it
// writes the matrix, so a failed allocation (std::bad_alloc) leaves the
// matrix as it was.

// The ring lattice of m edges, on a cleared matrix: node k mod n joined to
// the node s places on, the offset s growing by one each time the pair at
// hand is already placed. m <= 0 places no edge; m above n(n-1)/2 gives the
// complete graph.
void ring_lattice(const MutableAdjacencyView& adjacency, int m);

// The edges ring_lattice places on n nodes for m edges, in its order, as
// 0-based ends, two per edge ({ends[2e], ends[2e+1]}), in O(n + m) memory
// with no matrix: for every n >= 0 the graph of the matrix form (n < 2: no
// edge).
std::vector<int> ring_lattice_ends(int n, long long m);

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
// any use of unif_rand(). The hook is read once, when the source is made
// (the table is fixed before any call), and a draw is one direct call
// through it: random_graph's overload for this class below takes its draws
// without a virtual call, one per draw being most of what a sparse graph
// costs beyond writing the matrix.
class DrawSource final : public FifteenBitDraws {
 public:
  DrawSource();
  ~DrawSource() override;
  DrawSource(const DrawSource&) = delete;
  DrawSource& operator=(const DrawSource&) = delete;
  int operator()() override { return draw_(); }

 private:
  int (*draw_)();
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
// The same graph from the same draws, the host's taken inline.
void random_graph(const MutableAdjacencyView& adjacency, int m, DrawSource& draws);

}  // namespace tessaline
