#pragma once

#include <cstdint>
#include <vector>

#include "connectivity/connectivity.h"
#include "core/sparse_graph.h"

namespace tessaline {

// Scratch of breadth-first searches over a sparse graph, n bytes and n ints,
// allocated once per call. A search unmarks only the nodes the one before it
// reached, so a run of searches costs the nodes and arcs they reach, not n
// each.
struct ListSearch {
  explicit ListSearch(int n) : reached(static_cast<std::size_t>(n), 0), queue(static_cast<std::size_t>(n)) {}

  std::vector<std::uint8_t> reached;  // 1 for each node the last search reached, the source included
  std::vector<int> queue;             // those nodes in the order they were reached
  int count = 0;                      // how many of them
};

// Breadth-first search from source along the arcs: reaches every node that
// a path from source leads to, at its least hop count. The count of those
// nodes and the sum of their hop counts, the source not counted: neither
// depends on the order in which the nodes of one level are taken, so both
// are those of the bitset search on the graph's row bits.
HopTotals list_breadth_first_search(const SparseGraph& graph, int source, ListSearch& search);

}  // namespace tessaline
