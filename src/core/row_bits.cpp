#include "core/row_bits.h"

#include <algorithm>
#include <vector>

#include "core/cpu_features.h"
#include "core/eight_columns.h"

namespace tessaline {
namespace {

// ORs bit `shift + c` into block[i] for every row i whose entry in column c
// of the eight columns starting at `first` equals 1. Columns are contiguous
// and the block (one word per row) stays in cache, so the matrix streams
// through once; eight columns per sweep keep the block's loads and stores a
// small share of the work.
__attribute__((always_inline)) inline void or_eight_columns(const int* first, std::size_t n, unsigned shift,
                                                            std::uint32_t* block) {
  const EightColumns c(first, n);
  for (std::size_t i = 0; i < n; ++i) {
    const std::uint32_t bits =
        static_cast<std::uint32_t>(c.c0[i] == 1) | static_cast<std::uint32_t>(c.c1[i] == 1) << 1 |
        static_cast<std::uint32_t>(c.c2[i] == 1) << 2 | static_cast<std::uint32_t>(c.c3[i] == 1) << 3 |
        static_cast<std::uint32_t>(c.c4[i] == 1) << 4 | static_cast<std::uint32_t>(c.c5[i] == 1) << 5 |
        static_cast<std::uint32_t>(c.c6[i] == 1) << 6 | static_cast<std::uint32_t>(c.c7[i] == 1) << 7;
    block[i] |= bits << shift;
  }
}

__attribute__((always_inline)) inline void or_column(const int* column, std::size_t n, unsigned shift,
                                                     std::uint32_t* block) {
  for (std::size_t i = 0; i < n; ++i) block[i] |= static_cast<std::uint32_t>(column[i] == 1) << shift;
}

// 32 columns at a time into 32-bit lanes, the width of the entries, then
// two such halves into each 64-bit word of every row.
__attribute__((always_inline)) inline void fill_rows(const int* matrix, int n_nodes, int words,
                                                     std::uint64_t* bits, std::uint32_t* low,
                                                     std::uint32_t* high) {
  const std::size_t n = static_cast<std::size_t>(n_nodes);
  for (int word = 0; word < words; ++word) {
    const int first = word * 64;
    for (int half = 0; half < 2; ++half) {
      std::uint32_t* block = half == 0 ? low : high;
      std::fill(block, block + n, 0u);
      const int begin = first + 32 * half;
      const int end = std::min(begin + 32, n_nodes);
      int j = begin;
      for (; j + 8 <= end; j += 8)
        or_eight_columns(matrix + static_cast<std::size_t>(j) * n, n, static_cast<unsigned>(j - begin),
                         block);
      for (; j < end; ++j)
        or_column(matrix + static_cast<std::size_t>(j) * n, n, static_cast<unsigned>(j - begin), block);
    }
    for (std::size_t i = 0; i < n; ++i)
      bits[i * static_cast<std::size_t>(words) + static_cast<std::size_t>(word)] =
          static_cast<std::uint64_t>(low[i]) | static_cast<std::uint64_t>(high[i]) << 32;
  }
}

// One body, compiled for AVX2 and for the baseline.
__attribute__((target("avx2"))) void fill_rows_avx2(const int* matrix, int n, int words, std::uint64_t* bits,
                                                    std::uint32_t* low, std::uint32_t* high) {
  fill_rows(matrix, n, words, bits, low, high);
}

void fill_rows_baseline(const int* matrix, int n, int words, std::uint64_t* bits, std::uint32_t* low,
                        std::uint32_t* high) {
  fill_rows(matrix, n, words, bits, low, high);
}

}  // namespace

RowBits::RowBits(int n) : n_(n), words_(words_for(n)) {
  bits_.reset(new std::uint64_t[static_cast<std::size_t>(n) * static_cast<std::size_t>(words_)]);
}

// The constructor from a matrix writes every word once, so only an empty
// table pays for a zero fill.
RowBits RowBits::all_clear(int n) {
  RowBits bits(n);
  std::fill(bits.bits_.get(), bits.bits_.get() + static_cast<std::size_t>(n) * bits.words_, std::uint64_t{0});
  return bits;
}

RowBits::RowBits(const AdjacencyView& adjacency) : RowBits(adjacency.size()) {
  const std::size_t n = static_cast<std::size_t>(n_);
  std::vector<std::uint32_t> low(n), high(n);
  if (n_ >= 256 && has_avx2())
    fill_rows_avx2(adjacency.data(), n_, words_, bits_.get(), low.data(), high.data());
  else
    fill_rows_baseline(adjacency.data(), n_, words_, bits_.get(), low.data(), high.data());
}

}  // namespace tessaline
