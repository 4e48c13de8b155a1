#pragma once

#include <algorithm>
#include <cstdint>
#include <memory>

#include "interface/views.h"

namespace tessaline {

// Number of 64-bit words that hold one bit per node.
inline int words_for(int n) { return (n + 63) / 64; }

inline bool bit_is_set(const std::uint64_t* words, int k) { return (words[k >> 6] >> (k & 63)) & 1u; }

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

// The rows of an adjacency matrix as bitsets, built once per call: bit k of
// row i is set exactly when entry (i, k) equals 1. Rows are what the searches
// follow, but the matrix is stored by columns, so reading a row of it strides
// through memory; one sequential pass here makes every later row read a few
// contiguous words. About n*n/8 bytes; allocation may throw std::bad_alloc.
class RowBits {
 public:
  explicit RowBits(const AdjacencyView& adjacency);

  int size() const { return n_; }
  int words() const { return words_; }
  const std::uint64_t* row(int i) const { return bits_.get() + static_cast<std::size_t>(i) * words_; }

 private:
  int n_;
  int words_;
  std::unique_ptr<std::uint64_t[]> bits_;  // every word is written by the constructor
};

}  // namespace tessaline
