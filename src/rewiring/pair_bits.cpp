#include "rewiring/pair_bits.h"

#include <algorithm>

#include "core/off_diagonal.h"
#include "rewiring/rewiring.h"

namespace tessaline {

// Whatever the table holds, at most half of the pairs are set in the uses
// here (a sparse graph, or the empty pairs of a dense one), so the scattered
// writes of the set bits stay few.
void PairBits::write(const MutableAdjacencyView& adjacency, int present, int absent) const {
  write_edges(adjacency, rows_, present, absent);
}

RowBits PairBits::row_bits() const {
  RowBits copy = RowBits::all_clear(rows_.size());
  const int n = rows_.size();
  for (int r = 0; r < n; ++r) std::copy_n(rows_.row(r), rows_.words(), copy.row(r));
  return copy;
}

}  // namespace tessaline
