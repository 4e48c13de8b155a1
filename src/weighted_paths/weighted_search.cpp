#include "weighted_paths/weighted_search.h"

namespace tessaline {

void weighted_paths(const AdjacencyView& adjacency, const WeightView& weights, int source,
                    WeightedSearch& search) {
  const int n = adjacency.size();
  int* visited = search.visited.data();
  double* distance = search.weighted_distance.data();
  int* predecessor = search.predecessor.data();
  for (int j = 0; j < n; ++j) {
    const bool is_source = j == source;
    visited[j] = is_source ? 1 : 0;
    distance[j] = is_source ? 0.0 : UNREACHED_WEIGHTED_DISTANCE;
    predecessor[j] = is_source ? SOURCE_PREDECESSOR : NO_PREDECESSOR;
  }

  // Only a settled node is expanded and only unsettled nodes are lowered, so
  // every predecessor is settled before the node that names it: a chain
  // always ends at the source, whatever the weights (a NaN candidate fails the
  // strict comparison and lowers nothing).
  int current = source;
  for (;;) {
    for (int k = 0; k < n; ++k) {
      if (visited[k] != 0 || !is_edge(adjacency, current, k)) continue;
      const double candidate = distance[current] + weights.at(current, k);
      // Strict: of two routes of equal computed length the first found stays.
      if (distance[k] > candidate) {
        distance[k] = candidate;
        predecessor[k] = current;
      }
    }
    // Strict again: the lowest-numbered node wins a tie, and a node still at
    // the cut-off is never chosen.
    double best = UNREACHED_WEIGHTED_DISTANCE;
    for (int d = 0; d < n; ++d) {
      if (visited[d] == 0 && distance[d] < best) {
        best = distance[d];
        current = d;
      }
    }
    if (best >= UNREACHED_WEIGHTED_DISTANCE) break;
    visited[current] = 1;
  }
}

double chain_length(const WeightView& weights, const WeightedSearch& search, int source, int x) {
  double sum = 0.0;
  for (int later = x; later != source;) {
    const int earlier = search.predecessor[static_cast<std::size_t>(later)];
    sum = sum + weights.at(earlier, later);
    later = earlier;
  }
  return sum;
}

double mean_chain_length(const WeightView& weights, const WeightedSearch& search, int source) {
  const int n = weights.size();
  int count = 0;
  double sum = 0.0;
  for (int x = 0; x < n; ++x) {
    if (x == source || search.visited[static_cast<std::size_t>(x)] == 0) continue;
    ++count;
    sum = sum + chain_length(weights, search, source, x);
  }
  if (count == 0) return -1.0;
  return sum / static_cast<double>(count);
}

}  // namespace tessaline
