#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>

#include "core/matrix_view.h"
#include "core/parallel.h"

namespace tessaline {

// Number of 64-bit words that hold one bit per node.
inline int words_for(int n) { return (n + 63) / 64; }

inline bool bit_is_set(const std::uint64_t* words, int k) { return (words[k >> 6] >> (k & 63)) & 1u; }

inline void set_bit(std::uint64_t* words, int k) { words[k >> 6] |= std::uint64_t{1} << (k & 63); }

// Number of bits set in count words.
inline std::size_t set_bit_count(const std::uint64_t* words, int count) {
  std::size_t set = 0;
  for (int w = 0; w < count; ++w) set += static_cast<std::size_t>(__builtin_popcountll(words[w]));
  return set;
}

// Calls visit(k) for every bit k set in count words, in ascending order.
template <class Visit>
inline void for_each_set_bit(const std::uint64_t* words, int count, Visit&& visit) {
  for (int w = 0; w < count; ++w)
    for (std::uint64_t bits = words[w]; bits != 0; bits &= bits - 1) visit(w * 64 + __builtin_ctzll(bits));
}

// An n-by-n matrix of bits kept by rows, words_for(n) words per row.
//
// Built from an adjacency matrix, bit k of row i is set exactly when entry
// (i, k) equals 1. Rows are what the searches follow, but the matrix is
// stored by columns, so reading a row of it strides through memory; one
// sequential pass here makes every later row read a few contiguous words.
// Built empty, it is a table of pairs that a caller sets bit by bit.
// About n*n/8 bytes either way; the allocation may throw std::bad_alloc.
// The pass over a large matrix may be shared out over up to `threads`
// threads by blocks of rows; the bits are the same at every count.
class RowBits {
 public:
  explicit RowBits(const AdjacencyView& adjacency, int threads = 1, ThreadUse use = ThreadUse::kWhenWorthIt);
  static RowBits all_clear(int n);
  // The row bits of an n-by-n matrix stored by columns that must hold
  // nothing but 0 and 1, checked in the one pass that builds them (on one
  // thread). first_bad is set to the position of the first entry in
  // column-major order that is neither (a NaN is neither), the one
  // first_not_zero_or_one (core/entry_checks.h) finds, or to n * n when
  // there is none; only then are there bits, those the constructor makes of
  // the matrix (of a double matrix, of its entries equal to 1.0), else null.
  // The allocation may throw std::bad_alloc.
  static std::unique_ptr<RowBits> checked(const int* entries, int n, std::size_t& first_bad);
  static std::unique_ptr<RowBits> checked(const double* entries, int n, std::size_t& first_bad);

  int size() const { return n_; }
  int words() const { return words_; }
  const std::uint64_t* row(int i) const { return bits_.get() + static_cast<std::size_t>(i) * words_; }
  std::uint64_t* row(int i) { return bits_.get() + static_cast<std::size_t>(i) * words_; }

 private:
  explicit RowBits(int n);
  template <class T>
  static std::unique_ptr<RowBits> checked_of(const T* entries, int n, std::size_t& first_bad);

  int n_;
  int words_;
  std::unique_ptr<std::uint64_t[]> bits_;
};

// Whether some bit (u, u) is set; whether bit (u, k) is set exactly when bit
// (k, u) is (every arc has its reverse); and the same bits with the diagonal
// cleared. The first two read each set bit once; the copy takes n*n/8 bytes
// and may throw std::bad_alloc.
bool has_loops(const RowBits& rows);
bool is_symmetric(const RowBits& rows);
RowBits without_loops(const RowBits& rows);

}  // namespace tessaline
