#include "rewiring/pair_bits.h"

#include "core/off_diagonal.h"

namespace tessaline {

// Whatever the table holds, at most half of the pairs are set in the uses
// here (a sparse graph, or the empty pairs of a dense one), so the scattered
// writes of the set bits stay few.
void PairBits::write(const MutableAdjacencyView& adjacency, int present, int absent) const {
  write_edges(adjacency, rows_, present, absent);
}

}  // namespace tessaline
