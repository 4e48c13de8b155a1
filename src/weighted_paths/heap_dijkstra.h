#pragma once

#include <cstdint>
#include <vector>

#include "core/adjacency_lists.h"
#include "core/arc_layout.h"
#include "core/sparse_graph.h"
#include "weighted_paths/weighted_paths.h"

namespace tessaline {

// Predecessor codes that are not node numbers and are never followed.
constexpr int kSourcePredecessor = -1;
constexpr int kNoPredecessor = -2;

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

// Scratch of one heap Dijkstra, n elements each, allocated once per call (and
// per thread) and set afresh by every search.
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

// Dijkstra from a 0-based source over arcs with their lengths, with a heap
// ordered by (distance, node), reaching only nodes below cut_off. It settles
// the nodes in the very order of the plain array search, which scans for the
// least distance: see the .cpp. Defined for AdjacencyLists and SparseGraph
// (with a length on every arc).
template <class Graph>
void heap_dijkstra(const Graph& arcs, int source, double cut_off, HeapSearch& search);

// Mean over the settled nodes but the source, in ascending order, of each
// node's path length summed from the node back toward the source, link by
// link; -1.0 if none was settled.
double mean_chain_length(HeapSearch& search, int source);

// About the work of one heap_dijkstra and mean_chain_length, in the steps of
// threads_worth_starting: a relaxation per arc, and per node a pop from the
// heap, a chain walk of a few links and the passes that set the scratch.
template <class Graph>
double steps_per_heap_search(const Graph& arcs) {
  return 2.0 * arc_count(arcs) + 40.0 * arcs.size();
}

// The measures of weighted_paths.h over arcs already laid out with their
// lengths, which the forms with a matrix of lengths, the unit-length forms
// and the sparse forms all hand over (Graph is AdjacencyLists or
// SparseGraph).
template <class Graph>
void every_mean_path_length(const Graph& arcs, double* mean_path_length, int threads, ThreadUse use,
                            double cut_off);
// The efficiency total, not yet divided by the pairs; mean_path_length and
// distances may be null, for no means and no matrix.
template <class Graph>
double every_efficiency(const Graph& arcs, double* mean_path_length, const DistanceView* distances,
                        int threads, ThreadUse use, double cut_off);

// Every node's arcs, each of length 1.0.
AdjacencyLists unit_length_arcs(const AdjacencyView& adjacency, int threads, ThreadUse use);

}  // namespace tessaline
