#include <cstdint>

#include "interface/boundary.h"
#include "interface/cpu_features.h"
#include "interface/fallback.h"
#include "interface/row_bits.h"
#include "interface/tessaline.h"
#include "node_measures/paths.h"

namespace tessaline {
namespace {

// Every factor is exact, so this is the correctly rounded links / C(k, 2).
double coefficient(int k, int links) {
  if (k <= 1) return -1.0;
  const double pairs = (static_cast<double>(k) * static_cast<double>(k - 1)) * 0.5;
  return static_cast<double>(links) / pairs;
}

// Share of linked pairs among the neighbours (row i) of node i, -1.0 below
// two neighbours. Each pair {l, j}, l < j, is tested once, at entry (j, l):
// in an asymmetric matrix the entry below the diagonal alone decides, and no
// pair ever reads a diagonal entry.
double clustering_coefficient(const AdjacencyView& adjacency, int i) {
  const int n = adjacency.size();
  int k = 0;
  int links = 0;
  for (int j = 0; j < n; ++j) {
    if (!is_edge(adjacency, i, j)) continue;
    ++k;
    for (int l = 0; l < j; ++l) {
      if (is_edge(adjacency, i, l) && is_edge(adjacency, j, l)) ++links;
    }
  }
  return coefficient(k, links);
}

// Number of l < j with bit l set in both rows.
__attribute__((always_inline)) inline int common_below(const std::uint64_t* a, const std::uint64_t* b,
                                                       int j) {
  const int full = j >> 6;
  int count = 0;
  for (int w = 0; w < full; ++w) count += __builtin_popcountll(a[w] & b[w]);
  const std::uint64_t below = (std::uint64_t{1} << (j & 63)) - 1;
  if (below != 0) count += __builtin_popcountll(a[full] & b[full] & below);
  return count;
}

// The same k and links counted over the rows as bitsets. For a neighbour j
// of i, the l < j that the plain loop counts are exactly the bits below j
// set both in row i (entry (i, l) is 1) and in row j (entry (j, l) is 1), so
// one AND and a popcount per word of the rows give the same integer.
__attribute__((always_inline)) inline void clustering_over_rows(const RowBits& rows, double* clustering) {
  for (int i = 0; i < rows.size(); ++i) {
    const std::uint64_t* row = rows.row(i);
    int k = 0;
    int links = 0;
    for (int w = 0; w < rows.words(); ++w) {
      for (std::uint64_t bits = row[w]; bits != 0; bits &= bits - 1) {
        const int j = w * 64 + __builtin_ctzll(bits);
        ++k;
        links += common_below(row, rows.row(j), j);
      }
    }
    clustering[i] = coefficient(k, links);
  }
}

// One body, compiled twice: with the popcount instruction, and without it
// for processors that lack it.
__attribute__((target("popcnt"))) void clustering_with_popcount(const RowBits& rows, double* clustering) {
  clustering_over_rows(rows, clustering);
}

void clustering_without_popcount(const RowBits& rows, double* clustering) {
  clustering_over_rows(rows, clustering);
}

}  // namespace

void write_clustering_plain(const AdjacencyView& adjacency, double* clustering) {
  for (int i = 0; i < adjacency.size(); ++i) clustering[i] = clustering_coefficient(adjacency, i);
}

void write_clustering_fast(const AdjacencyView& adjacency, double* clustering) {
  const RowBits rows(adjacency);
  if (rows.size() >= 64 && has_popcount_instruction())
    clustering_with_popcount(rows, clustering);
  else
    clustering_without_popcount(rows, clustering);
}

}  // namespace tessaline

void Rcpfun(const int* n_nodes, const int* adjacency, double* clustering) noexcept {
  const int n = *n_nodes;
  if (n <= 0) return;
  tessaline::guarded([&] {
    const tessaline::AdjacencyView graph(adjacency, n);
    tessaline::fast_or_plain([&] { tessaline::write_clustering_fast(graph, clustering); },
                             [&] { tessaline::write_clustering_plain(graph, clustering); });
  });
}
