#pragma once

#include <cstdint>

#include "core/matrix_view.h"
#include "core/row_bits.h"

namespace tessaline {

// The edges of a graph under construction as row bits kept symmetric: one
// bit per ordered pair, tested in O(1) from a table of n*n/8 bytes (a
// thirty-second of the int matrix, so far more of it stays in cache).
class PairBits {
 public:
  explicit PairBits(int n) : rows_(RowBits::all_clear(n)) {}

  bool has(int a, int b) const { return bit_is_set(rows_.row(a), b); }

  void set(int a, int b) {
    set_bit(rows_.row(a), b);
    set_bit(rows_.row(b), a);
  }

  void clear(int a, int b) {
    rows_.row(a)[b >> 6] &= ~(std::uint64_t{1} << (b & 63));
    rows_.row(b)[a >> 6] &= ~(std::uint64_t{1} << (a & 63));
  }

  // Writes every off-diagonal entry: `present` where the pair is set,
  // `absent` where it is not. The diagonal is neither read nor written.
  void write(const MutableAdjacencyView& adjacency, int present, int absent) const;

 private:
  RowBits rows_;
};

}  // namespace tessaline
