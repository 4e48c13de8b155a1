#include "core/off_diagonal.h"

#include <algorithm>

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

// The bits of row col are the entries of column col too, since edges holds
// each pair both ways round.
void write_edges(const MutableAdjacencyView& adjacency, const RowBits& edges, int present, int absent) {
  write_off_diagonal(adjacency, absent, [&edges, present](int col, int* column) {
    for_each_set_bit(edges.row(col), edges.words(), [column, present](int k) { column[k] = present; });
  });
}

}  // namespace tessaline
