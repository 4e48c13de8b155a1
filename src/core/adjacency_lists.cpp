#include "core/adjacency_lists.h"

#include <immintrin.h>

#include "core/cpu_features.h"

namespace tessaline {
namespace {

// Sizes the arrays once from the popcounts of the kept rows, then lays out
// each kept row's set bits in ascending order.
template <class Keep, class OnArc>
void lay_out(const RowBits& rows, Keep&& keep, AdjacencyLists& lists, OnArc&& on_arc) {
  const int n = rows.size();
  lists.begin.assign(static_cast<std::size_t>(n) + 1, 0);
  std::size_t arcs = 0;
  for (int u = 0; u < n; ++u)
    if (keep(u)) arcs += set_bit_count(rows.row(u), rows.words());
  lists.target.reserve(arcs);
  on_arc.reserve(arcs);
  for (int u = 0; u < n; ++u) {
    if (keep(u))
      for_each_set_bit(rows.row(u), rows.words(), [&](int k) {
        lists.target.push_back(k);
        on_arc(u, k);
      });
    lists.begin[static_cast<std::size_t>(u) + 1] = static_cast<int>(lists.target.size());
  }
}

struct NoWeights {
  void reserve(std::size_t) {}
  void operator()(int, int) {}
};

struct Weights {
  void reserve(std::size_t arcs) { weight.reserve(arcs); }
  void operator()(int u, int k) { weight.push_back(weights.at(u, k)); }

  const WeightView& weights;
  std::vector<double>& weight;
};

}  // namespace

AdjacencyLists::AdjacencyLists(const RowBits& rows, const std::uint64_t* members) {
  lay_out(
      rows, [members](int u) { return bit_is_set(members, u); }, *this, NoWeights{});
}

AdjacencyLists::AdjacencyLists(const RowBits& rows, const WeightView& lengths) {
  lay_out(
      rows, [](int) { return true; }, *this, Weights{lengths, weight});
}

namespace {

// Appends to target the rows i of column `column` (n entries) whose entry is
// 1, in ascending order, unless that would pass max_arcs: then returns false.
// The column is taken 32 entries at a time, and a block with no edge, most of
// them in a sparse graph, costs its compares alone.
template <class OnesOf32>
__attribute__((always_inline)) inline bool append_column(const int* column, int n, std::size_t max_arcs,
                                                         std::vector<int>& target, OnesOf32&& ones_of_32) {
  int i = 0;
  for (; i + 32 <= n; i += 32) {
    std::uint32_t ones = ones_of_32(column + i);
    if (ones == 0) continue;
    if (target.size() + static_cast<std::size_t>(__builtin_popcount(ones)) > max_arcs) return false;
    for (; ones != 0; ones &= ones - 1) target.push_back(i + __builtin_ctz(ones));
  }
  for (; i < n; ++i) {
    if (column[i] != 1) continue;
    if (target.size() >= max_arcs) return false;
    target.push_back(i);
  }
  return true;
}

template <class OnesOf32>
__attribute__((always_inline)) inline bool read_columns(const AdjacencyView& adjacency, std::size_t max_arcs,
                                                        AdjacencyLists& columns, OnesOf32&& ones_of_32) {
  const int n = adjacency.size();
  columns.begin.assign(static_cast<std::size_t>(n) + 1, 0);
  columns.target.clear();
  for (int j = 0; j < n; ++j) {
    if (!append_column(adjacency.column(j), n, max_arcs, columns.target, ones_of_32)) return false;
    columns.begin[static_cast<std::size_t>(j) + 1] = static_cast<int>(columns.target.size());
  }
  return true;
}

// Bit t of the result is set when entry t of the 32 is exactly 1.
__attribute__((target("avx2"))) inline std::uint32_t ones_of_32_avx2(const int* entries) {
  const __m256i one = _mm256_set1_epi32(1);
  std::uint32_t ones = 0;
  for (int part = 0; part < 4; ++part) {
    const __m256i eight = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(entries + 8 * part));
    const int mask = _mm256_movemask_ps(_mm256_castsi256_ps(_mm256_cmpeq_epi32(eight, one)));
    ones |= static_cast<std::uint32_t>(mask) << (8 * part);
  }
  return ones;
}

inline std::uint32_t ones_of_32_baseline(const int* entries) {
  std::uint32_t ones = 0;
  for (int t = 0; t < 32; ++t) ones |= static_cast<std::uint32_t>(entries[t] == 1) << t;
  return ones;
}

__attribute__((target("avx2"))) bool read_columns_avx2(const AdjacencyView& adjacency, std::size_t max_arcs,
                                                       AdjacencyLists& columns) {
  return read_columns(adjacency, max_arcs, columns, ones_of_32_avx2);
}

bool read_columns_baseline(const AdjacencyView& adjacency, std::size_t max_arcs, AdjacencyLists& columns) {
  return read_columns(adjacency, max_arcs, columns, ones_of_32_baseline);
}

}  // namespace

bool read_column_lists(const AdjacencyView& adjacency, std::size_t max_arcs, AdjacencyLists& columns) {
  columns.weight.clear();
  return adjacency.size() >= 256 && has_avx2() ? read_columns_avx2(adjacency, max_arcs, columns)
                                               : read_columns_baseline(adjacency, max_arcs, columns);
}

// Column j lists the i with entry (i, j) = 1 in ascending i. Walking the
// columns in ascending j, each arc (i, j) met is checked against the next
// unmatched entry of column i, which must be j: so the j with entry (j, i) = 1
// come up, in ascending order, exactly as the j with (i, j) = 1 do, and with
// every column matched to its end, the edges of row i and of column i are the
// same set for every i.
bool is_symmetric(const AdjacencyLists& columns) {
  const int n = columns.size();
  std::vector<int> matched(columns.begin.begin(), columns.begin.end() - 1);
  const int* target = columns.target.data();
  for (int j = 0; j < n; ++j) {
    const int end = columns.begin[static_cast<std::size_t>(j) + 1];
    for (int a = columns.begin[j]; a < end; ++a) {
      const int i = target[a];
      int& next = matched[i];
      if (next == columns.begin[static_cast<std::size_t>(i) + 1] || target[next] != j) return false;
      ++next;
    }
  }
  for (int i = 0; i < n; ++i)
    if (matched[i] != columns.begin[static_cast<std::size_t>(i) + 1]) return false;
  return true;
}

RowBits rows_of_columns(const AdjacencyLists& columns) {
  RowBits rows = RowBits::all_clear(columns.size());
  for (int j = 0; j < columns.size(); ++j) {
    const int end = columns.begin[static_cast<std::size_t>(j) + 1];
    for (int a = columns.begin[j]; a < end; ++a) set_bit(rows.row(columns.target[a]), j);
  }
  return rows;
}

}  // namespace tessaline
