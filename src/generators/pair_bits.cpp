#include "generators/pair_bits.h"

#include <algorithm>

namespace tessaline {

// Each column is filled with `absent` at memory speed, and `present` is then
// written at the set bits only, found a word at a time. Whatever the table
// holds, at most half of the pairs are set in the uses here (a sparse graph,
// or the empty pairs of a dense one), so the scattered writes stay few.
void PairBits::write(const MutableAdjacencyView& adjacency, int present, int absent) const {
  for (int col = 0; col < n_; ++col) {
    int* column = adjacency.column(col);
    std::fill(column, column + col, absent);
    std::fill(column + col + 1, column + n_, absent);
    const std::uint64_t* row = &bits_[word(col, 0)];
    for (std::size_t w = 0; w < words_; ++w) {
      for (std::uint64_t bits = row[w]; bits != 0; bits &= bits - 1)
        column[w * 64 + static_cast<std::size_t>(__builtin_ctzll(bits))] = present;
    }
  }
}

RowBits PairBits::row_bits() const {
  RowBits rows = RowBits::all_clear(n_);
  for (int r = 0; r < n_; ++r) std::copy_n(&bits_[word(r, 0)], words_, rows.row(r));
  return rows;
}

}  // namespace tessaline
