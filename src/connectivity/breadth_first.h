#pragma once

#include <cstdint>
#include <vector>

#include "connectivity/hop_search.h"
#include "interface/row_bits.h"

namespace tessaline {

// Scratch of breadth-first searches over RowBits, allocated once per call.
struct BreadthFirst {
  explicit BreadthFirst(int n)
      : reached(static_cast<std::size_t>(words_for(n))), queue(static_cast<std::size_t>(n)) {}

  std::vector<std::uint64_t> reached;  // bit k: node k reached, the source included
  std::vector<int> queue;              // nodes in the order they were reached
};

// Breadth-first hop search from a 0-based source in 0..n-1. It gives the same
// reached set and totals as hop_search: a breadth-first search reaches every
// node at its least hop count, and the count and the sum of those counts do
// not depend on the order in which ties are taken.
HopTotals breadth_first_search(const RowBits& rows, int source, BreadthFirst& search);

}  // namespace tessaline
