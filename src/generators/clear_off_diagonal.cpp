#include "generators/clear_off_diagonal.h"

#include <algorithm>

namespace tessaline {

// Column by column, so the writes run along memory; the set of entries
// written, and what they hold afterwards, is that of a pass over the upper
// triangle writing each entry and its mirror.
void fill_off_diagonal(const MutableMatrixView<int>& adjacency, int value) {
  const int n = adjacency.size();
  if (n <= 1) return;
  for (int col = 0; col < n; ++col) {
    int* column = &adjacency.at(0, col);
    std::fill(column, column + col, value);
    std::fill(column + col + 1, column + n, value);
  }
}

void clear_off_diagonal(const MutableMatrixView<int>& adjacency) { fill_off_diagonal(adjacency, 0); }

}  // namespace tessaline
