#pragma once

#include <cstdint>
#include <vector>

#include "connectivity/connectivity.h"
#include "core/row_bits.h"

namespace tessaline {

// Scratch of breadth-first searches over RowBits, allocated once per call and
// set afresh by every search.
struct BitsetSearch {
  explicit BitsetSearch(int n)
      : reached(static_cast<std::size_t>(words_for(n))), queue(static_cast<std::size_t>(n)) {}

  std::vector<std::uint64_t> reached;  // bit k: node k reached, the source included
  std::vector<int> queue;              // nodes in the order they were reached
};

// Breadth-first search from a 0-based source in 0..n-1, a level at a time,
// each level found by ANDing a row with the complement of the reached set.
// It reaches every node at its least hop count, so the count of nodes
// reached and the sum of their hop counts are those of the plain search that
// settles one node at a time: neither depends on the order in which nodes of
// equal hop count are taken.
HopTotals bitset_breadth_first_search(const RowBits& rows, int source, BitsetSearch& search);

}  // namespace tessaline
