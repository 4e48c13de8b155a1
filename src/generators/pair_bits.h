#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "core/matrix_view.h"
#include "core/row_bits.h"

namespace tessaline {

// One bit per ordered pair of nodes, kept symmetric: the edges of a graph
// under construction, tested in O(1) from a table of n*n/8 bytes (a
// thirty-second of the int matrix, so far more of it stays in cache).
// Row r is a run of whole words, so the matrix is written column by column
// from the rows (the table is symmetric, so row c holds column c).
class PairBits {
 public:
  explicit PairBits(int n)
      : n_(n), words_((static_cast<std::size_t>(n) + 63) / 64), bits_(static_cast<std::size_t>(n) * words_) {}

  bool has(int a, int b) const { return (bits_[word(a, b)] >> (b & 63)) & 1; }

  void set(int a, int b) {
    bits_[word(a, b)] |= bit(b);
    bits_[word(b, a)] |= bit(a);
  }

  void clear(int a, int b) {
    bits_[word(a, b)] &= ~bit(b);
    bits_[word(b, a)] &= ~bit(a);
  }

  // Writes every off-diagonal entry: `present` where the pair is set,
  // `absent` where it is not. The diagonal is neither read nor written.
  void write(const MutableAdjacencyView& adjacency, int present, int absent) const;

  // The table as row bits: both keep row r as words_for(n) whole words, bit
  // k of word k / 64 for pair (r, k), so the words are copied as they are.
  RowBits row_bits() const;

  // Calls visit(i, j) for every set pair i < j, by ascending j and then
  // ascending i: the order in which a pass down the columns of the upper
  // triangle of the matrix meets them (row j holds column j).
  template <class Visit>
  void for_each_upper_pair(Visit&& visit) const {
    for (int j = 1; j < n_; ++j) {
      const std::uint64_t* row = &bits_[word(j, 0)];
      const int full = j >> 6;
      for (int w = 0; w <= full; ++w) {
        std::uint64_t bits = row[w];
        if (w == full) bits &= (std::uint64_t{1} << (j & 63)) - 1;
        for (; bits != 0; bits &= bits - 1) visit(w * 64 + __builtin_ctzll(bits), j);
      }
    }
  }

 private:
  static std::uint64_t bit(int col) { return std::uint64_t{1} << (col & 63); }
  std::size_t word(int row, int col) const {
    return static_cast<std::size_t>(row) * words_ + (static_cast<std::size_t>(col) >> 6);
  }

  int n_;
  std::size_t words_;
  std::vector<std::uint64_t> bits_;
};

}  // namespace tessaline
