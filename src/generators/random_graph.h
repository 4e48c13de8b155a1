#pragma once

#include <cstdint>

#include "generators/clear_off_diagonal.h"
#include "generators/draw_source.h"
#include "generators/pair_count.h"
#include "interface/views.h"

namespace tessaline {

// Drawn indices are 16-bit, so no larger graph can be drawn.
constexpr int MAX_RANDOM_NODES = 32767;

// Node index of one draw: the quotient by 32767.0 is rounded before the
// product with n, then truncated to 32 bits and narrowed to 16. The order
// matters: for n = 151 the draw 3255 gives 14, where r * n / 32767.0 gives 15.
// The draw MAX_DRAW gives n, one past the last node.
inline int draw_to_index(int draw, int n) {
  const double scaled = static_cast<double>(draw) / 32767.0 * static_cast<double>(n);
  return static_cast<std::int16_t>(static_cast<std::int32_t>(scaled));
}

// Rejection over the matrix itself: each attempt takes two draws, row first,
// and is discarded when the nodes are equal, when either lies past the last
// node, or when the pair is already an edge. Expects a cleared matrix of
// 2..MAX_RANDOM_NODES nodes. A request of more pairs than there are, which
// the rejection loop could never meet, is met by the complete graph at once,
// without a draw.
template <class Draw>
void place_random_edges(const MutableMatrixView<int>& adjacency, int m, Draw& draw) {
  const int n = adjacency.size();
  if (m > pair_count(n)) {
    fill_off_diagonal(adjacency, 1);
    return;
  }
  int placed = 0;
  while (placed < m) {
    const int a = draw_to_index(draw(), n);
    const int b = draw_to_index(draw(), n);
    if (a == b || a >= n || b >= n) continue;
    int& entry = adjacency.at(a, b);
    if (entry != 0) continue;
    entry = 1;
    adjacency.at(b, a) = 1;
    ++placed;
  }
}

}  // namespace tessaline
