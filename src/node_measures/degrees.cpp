#include <vector>

#include "core/eight_columns.h"
#include "node_measures/node_measures.h"

namespace tessaline {
namespace {

// Adds, for every row i, the entries equal to 1 among the eight columns
// starting at `first`: eight columns per sweep keep the counters' loads and
// stores a small share of the work.
void count_eight_columns(const int* first, std::size_t n, int* counts) {
  const EightColumns c(first, n);
  for (std::size_t i = 0; i < n; ++i)
    counts[i] += (c.c0[i] == 1) + (c.c1[i] == 1) + (c.c2[i] == 1) + (c.c3[i] == 1) + (c.c4[i] == 1) +
                 (c.c5[i] == 1) + (c.c6[i] == 1) + (c.c7[i] == 1);
}

}  // namespace

// The degree of row i is counted column by column, so the matrix is read
// once in the order it is stored, into int counters that stay in cache. A
// count is a whole number below 2^31, which a double holds exactly: adding
// 1.0 at a time along the row or converting the int once gives the same bits.
void degrees(const AdjacencyView& adjacency, double* degree) {
  const int n = adjacency.size();
  const std::size_t rows = static_cast<std::size_t>(n);
  std::vector<int> count(rows, 0);
  int* counts = count.data();
  int j = 0;
  for (; j + 8 <= n; j += 8) count_eight_columns(adjacency.column(j), rows, counts);
  for (; j < n; ++j) {
    const int* column = adjacency.column(j);
    for (std::size_t i = 0; i < rows; ++i) counts[i] += column[i] == 1;
  }
  for (int i = 0; i < n; ++i) degree[i] = static_cast<double>(counts[i]);
}

void degrees(const RowBits& rows, double* degree) {
  for (int i = 0; i < rows.size(); ++i)
    degree[i] = static_cast<double>(set_bit_count(rows.row(i), rows.words()));
}

}  // namespace tessaline
