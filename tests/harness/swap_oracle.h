#pragma once

#include "core/matrix_view.h"
#include "rewiring/rewiring.h"

// The degree-preserving swaps on an adjacency matrix: the graph is read
// from the upper triangle ({i, j}, i < j, is an edge when entry (i, j) is
// 1; the matrix must be symmetric with 0 or 1 off the diagonal), swapped by
// the library's one loop, and written back once, every off-diagonal entry,
// the diagonal kept. The matrix is what the tests can inspect entry by
// entry, and the edges are listed in the order a pass down the columns
// meets them, as from row bits, so for the same draws these make the swaps
// that the library's row-bit forms make: the oracle those are held to.
namespace harness {

tessaline::SwapCounts rewire_preserving_degrees(const tessaline::MutableAdjacencyView& adjacency,
                                                long long swaps, bool keep_connected,
                                                tessaline::UniformDraws& draws);
tessaline::SwapCounts latticize_preserving_degrees(const tessaline::MutableAdjacencyView& adjacency,
                                                   long long swaps, bool keep_connected,
                                                   tessaline::UniformDraws& draws);
tessaline::LatticeCounts latticize_preserving_degrees(const tessaline::MutableAdjacencyView& adjacency,
                                                      const tessaline::LatticeEffort& effort,
                                                      bool keep_connected, tessaline::UniformDraws& draws);

}  // namespace harness
