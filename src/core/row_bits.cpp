#include "core/row_bits.h"

#include <immintrin.h>

#include <algorithm>
#include <cstddef>
#include <memory>
#include <vector>

#include "core/cpu_features.h"
#include "core/eight_columns.h"
#include "core/entry_checks.h"

namespace tessaline {
namespace {

// What the fill reads of an entry of type T: its bit, set for an entry
// equal to 1 (for a double, exactly the entries a copy to ints makes 1), and,
// for a fill that checks the entries as it goes, a mark that clean() finds
// in the OR of the marks of any run holding an entry that is neither 0 nor 1.
template <class T>
struct Entries;

// An int's mark is the int itself: any value but 0 and 1, read as unsigned,
// has a bit above the lowest set, and so then has the OR of the marks.
template <>
struct Entries<int> {
  static std::uint32_t bit(int value) { return static_cast<std::uint32_t>(value == 1); }
  static std::uint32_t mark(int value) { return static_cast<std::uint32_t>(value); }
  static bool clean(std::uint32_t marks) { return (marks & ~1u) == 0; }
};

// A double's mark is whether it is neither 0 nor 1; a NaN is neither.
template <>
struct Entries<double> {
  static std::uint32_t bit(double value) { return static_cast<std::uint32_t>(value == 1.0); }
  static std::uint32_t mark(double value) {
    return static_cast<std::uint32_t>((value != 0.0) & (value != 1.0));
  }
  static bool clean(std::uint32_t marks) { return marks == 0; }
};

// ORs bit `shift + c` into block[i] for each of `rows` rows i whose entry in
// column c of the eight columns starting at `first` (n apart) equals 1, and
// with kCheck the marks of those entries into marks. Columns are contiguous
// and the block (one word per row) stays in cache, so the matrix streams
// through once; eight columns per sweep keep the block's loads and stores a
// small share of the work.
template <class T, bool kCheck>
__attribute__((always_inline)) inline void or_eight_columns(const T* first, std::size_t n, std::size_t from,
                                                            std::size_t rows, unsigned shift,
                                                            std::uint32_t* block, std::uint32_t& marks) {
  using E = Entries<T>;
  const EightColumnsOf<T> c(first, n);
  std::uint32_t seen = 0;
  for (std::size_t i = from; i < rows; ++i) {
    const std::uint32_t bits = E::bit(c.c0[i]) | E::bit(c.c1[i]) << 1 | E::bit(c.c2[i]) << 2 |
                               E::bit(c.c3[i]) << 3 | E::bit(c.c4[i]) << 4 | E::bit(c.c5[i]) << 5 |
                               E::bit(c.c6[i]) << 6 | E::bit(c.c7[i]) << 7;
    block[i] |= bits << shift;
    if (kCheck)
      seen |= E::mark(c.c0[i]) | E::mark(c.c1[i]) | E::mark(c.c2[i]) | E::mark(c.c3[i]) | E::mark(c.c4[i]) |
              E::mark(c.c5[i]) | E::mark(c.c6[i]) | E::mark(c.c7[i]);
  }
  marks |= seen;
}

template <class T, bool kCheck>
__attribute__((always_inline)) inline void or_column(const T* column, std::size_t rows, unsigned shift,
                                                     std::uint32_t* block, std::uint32_t& marks) {
  std::uint32_t seen = 0;
  for (std::size_t i = 0; i < rows; ++i) {
    block[i] |= Entries<T>::bit(column[i]) << shift;
    if (kCheck) seen |= Entries<T>::mark(column[i]);
  }
  marks |= seen;
}

// The sweep of eight columns one row at a time, for any processor.
template <class T, bool kCheck>
struct PlainSweep {
  static void eight(const T* first, std::size_t n, std::size_t rows, unsigned shift, std::uint32_t* block,
                    std::uint32_t& marks) {
    or_eight_columns<T, kCheck>(first, n, 0, rows, shift, block, marks);
  }
};

// The same sweep eight rows at a time in AVX2 registers, each lane one row's
// 32-bit lane of the block. A lane gets bit `shift + c` exactly where the
// entry of column c compares equal to 1 (to 1.0), the comparison the plain
// sweep makes, and its marks OR the same values (for an int the entries, for
// a double a mask wherever the entry is neither 0.0 nor 1.0, NaN included):
// the same integer operations on eight rows at once, so the same block and
// the same verdict. The rows past the last multiple of eight take the plain
// sweep.
__attribute__((target("avx2"))) inline __m256i column_lanes(const int* column, __m256i bit, __m256i& marks,
                                                            bool check) {
  const __m256i entries = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(column));
  if (check) marks = _mm256_or_si256(marks, entries);
  return _mm256_and_si256(_mm256_cmpeq_epi32(entries, _mm256_set1_epi32(1)), bit);
}

// Eight doubles fill two registers; the low halves of their 64-bit masks,
// taken pairwise, give the lanes of rows 0 1 4 5 2 3 6 7, put back in order
// once per sweep (order_lanes).
__attribute__((target("avx2"))) inline __m256i column_lanes(const double* column, __m256i bit, __m256i& marks,
                                                            bool check) {
  const __m256d one = _mm256_set1_pd(1.0);
  const __m256d low = _mm256_loadu_pd(column), high = _mm256_loadu_pd(column + 4);
  if (check) {
    const __m256d zero = _mm256_setzero_pd();
    const __m256d odd_low =
        _mm256_and_pd(_mm256_cmp_pd(low, zero, _CMP_NEQ_UQ), _mm256_cmp_pd(low, one, _CMP_NEQ_UQ));
    const __m256d odd_high =
        _mm256_and_pd(_mm256_cmp_pd(high, zero, _CMP_NEQ_UQ), _mm256_cmp_pd(high, one, _CMP_NEQ_UQ));
    marks = _mm256_or_si256(marks, _mm256_castpd_si256(_mm256_or_pd(odd_low, odd_high)));
  }
  const __m256 ones = _mm256_shuffle_ps(_mm256_castpd_ps(_mm256_cmp_pd(low, one, _CMP_EQ_OQ)),
                                        _mm256_castpd_ps(_mm256_cmp_pd(high, one, _CMP_EQ_OQ)), 0x88);
  return _mm256_and_si256(_mm256_castps_si256(ones), bit);
}

__attribute__((target("avx2"))) inline __m256i order_lanes(__m256i lanes, const int*) { return lanes; }
__attribute__((target("avx2"))) inline __m256i order_lanes(__m256i lanes, const double*) {
  return _mm256_permute4x64_epi64(lanes, 0xD8);
}

template <class T, bool kCheck>
struct WideSweep {
  __attribute__((target("avx2"))) static void eight(const T* first, std::size_t n, std::size_t rows,
                                                    unsigned shift, std::uint32_t* block,
                                                    std::uint32_t& marks) {
    const EightColumnsOf<T> c(first, n);
    __m256i bit[8];
    for (unsigned k = 0; k < 8; ++k) bit[k] = _mm256_set1_epi32(static_cast<int>(1u << (shift + k)));
    __m256i seen = _mm256_setzero_si256();
    std::size_t i = 0;
    for (; i + 8 <= rows; i += 8) {
      __m256i lanes = column_lanes(c.c0 + i, bit[0], seen, kCheck);
      lanes = _mm256_or_si256(lanes, column_lanes(c.c1 + i, bit[1], seen, kCheck));
      lanes = _mm256_or_si256(lanes, column_lanes(c.c2 + i, bit[2], seen, kCheck));
      lanes = _mm256_or_si256(lanes, column_lanes(c.c3 + i, bit[3], seen, kCheck));
      lanes = _mm256_or_si256(lanes, column_lanes(c.c4 + i, bit[4], seen, kCheck));
      lanes = _mm256_or_si256(lanes, column_lanes(c.c5 + i, bit[5], seen, kCheck));
      lanes = _mm256_or_si256(lanes, column_lanes(c.c6 + i, bit[6], seen, kCheck));
      lanes = _mm256_or_si256(lanes, column_lanes(c.c7 + i, bit[7], seen, kCheck));
      __m256i* at = reinterpret_cast<__m256i*>(block + i);
      _mm256_storeu_si256(at, _mm256_or_si256(_mm256_loadu_si256(at), order_lanes(lanes, first)));
    }
    if (kCheck) {
      alignas(32) std::uint32_t lane_marks[8];
      _mm256_store_si256(reinterpret_cast<__m256i*>(lane_marks), seen);
      for (const std::uint32_t lane : lane_marks) marks |= lane;
    }
    or_eight_columns<T, kCheck>(first, n, i, rows, shift, block, marks);
  }
};

// 32 columns at a time into 32-bit lanes, the width of the entries, then
// two such halves into each 64-bit word of every row; rows first_row to
// first_row + rows - 1 only, low and high holding one lane per row. With
// kCheck it returns at the end of the first run of 32 columns whose marks
// are not clean, with that run's first column; otherwise (and when every
// run is clean) with n. The runs go in ascending order of their columns.
template <class T, bool kCheck, class Sweep>
int fill_rows(const T* matrix, int n_nodes, int words, std::uint64_t* bits, int first_row, int rows,
              std::uint32_t* low, std::uint32_t* high) {
  const std::size_t n = static_cast<std::size_t>(n_nodes);
  const std::size_t count = static_cast<std::size_t>(rows);
  const T* block_rows = matrix + first_row;
  std::uint64_t* row_bits = bits + static_cast<std::size_t>(first_row) * static_cast<std::size_t>(words);
  for (int word = 0; word < words; ++word) {
    const int first = word * 64;
    for (int half = 0; half < 2; ++half) {
      std::uint32_t* block = half == 0 ? low : high;
      std::fill(block, block + count, 0u);
      const int begin = first + 32 * half;
      const int end = std::min(begin + 32, n_nodes);
      std::uint32_t marks = 0;
      int j = begin;
      for (; j + 8 <= end; j += 8)
        Sweep::eight(block_rows + static_cast<std::size_t>(j) * n, n, count, static_cast<unsigned>(j - begin),
                     block, marks);
      for (; j < end; ++j)
        or_column<T, kCheck>(block_rows + static_cast<std::size_t>(j) * n, count,
                             static_cast<unsigned>(j - begin), block, marks);
      if (kCheck && !Entries<T>::clean(marks)) return begin;
    }
    for (std::size_t i = 0; i < count; ++i)
      row_bits[i * static_cast<std::size_t>(words) + static_cast<std::size_t>(word)] =
          static_cast<std::uint64_t>(low[i]) | static_cast<std::uint64_t>(high[i]) << 32;
  }
  return n_nodes;
}

// The AVX2 sweep where the processor has it and the rows are many enough
// to fill its registers.
template <class T, bool kCheck>
auto fill_for(int n) {
  return n >= 256 && has_avx2() ? fill_rows<T, kCheck, WideSweep<T, kCheck>>
                                : fill_rows<T, kCheck, PlainSweep<T, kCheck>>;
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
  const auto fill = fill_for<int, false>(n_);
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

// The checked fill is the constructor's fill on one thread, all rows at
// once, with the marks beside the bits: so where every entry is 0 or 1 the
// bits are those the constructor makes of the matrix (of a double matrix,
// of its copy to ints, whose 1s are its entries equal to 1.0). Filling all
// rows at once, it takes the columns in runs of 32 in ascending order, each
// run from its first row to its last, and stops after the first run that
// holds an entry neither 0 nor 1. Every run before it is clean, so every
// entry before that run's first column is 0 or 1, and the first entry to
// refuse in column-major order is the first that the plain scan
// (first_not_zero_or_one) finds from that column on: the scan's own answer
// for the whole matrix. A matrix that is clean throughout is read once.
template <class T>
std::unique_ptr<RowBits> RowBits::checked_of(const T* entries, int n, std::size_t& first_bad) {
  std::unique_ptr<RowBits> rows(new RowBits(n));
  std::vector<std::uint32_t> lanes(2 * static_cast<std::size_t>(n));
  const int dirty =
      fill_for<T, true>(n)(entries, n, rows->words_, rows->bits_.get(), 0, n, lanes.data(), lanes.data() + n);
  const std::size_t count = static_cast<std::size_t>(n) * static_cast<std::size_t>(n);
  if (dirty == n) {
    first_bad = count;
    return rows;
  }
  const std::size_t from = static_cast<std::size_t>(dirty) * static_cast<std::size_t>(n);
  first_bad = from + first_not_zero_or_one(entries + from, count - from);
  return nullptr;
}

std::unique_ptr<RowBits> RowBits::checked(const int* entries, int n, std::size_t& first_bad) {
  return checked_of(entries, n, first_bad);
}

std::unique_ptr<RowBits> RowBits::checked(const double* entries, int n, std::size_t& first_bad) {
  return checked_of(entries, n, first_bad);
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
