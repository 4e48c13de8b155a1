#include "weighted_paths/heap_dijkstra.h"

#include <algorithm>
#include <limits>

namespace tessaline {
namespace {

// The order of the plain array search's selection: less distance first, then
// the lower node. Keys are never NaN (see heap_dijkstra), so this is a strict
// order; written without branches, as the outcome is unpredictable.
bool before(double distance_a, int node_a, double distance_b, int node_b) {
  return (distance_a < distance_b) | ((distance_a == distance_b) & (node_a < node_b));
}

}  // namespace

NodeHeap::NodeHeap(int n) : entry_(static_cast<std::size_t>(n)), position_(static_cast<std::size_t>(n), -1) {}

void NodeHeap::clear() {
  std::fill(position_.begin(), position_.end(), -1);
  size_ = 0;
}

void NodeHeap::place(int at, Entry entry) {
  entry_[at] = entry;
  position_[entry.node] = at;
}

void NodeHeap::lower(int node, double distance) {
  int at = position_[node] < 0 ? size_++ : position_[node];
  while (at > 0) {
    const int parent = (at - 1) / 4;
    if (!before(distance, node, entry_[parent].distance, entry_[parent].node)) break;
    place(at, entry_[parent]);
    at = parent;
  }
  place(at, Entry{distance, node});
}

int NodeHeap::pop() {
  const int top = entry_[0].node;
  position_[top] = -1;
  --size_;
  if (size_ == 0) return top;
  const Entry last = entry_[size_];
  int at = 0;
  for (;;) {
    const int first = 4 * at + 1;
    if (first >= size_) break;
    const int end = std::min(first + 4, size_);
    int least = first;
    for (int c = first + 1; c < end; ++c)
      least =
          before(entry_[c].distance, entry_[c].node, entry_[least].distance, entry_[least].node) ? c : least;
    if (!before(entry_[least].distance, entry_[least].node, last.distance, last.node)) break;
    place(at, entry_[least]);
    at = least;
  }
  place(at, last);
  return top;
}

HeapSearch::HeapSearch(int n)
    : settled(static_cast<std::size_t>(n)),
      weighted_distance(static_cast<std::size_t>(n)),
      bound(static_cast<std::size_t>(n)),
      predecessor(static_cast<std::size_t>(n)),
      link_weight(static_cast<std::size_t>(n)),
      chain(static_cast<std::size_t>(n)),
      heap(n) {}

// Why this settles the same nodes in the same order, with the same distances
// and predecessors, as the plain array search (which selects, among the
// unsettled nodes below the cut-off, the one of least distance and then of
// least number, and relaxes its row in ascending target order):
// - A distance is lowered only to a candidate strictly below it, and a NaN
//   candidate lowers nothing, so distances are never NaN and every key is
//   below the cut-off, which itself never enters the heap. The heap thus
//   holds exactly the unsettled nodes the array scan may select, each at its
//   current distance. (With no cut-off, +infinity, an infinite candidate is
//   not below it either: a path of infinite length counts as absent.)
// - (distance, node) keys compare by distance and then by node, with the
//   same < as the array scan, so the top is the unsettled node of least
//   distance and, among equals, of least number: the array's choice.
// - Each row is relaxed in ascending target order with the same strict
//   comparison and the same sum distance + weight, so each lowering happens
//   as in the array search and the same arc wins ties. A settled node's
//   bound is -infinity, which no candidate is strictly below: the test
//   bound > candidate is the array's "unsettled and distance > candidate"
//   without a branch on the settled flag.
// The cut-off is read only by the two fills that start the search: the
// relaxation loop compares against bound, whatever value it started at.
template <class Graph>
void heap_dijkstra(const Graph& arcs, int source, double cut_off, HeapSearch& search) {
  const int n = static_cast<int>(search.settled.size());
  std::uint8_t* settled = search.settled.data();
  double* distance = search.weighted_distance.data();
  double* bound = search.bound.data();
  int* predecessor = search.predecessor.data();
  double* link_weight = search.link_weight.data();
  std::fill(settled, settled + n, std::uint8_t{0});
  std::fill(distance, distance + n, cut_off);
  std::fill(bound, bound + n, cut_off);
  std::fill(predecessor, predecessor + n, kNoPredecessor);
  NodeHeap& heap = search.heap;
  heap.clear();
  const double* length = arc_values(arcs);
  distance[source] = 0.0;
  predecessor[source] = kSourcePredecessor;
  for (int current = source;;) {
    settled[current] = 1;
    bound[current] = -std::numeric_limits<double>::infinity();
    const double from = distance[current];
    const std::size_t end = first_arc(arcs, current + 1);
    for (std::size_t a = first_arc(arcs, current); a < end; ++a) {
      const int k = static_cast<int>(arcs.target[a]);
      const double candidate = from + length[a];
      if (bound[k] > candidate) {
        bound[k] = distance[k] = candidate;
        predecessor[k] = current;
        link_weight[k] = length[a];
        heap.lower(k, candidate);
      }
    }
    if (heap.empty()) return;
    current = heap.pop();
  }
}

template void heap_dijkstra(const AdjacencyLists&, int, double, HeapSearch&);
template void heap_dijkstra(const SparseGraph&, int, double, HeapSearch&);

// link_weight holds the very entry (predecessor, node) that the plain chain
// walk reads back from the weights, so each chain's sum, formed link by link
// from its far end, is the same. A walk is a run of dependent loads, so
// several walks go side by side, each still in its own order, and their
// latencies overlap; the means then add the finished sums in ascending node
// order, as the plain loop does.
double mean_chain_length(HeapSearch& search, int source) {
  const int n = static_cast<int>(search.settled.size());
  const std::uint8_t* settled = search.settled.data();
  const int* predecessor = search.predecessor.data();
  const double* link_weight = search.link_weight.data();
  double* chain = search.chain.data();
  int next_x = 0;
  const auto next_walk = [&]() {
    while (next_x < n && (next_x == source || !settled[next_x])) ++next_x;
    return next_x < n ? next_x++ : -1;
  };
  constexpr int kWalks = 8;
  int at[kWalks], whose[kWalks];
  double sum[kWalks];
  int active = 0;
  for (int x; active < kWalks && (x = next_walk()) >= 0; ++active) {
    at[active] = whose[active] = x;
    sum[active] = 0.0;
  }
  while (active > 0) {
    for (int w = 0; w < active;) {
      sum[w] = sum[w] + link_weight[at[w]];
      at[w] = predecessor[at[w]];
      if (at[w] != source) {
        ++w;
        continue;
      }
      chain[whose[w]] = sum[w];
      const int x = next_walk();
      if (x >= 0) {
        at[w] = whose[w] = x;
        sum[w] = 0.0;
        ++w;
      } else {
        --active;
        at[w] = at[active];
        whose[w] = whose[active];
        sum[w] = sum[active];
      }
    }
  }
  int count = 0;
  double total = 0.0;
  for (int x = 0; x < n; ++x) {
    if (x == source || !settled[x]) continue;
    ++count;
    total = total + chain[x];
  }
  if (count == 0) return -1.0;
  return total / static_cast<double>(count);
}

}  // namespace tessaline
