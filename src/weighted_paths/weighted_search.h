#pragma once

#include <vector>

#include "interface/views.h"

namespace tessaline {

// Every node but the source starts at this length, and each selection of the
// next node starts from it: a path of this length or more counts as absent.
constexpr double UNREACHED_WEIGHTED_DISTANCE = 100000.0;

// Predecessor codes that are not node numbers and are never followed.
constexpr int SOURCE_PREDECESSOR = -1;
constexpr int NO_PREDECESSOR = -2;

// Scratch of one weighted search, n elements each, allocated once per call
// and set afresh by every search.
struct WeightedSearch {
  explicit WeightedSearch(int n)
      : visited(static_cast<std::size_t>(n)),
        weighted_distance(static_cast<std::size_t>(n)),
        predecessor(static_cast<std::size_t>(n)) {}

  std::vector<int> visited;               // 1 once settled: distance and predecessor final
  std::vector<double> weighted_distance;  // least length found from the source
  std::vector<int> predecessor;           // node whose expansion last lowered the distance
};

// Array Dijkstra from a 0-based source (0 <= source < n, n the size of both
// views and of search). Weights enter the arithmetic unchanged, whatever
// their sign or class.
void weighted_paths(const AdjacencyView& adjacency, const WeightView& weights, int source,
                    WeightedSearch& search);

// Length of the settled node x's path, summed again along its predecessor
// chain from x back toward the source, each link read in the direction the
// search used it: entry (predecessor, later node).
double chain_length(const WeightView& weights, const WeightedSearch& search, int source, int x);

// Mean of chain_length over every node the search from source settled, the
// source itself left out, in ascending node order; -1.0 if it settled none.
double mean_chain_length(const WeightView& weights, const WeightedSearch& search, int source);

}  // namespace tessaline
