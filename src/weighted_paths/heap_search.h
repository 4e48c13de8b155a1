#pragma once

#include <cstdint>
#include <utility>
#include <vector>

#include "interface/views.h"

namespace tessaline {

// Out-arcs of every node in ascending target order, each with the weight of
// entry (node, target), gathered once per call: a search then reads a few
// contiguous arrays instead of striding through both matrices for every row.
struct WeightedArcs {
  WeightedArcs(const AdjacencyView& adjacency, const WeightView& weights);

  std::vector<int> begin;  // n + 1 offsets
  std::vector<int> target;
  std::vector<double> weight;
};

// Min-heap of unsettled nodes keyed by (distance, node), four children per
// entry, with the position of every node so that a lowered distance moves
// its node up in place: each node is in it at most once.
class NodeHeap {
 public:
  explicit NodeHeap(int n);

  void clear();
  bool empty() const { return size_ == 0; }
  void lower(int node, double distance);  // insert, or move up after a decrease
  int pop();                              // node of least (distance, node)

 private:
  struct Entry {
    double distance;
    int node;
  };
  void place(int at, Entry entry);

  std::vector<Entry> entry_;
  std::vector<int> position_;  // -1 when not in the heap
  int size_ = 0;
};

// Scratch of one heap search, n elements each, allocated once per call and
// set afresh by every search.
struct HeapSearch {
  explicit HeapSearch(int n);

  std::vector<std::uint8_t> settled;
  std::vector<double> weighted_distance;
  std::vector<double> bound;  // the distance while unsettled, -infinity once settled
  std::vector<int> predecessor;
  std::vector<double> link_weight;  // weight of the arc (predecessor, node) that set the distance
  std::vector<double> chain;        // path length of each node summed from its far end
  NodeHeap heap;
};

// Dijkstra from a 0-based source with a heap ordered by (distance, node). It
// settles the nodes in the very order of the array search: see the .cpp.
void heap_paths(const WeightedArcs& arcs, int source, HeapSearch& search);

// Mean over the settled nodes but the source, in ascending order, of each
// node's path length summed from the node back toward the source, link by
// link; -1.0 if none was settled.
double mean_chain_length(HeapSearch& search, int source);

}  // namespace tessaline
