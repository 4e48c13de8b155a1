#pragma once

#include "core/matrix_view.h"
#include "core/row_bits.h"

namespace tessaline {

// The writers of a whole adjacency matrix, shared by every family that hands
// back a graph as a matrix. Each writes every off-diagonal entry and leaves
// the diagonal exactly as the caller left it.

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

}  // namespace tessaline
