#include "core/off_diagonal.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace tessaline {
namespace {

// Column by column, so the writes run along memory: each column gets value
// above and below its diagonal entry, then mark(col, column) may set entries
// of that column while it is in cache. The set of entries written, and what
// they hold afterwards, is that of a pass over the upper triangle writing
// each entry and its mirror.
template <class Mark>
void write_off_diagonal(const MutableAdjacencyView& adjacency, int value, Mark&& mark) {
  const int n = adjacency.size();
  if (n <= 1) return;
  for (int col = 0; col < n; ++col) {
    int* column = adjacency.column(col);
    std::fill(column, column + col, value);
    std::fill(column + col + 1, column + n, value);
    mark(col, column);
  }
}

}  // namespace

void clear_off_diagonal(const MutableAdjacencyView& adjacency) {
  write_off_diagonal(adjacency, 0, [](int, int*) {});
}

void complete_graph(const MutableAdjacencyView& adjacency) {
  write_off_diagonal(adjacency, 1, [](int, int*) {});
}

namespace {

#if defined(__SSE2__)

// A matrix of at least this many entries is written by streaming stores,
// which send each line to memory without first reading it into the cache:
// a matrix that large leaves the cache before the caller reads it anyway,
// and the reads would double what crosses the memory bus. A smaller one is
// written through the cache, where the caller finds it.
constexpr std::size_t kStreamedEntries = std::size_t{1} << 20;

// Column col from row col of edges, four entries per store: entry k is
// present where bit k is set and absent elsewhere, the diagonal entry kept.
// The entries before the column's first 16-byte boundary and after its last
// whole group of four are written one by one; each group between takes the
// four values of its four bits from `groups` (all 16 patterns), or, where a
// whole word of 64 entries has no bit set, the all-absent group. The group
// holding the diagonal is patched with the kept value before it is stored,
// so no entry is written twice. Every entry thus ends as the plain
// column-by-column writer leaves it.
void stream_column(int* column, int n, int col, const std::uint64_t* bits, int words, const __m128i* groups,
                   int present, int absent) {
  const int diagonal = column[col];
  const auto scalar = [&](int k) {
    if (k != col) column[k] = bit_is_set(bits, k) ? present : absent;
  };
  const int head =
      std::min(n, static_cast<int>(((16 - (reinterpret_cast<std::uintptr_t>(column) & 15)) & 15) / 4));
  for (int k = 0; k < head; ++k) scalar(k);
  const int count = (n - head) / 4;  // whole groups of four from entry head on
  const int diagonal_group = col >= head && col < head + 4 * count ? (col - head) / 4 : -1;
  __m128i* out = reinterpret_cast<__m128i*>(column + head);
  // Sixteen groups are one word of bits, shifted by head (< 4).
  for (int first = 0, q = 0; first < count; first += 16, ++q) {
    std::uint64_t word = bits[q] >> head;
    if (head != 0 && q + 1 < words) word |= bits[q + 1] << (64 - head);
    const int here = std::min(16, count - first);
    const bool has_diagonal = diagonal_group >= first && diagonal_group < first + here;
    if (word == 0 && !has_diagonal) {
      for (int g = 0; g < here; ++g) _mm_stream_si128(out + first + g, groups[0]);
      continue;
    }
    for (int g = 0; g < here; ++g) {
      __m128i values = groups[(word >> (4 * g)) & 15];
      if (first + g == diagonal_group) {
        alignas(16) int lanes[4];
        _mm_store_si128(reinterpret_cast<__m128i*>(lanes), values);
        lanes[(col - head) % 4] = diagonal;
        values = _mm_load_si128(reinterpret_cast<const __m128i*>(lanes));
      }
      _mm_stream_si128(out + first + g, values);
    }
  }
  for (int k = head + 4 * count; k < n; ++k) scalar(k);
}

void stream_edges(const MutableAdjacencyView& adjacency, const RowBits& edges, int present, int absent) {
  __m128i groups[16];
  for (int v = 0; v < 16; ++v) {
    const auto lane = [&](int j) { return (v >> j & 1) != 0 ? present : absent; };
    groups[v] = _mm_setr_epi32(lane(0), lane(1), lane(2), lane(3));
  }
  const int n = adjacency.size();
  for (int col = 0; col < n; ++col) {
    stream_column(adjacency.column(col), n, col, edges.row(col), edges.words(), groups, present, absent);
  }
  _mm_sfence();  // the streamed stores complete before anything the caller does next
}

#endif

}  // namespace

// The bits of row col are the entries of column col too, since edges holds
// each pair both ways round.
void write_edges(const MutableAdjacencyView& adjacency, const RowBits& edges, int present, int absent) {
#if defined(__SSE2__)
  const std::size_t n = static_cast<std::size_t>(adjacency.size());
  if (n * n >= kStreamedEntries) {
    stream_edges(adjacency, edges, present, absent);
    return;
  }
#endif
  write_off_diagonal(adjacency, absent, [&edges, present](int col, int* column) {
    for_each_set_bit(edges.row(col), edges.words(), [column, present](int k) { column[k] = present; });
  });
}

}  // namespace tessaline
