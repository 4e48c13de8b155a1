#pragma once

#include <cstdint>
#include <limits>
#include <vector>

#include "core/sparse_graph.h"
#include "weighted_paths/heap_dijkstra.h"

namespace tessaline {

// The scratch of one source's search and the back-propagation of its
// dependencies (Brandes 2001), n elements each, allocated once per thread
// and reset after every source only where the source reached.
class DependencySearch {
 public:
  explicit DependencySearch(int n);

  // Searches from source (by hops when graph.length is empty, else by
  // Dijkstra over the lengths), then accumulates the dependency of the
  // source on every node it reached, in reverse order of settling, and adds
  // it to node_sum[v] for every reached v but the source, and each arc's
  // share to arc_sum[a] (unless arc_sum is null).
  void add_source(const SparseGraph& graph, int source, double* node_sum, double* arc_sum);

 private:
  void search_hops(const SparseGraph& graph, int source);
  void search_lengths(const SparseGraph& graph, int source);

  // What the searches read of a node, together: following an arc to a node
  // far away in memory then costs one cache line (32 bytes, aligned), not
  // one per array.
  static constexpr double kUnreached = std::numeric_limits<double>::infinity();
  struct alignas(32) Node {
    double distance = kUnreached;  // +infinity when not reached
    double sigma = 0.0;            // shortest paths from the source, 0 when not reached
    double delta = 0.0;            // (1 + the source's dependency on the node) / sigma
    int position = -1;             // the node's place in order_, -1 when not reached
  };

  std::vector<int> order_;  // the reached nodes in the order they were settled
  std::vector<Node> node_;
  NodeHeap heap_;
  int reached_ = 0;
};

}  // namespace tessaline
