#pragma once

#include "interface/views.h"

namespace tessaline {

// Hop counts start here for every node but the source; a node is reached only
// below it.
constexpr int UNREACHED_DISTANCE = 100000;

// What one hop search settled besides its source.
struct HopTotals {
  int reached = 0;        // nodes settled, the source not counted
  long long hop_sum = 0;  // sum of their hop distances
};

// Mean hop distance as one division of the sum by the count; -1.0 when the
// source reached nothing.
inline double mean_hop_distance(const HopTotals& totals) {
  if (totals.reached == 0) return -1.0;
  return static_cast<double>(totals.hop_sum) / static_cast<double>(totals.reached);
}

// The 0-based source of a 1-based host node. A node below 1 maps to -1,
// which reaches nothing; node - 1 itself would overflow for the least int,
// which is R's NA_integer_.
inline int source_of_node(int node) { return node >= 1 ? node - 1 : -1; }

// Hop search from a 0-based source over rows of the adjacency (n >= 1).
// visited (n ints) ends as 1 for the source and every node reached, else 0;
// hop_distance (n ints) is scratch. A source outside 0..n-1 reaches nothing
// and leaves visited all 0.
HopTotals hop_search(const AdjacencyView& adjacency, int source, int* visited, int* hop_distance);

}  // namespace tessaline
