#pragma once

#include <algorithm>
#include <cstdint>
#include <vector>

#include "generators/clear_off_diagonal.h"
#include "generators/draw_source.h"
#include "generators/pair_count.h"
#include "interface/row_bits.h"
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

// The rejection loop: each attempt takes two draws, row first, and is
// discarded when the nodes are equal or either lies past the last node; the
// pair is then offered to try_place, which places it unless it is already an
// edge and tells which.
template <class Draw, class TryPlace>
void draw_pairs(int n, int m, Draw& draw, TryPlace&& try_place) {
  int placed = 0;
  while (placed < m) {
    const int a = draw_to_index(draw(), n);
    const int b = draw_to_index(draw(), n);
    if (a == b || a >= n || b >= n) continue;
    if (try_place(a, b)) ++placed;
  }
}

// Rejection over the matrix itself. Expects a cleared matrix of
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
  draw_pairs(n, m, draw, [&](int a, int b) {
    int& entry = adjacency.at(a, b);
    if (entry != 0) return false;
    entry = 1;
    adjacency.at(b, a) = 1;
    return true;
  });
}

// The pairs placed so far, as one bit per ordered pair, set both ways round
// (about n*n/8 bytes). Once the matrix is cleared an off-diagonal entry is
// nonzero exactly when its pair was placed, so these bits answer the
// placement's read of entry (a, b) as the matrix would, from a table a
// sixteenth of its size that stays in cache.
class PlacedPairs {
 public:
  explicit PlacedPairs(int n)
      : n_(n), words_((n + 63) / 64), bits_(static_cast<std::size_t>(n) * static_cast<std::size_t>(words_)) {}

  bool try_place(int a, int b) {
    std::uint64_t& word = bits_[index(a, b)];
    const std::uint64_t bit = std::uint64_t{1} << (b & 63);
    if (word & bit) return false;
    word |= bit;
    bits_[index(b, a)] |= std::uint64_t{1} << (a & 63);
    return true;
  }

  // Clears every off-diagonal entry and writes 1 for every placed pair,
  // column by column, so each column is written while it is in cache. The
  // matrix ends as clearing and then placing would leave it.
  void write(const MutableMatrixView<int>& adjacency) const {
    for (int col = 0; col < n_; ++col) {
      int* column = &adjacency.at(0, col);
      std::fill(column, column + col, 0);
      std::fill(column + col + 1, column + n_, 0);
      const std::uint64_t* row = &bits_[index(col, 0)];
      for_each_set_bit(row, words_, [column](int k) { column[k] = 1; });
    }
  }

 private:
  std::size_t index(int row, int col) const {
    return static_cast<std::size_t>(row) * static_cast<std::size_t>(words_) +
           static_cast<std::size_t>(col >> 6);
  }

  int n_;
  int words_;
  std::vector<std::uint64_t> bits_;
};

// The same draws and the same graph as clearing the matrix and then
// place_random_edges, for 1 <= m <= n(n-1)/2, with the placement's reads
// answered by PlacedPairs and the matrix written once at the end. The bits
// are had before the first draw, so a caller that falls back on
// std::bad_alloc never draws twice.
template <class Draw>
void place_random_edges_in_bits(const MutableMatrixView<int>& adjacency, int m, Draw& draw) {
  PlacedPairs placed(adjacency.size());
  draw_pairs(adjacency.size(), m, draw, [&](int a, int b) { return placed.try_place(a, b); });
  placed.write(adjacency);
}

}  // namespace tessaline
