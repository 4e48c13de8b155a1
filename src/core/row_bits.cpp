#include "core/row_bits.h"

#include <algorithm>
#include <vector>

#include "core/cpu_features.h"
#include "core/eight_columns.h"

namespace tessaline {
namespace {

// ORs bit `shift + c` into block[i] for each of `rows` rows i whose entry in
// column c of the eight columns starting at `first` (n apart) equals 1. Columns are contiguous
// and the block (one word per row) stays in cache, so the matrix streams
// through once; eight columns per sweep keep the block's loads and stores a
// small share of the work.
__attribute__((always_inline)) inline void or_eight_columns(const int* first, std::size_t n, std::size_t rows,
                                                            unsigned shift, std::uint32_t* block) {
  const EightColumns c(first, n);
  for (std::size_t i = 0; i < rows; ++i) {
    const std::uint32_t bits =
        static_cast<std::uint32_t>(c.c0[i] == 1) | static_cast<std::uint32_t>(c.c1[i] == 1) << 1 |
        static_cast<std::uint32_t>(c.c2[i] == 1) << 2 | static_cast<std::uint32_t>(c.c3[i] == 1) << 3 |
        static_cast<std::uint32_t>(c.c4[i] == 1) << 4 | static_cast<std::uint32_t>(c.c5[i] == 1) << 5 |
        static_cast<std::uint32_t>(c.c6[i] == 1) << 6 | static_cast<std::uint32_t>(c.c7[i] == 1) << 7;
    block[i] |= bits << shift;
  }
}

__attribute__((always_inline)) inline void or_column(const int* column, std::size_t rows, unsigned shift,
                                                     std::uint32_t* block) {
  for (std::size_t i = 0; i < rows; ++i) block[i] |= static_cast<std::uint32_t>(column[i] == 1) << shift;
}

// 32 columns at a time into 32-bit lanes, the width of the entries, then
// two such halves into each 64-bit word of every row; rows first_row to
// first_row + rows - 1 only, low and high holding one lane per row.
__attribute__((always_inline)) inline void fill_rows(const int* matrix, int n_nodes, int words,
                                                     std::uint64_t* bits, int first_row, int rows,
                                                     std::uint32_t* low, std::uint32_t* high) {
  const std::size_t n = static_cast<std::size_t>(n_nodes);
  const std::size_t count = static_cast<std::size_t>(rows);
  const int* block_rows = matrix + first_row;
  std::uint64_t* row_bits = bits + static_cast<std::size_t>(first_row) * static_cast<std::size_t>(words);
  for (int word = 0; word < words; ++word) {
    const int first = word * 64;
    for (int half = 0; half < 2; ++half) {
      std::uint32_t* block = half == 0 ? low : high;
      std::fill(block, block + count, 0u);
      const int begin = first + 32 * half;
      const int end = std::min(begin + 32, n_nodes);
      int j = begin;
      for (; j + 8 <= end; j += 8)
        or_eight_columns(block_rows + static_cast<std::size_t>(j) * n, n, count,
                         static_cast<unsigned>(j - begin), block);
      for (; j < end; ++j)
        or_column(block_rows + static_cast<std::size_t>(j) * n, count, static_cast<unsigned>(j - begin),
                  block);
    }
    for (std::size_t i = 0; i < count; ++i)
      row_bits[i * static_cast<std::size_t>(words) + static_cast<std::size_t>(word)] =
          static_cast<std::uint64_t>(low[i]) | static_cast<std::uint64_t>(high[i]) << 32;
  }
}

// One body, compiled for AVX2 and for the baseline.
__attribute__((target("avx2"))) void fill_rows_avx2(const int* matrix, int n, int words, std::uint64_t* bits,
                                                    int first_row, int rows, std::uint32_t* low,
                                                    std::uint32_t* high) {
  fill_rows(matrix, n, words, bits, first_row, rows, low, high);
}

void fill_rows_baseline(const int* matrix, int n, int words, std::uint64_t* bits, int first_row, int rows,
                        std::uint32_t* low, std::uint32_t* high) {
  fill_rows(matrix, n, words, bits, first_row, rows, low, high);
}

// Rows per item when the pass is shared out: each item reads a run of this
// many entries from every column and writes whole rows, so no two threads
// write the same row and each run spans a good many cache lines.
constexpr int kRowsPerItem = 256;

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

// Every row's bits depend on its own entries alone, so a block of rows may
// be filled on any thread: one thread fills all rows at once, reading each
// column from end to end; shared out, each item fills a block of rows.
RowBits::RowBits(const AdjacencyView& adjacency, int threads, ThreadUse use) : RowBits(adjacency.size()) {
  const auto fill = n_ >= 256 && has_avx2() ? fill_rows_avx2 : fill_rows_baseline;
  const int items = (n_ + kRowsPerItem - 1) / kRowsPerItem;
  // About four entries a step: the pass runs at the speed of memory.
  const double steps_per_item = static_cast<double>(kRowsPerItem) * n_ / 4.0;
  const int used = threads == 1 ? 1 : threads_worth_starting(threads, items, steps_per_item, use);
  const int rows_per_item = used == 1 ? n_ : kRowsPerItem;
  const int count = used == 1 ? 1 : items;
  parallel_for(
      used, count,
      [rows_per_item] { return std::vector<std::uint32_t>(2 * static_cast<std::size_t>(rows_per_item)); },
      [&](int item, std::vector<std::uint32_t>& lanes) {
        const int first = item * rows_per_item;
        fill(adjacency.data(), n_, words_, bits_.get(), first, std::min(rows_per_item, n_ - first),
             lanes.data(), lanes.data() + rows_per_item);
      });
}

bool has_loops(const RowBits& rows) {
  for (int u = 0; u < rows.size(); ++u)
    if (bit_is_set(rows.row(u), u)) return true;
  return false;
}

bool is_symmetric(const RowBits& rows) {
  bool symmetric = true;
  for (int u = 0; u < rows.size() && symmetric; ++u)
    for_each_set_bit(rows.row(u), rows.words(),
                     [&](int k) { symmetric = symmetric && bit_is_set(rows.row(k), u); });
  return symmetric;
}

RowBits without_loops(const RowBits& rows) {
  RowBits copy = RowBits::all_clear(rows.size());
  const std::size_t words = static_cast<std::size_t>(rows.words());
  for (int u = 0; u < rows.size(); ++u) {
    std::copy(rows.row(u), rows.row(u) + words, copy.row(u));
    copy.row(u)[u >> 6] &= ~(std::uint64_t{1} << (u & 63));
  }
  return copy;
}

}  // namespace tessaline
