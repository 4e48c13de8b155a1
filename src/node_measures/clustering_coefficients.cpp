#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "core/adjacency_lists.h"
#include "node_measures/clustering_counts.h"
#include "node_measures/node_measures.h"

namespace tessaline {
namespace {

// The lists may hold up to n*n/16 arcs, twice the bytes of the row bits:
// every graph sparse enough for the triangle count to pay fits.
std::size_t most_arcs_listed(int n) { return static_cast<std::size_t>(n) * static_cast<std::size_t>(n) / 16; }

// Above this mean degree per word of a row, the triangle count intersects
// most pairs by words and wants the row bits beside the lists.
constexpr double kDenseDegreePerWord = 1.0;

// Above this mean degree per word, listing the matrix costs more than the
// triangles save, and the popcount count over the row bits is the faster.
constexpr double kListedDegreePerWord = 1.5;

// The mean number of entries equal to 1 per column, from at most 64 columns
// spread over the matrix: a sliver of the pass, enough to choose the way.
double sampled_mean_degree(const AdjacencyView& adjacency) {
  const int n = adjacency.size();
  const int step = std::max(1, n / 64);
  std::size_t ones = 0;
  int sampled = 0;
  for (int j = 0; j < n; j += step, ++sampled) {
    const int* column = adjacency.column(j);
    for (int i = 0; i < n; ++i) ones += column[i] == 1;
  }
  return static_cast<double>(ones) / sampled;
}

}  // namespace

// A sparse matrix is listed by columns in one pass. If it is symmetric in
// its edges, its triangles are then counted, each once; any other matrix,
// and one too dense to list, is counted node by node over its row bits. All
// ways give the plain count's integers, so the choice never changes a bit.
void clustering_coefficients(const AdjacencyView& adjacency, double* clustering, int threads, ThreadUse use) {
  const int n = adjacency.size();
  AdjacencyLists columns;
  if (sampled_mean_degree(adjacency) > kListedDegreePerWord * words_for(n) ||
      !read_column_lists(adjacency, most_arcs_listed(n), columns)) {
    popcount_clustering(RowBits(adjacency, threads, use), clustering, threads, use);
    return;
  }
  if (!is_symmetric(columns)) {
    popcount_clustering(rows_of_columns(columns), clustering, threads, use);
    return;
  }
  std::unique_ptr<RowBits> rows;
  if (static_cast<double>(columns.arcs()) / n > kDenseDegreePerWord * words_for(n))
    rows = std::make_unique<RowBits>(rows_of_columns(columns));
  triangle_clustering(columns, rows.get(), clustering, threads, use);
}

// The same choice on row bits: a sparse graph is
// listed by rows. Row lists are the column lists of the transposed matrix,
// which is symmetric exactly when the graph is, so is_symmetric decides on
// them as well; then they are the column lists too, which the triangle count
// takes. Any other graph is counted over the rows.
// As above, every way gives the plain count's integers.
void clustering_coefficients(const RowBits& rows, double* clustering, int threads, ThreadUse use) {
  const int n = rows.size();
  if (sampled_mean_degree(rows) > kListedDegreePerWord * words_for(n)) {
    popcount_clustering(rows, clustering, threads, use);
    return;
  }
  std::vector<std::uint64_t> every_node(static_cast<std::size_t>(rows.words()), 0);
  for (int i = 0; i < n; ++i) set_bit(every_node.data(), i);
  const AdjacencyLists lists(rows, every_node.data(), threads, use);
  if (!is_symmetric(lists)) {
    popcount_clustering(rows, clustering, threads, use);
    return;
  }
  const bool dense = static_cast<double>(lists.arcs()) / n > kDenseDegreePerWord * words_for(n);
  triangle_clustering(lists, dense ? &rows : nullptr, clustering, threads, use);
}

}  // namespace tessaline
