#include "core/adjacency_lists.h"

#include <immintrin.h>

#include <algorithm>

#include "core/cpu_features.h"

namespace tessaline {
namespace {

// Rows per item when the lists are laid out on several threads.
constexpr int kRowsPerItem = 256;

// Counts the set bits of each kept row, lays out the offsets from those
// counts, then writes each kept row's set bits in ascending order at its
// offset: each row's run depends on that row alone, so blocks of rows may be
// counted and written on any thread, with the same lists at every count.
template <class Keep, class OnArc>
void lay_out(const RowBits& rows, Keep&& keep, AdjacencyLists& lists, OnArc&& on_arc, int threads,
             ThreadUse use) {
  const int n = rows.size();
  lists.begin.assign(static_cast<std::size_t>(n) + 1, 0);
  const int items = (n + kRowsPerItem - 1) / kRowsPerItem;
  // A row costs its words and each arc a few steps more (more with a weight,
  // which is read from its own column).
  const double steps_per_item = kRowsPerItem * (rows.words() + 8.0 * on_arc.steps_per_arc);
  const int used = threads == 1 ? 1 : threads_worth_starting(threads, items, steps_per_item, use);
  const auto each_row = [&](const auto& visit) {
    parallel_for(
        used, items, [] { return 0; },
        [&](int item, int&) {
          const int end = std::min(n, (item + 1) * kRowsPerItem);
          for (int u = item * kRowsPerItem; u < end; ++u)
            if (keep(u)) visit(u);
        });
  };
  each_row([&](int u) {
    lists.begin[static_cast<std::size_t>(u) + 1] = static_cast<int>(set_bit_count(rows.row(u), rows.words()));
  });
  for (int u = 0; u < n; ++u) lists.begin[static_cast<std::size_t>(u) + 1] += lists.begin[u];
  const std::size_t arcs = static_cast<std::size_t>(lists.begin[n]);
  lists.target.resize(arcs);
  on_arc.resize(arcs);
  each_row([&](int u) {
    int at = lists.begin[u];
    for_each_set_bit(rows.row(u), rows.words(), [&](int k) {
      lists.target[at] = k;
      on_arc(at, u, k);
      ++at;
    });
  });
}

struct NoWeights {
  static constexpr double steps_per_arc = 1.0;
  void resize(std::size_t) {}
  void operator()(int, int, int) {}
};

struct Weights {
  static constexpr double steps_per_arc = 8.0;
  void resize(std::size_t arcs) { weight.resize(arcs); }
  void operator()(int at, int u, int k) { weight[at] = weights.at(u, k); }

  const WeightView& weights;
  std::vector<double>& weight;
};

}  // namespace

AdjacencyLists::AdjacencyLists(const RowBits& rows, const std::uint64_t* members, int threads,
                               ThreadUse use) {
  lay_out(
      rows, [members](int u) { return bit_is_set(members, u); }, *this, NoWeights{}, threads, use);
}

AdjacencyLists::AdjacencyLists(const RowBits& rows, const WeightView& lengths, int threads, ThreadUse use) {
  lay_out(
      rows, [](int) { return true; }, *this, Weights{lengths, weight}, threads, use);
}

namespace {

// Positions of the set bits of every 8-bit mask, in ascending order, the
// rest of the 8 slots zero.
struct SetBitPositions {
  constexpr SetBitPositions() : of() {
    for (int mask = 0; mask < 256; ++mask) {
      int count = 0;
      for (int bit = 0; bit < 8; ++bit)
        if (mask & (1 << bit)) of[mask][count++] = static_cast<std::uint8_t>(bit);
    }
  }
  std::uint8_t of[256][8];
};
constexpr SetBitPositions kSetBitPositions;

// Writes at out the rows i of a column (n entries) whose entry is 1, in
// ascending order, and returns how many. Eight entries at a time without a
// branch: their mask of ones picks the positions to write, all eight slots
// are stored and the output moves on by the ones alone, so out needs room
// for n + 8 ints. A sparse column costs its compares and stores, with no
// mispredicted branch on where its ones lie.
__attribute__((target("avx2"))) int ones_of_column_avx2(const int* column, int n, int* out) {
  const __m256i one = _mm256_set1_epi32(1);
  int* const start = out;
  int i = 0;
  for (; i + 8 <= n; i += 8) {
    const __m256i eight = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(column + i));
    const int mask = _mm256_movemask_ps(_mm256_castsi256_ps(_mm256_cmpeq_epi32(eight, one)));
    const __m128i positions = _mm_loadl_epi64(reinterpret_cast<const __m128i*>(kSetBitPositions.of[mask]));
    const __m256i rows = _mm256_add_epi32(_mm256_cvtepu8_epi32(positions), _mm256_set1_epi32(i));
    _mm256_storeu_si256(reinterpret_cast<__m256i*>(out), rows);
    out += __builtin_popcount(static_cast<unsigned>(mask));
  }
  for (; i < n; ++i) {
    *out = i;
    out += column[i] == 1;
  }
  return static_cast<int>(out - start);
}

int ones_of_column_baseline(const int* column, int n, int* out) {
  int count = 0;
  for (int i = 0; i < n; ++i) {
    out[count] = i;
    count += column[i] == 1;
  }
  return count;
}

template <class OnesOfColumn>
bool read_columns(const AdjacencyView& adjacency, std::size_t max_arcs, AdjacencyLists& columns,
                  OnesOfColumn&& ones_of_column) {
  const int n = adjacency.size();
  const std::size_t room = static_cast<std::size_t>(n) + 8;
  columns.begin.assign(static_cast<std::size_t>(n) + 1, 0);
  columns.target.clear();
  std::size_t arcs = 0;
  for (int j = 0; j < n; ++j) {
    if (columns.target.size() < arcs + room) columns.target.resize(arcs + room);
    arcs += static_cast<std::size_t>(ones_of_column(adjacency.column(j), n, columns.target.data() + arcs));
    if (arcs > max_arcs) return false;
    columns.begin[static_cast<std::size_t>(j) + 1] = static_cast<int>(arcs);
  }
  columns.target.resize(arcs);
  return true;
}

__attribute__((target("avx2"))) bool read_columns_avx2(const AdjacencyView& adjacency, std::size_t max_arcs,
                                                       AdjacencyLists& columns) {
  return read_columns(adjacency, max_arcs, columns, ones_of_column_avx2);
}

bool read_columns_baseline(const AdjacencyView& adjacency, std::size_t max_arcs, AdjacencyLists& columns) {
  return read_columns(adjacency, max_arcs, columns, ones_of_column_baseline);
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
