#include "centrality/dependency_search.h"

#include <cstddef>
#include <limits>

namespace tessaline {
DependencySearch::DependencySearch(int n)
    : order_(static_cast<std::size_t>(n)), node_(static_cast<std::size_t>(n)), heap_(n) {}

// Breadth-first: the queue is the order of settling, and every arc from a
// node of distance d to one of distance d + 1 is on a shortest path.
void DependencySearch::search_hops(const SparseGraph& graph, int source) {
  node_[source].distance = 0.0;
  node_[source].sigma = 1.0;
  node_[source].position = 0;
  order_[0] = source;
  reached_ = 1;
  for (int head = 0; head < reached_; ++head) {
    const int v = order_[head];
    const double next = node_[v].distance + 1.0;
    for (const std::uint32_t* a = graph.arcs_begin(v); a != graph.arcs_end(v); ++a) {
      const int w = static_cast<int>(*a);
      if (node_[w].position < 0) {
        node_[w].position = reached_;
        order_[reached_++] = w;
        node_[w].distance = next;
      }
      if (node_[w].distance == next) node_[w].sigma += node_[v].sigma;
    }
  }
}

// Dijkstra, settling by least (distance, node) as the heap orders them. A
// node's count is complete when it is settled: every arc into it from a
// node settled before it has been relaxed, and arcs from nodes settled
// after it are never counted (the settled check). A candidate equal to the
// distance adds paths only when it is finite, so an arc of length +infinity
// reaches nothing.
void DependencySearch::search_lengths(const SparseGraph& graph, int source) {
  node_[source].distance = 0.0;
  node_[source].sigma = 1.0;
  reached_ = 0;
  heap_.lower(source, 0.0);
  // Every node popped leaves the heap, so it is empty again at the end,
  // with no reset to pay per source.
  while (!heap_.empty()) {
    const int v = heap_.pop();
    node_[v].position = reached_;
    order_[reached_++] = v;
    const double dv = node_[v].distance;
    const std::size_t end = graph.offset[static_cast<std::size_t>(v) + 1];
    for (std::size_t a = graph.offset[v]; a < end; ++a) {
      const int w = static_cast<int>(graph.target[a]);
      if (node_[w].position >= 0) continue;
      const double candidate = dv + graph.length[a];
      if (candidate < node_[w].distance) {
        node_[w].distance = candidate;
        node_[w].sigma = node_[v].sigma;
        heap_.lower(w, candidate);
      } else if (candidate == node_[w].distance && candidate < kUnreached) {
        node_[w].sigma += node_[v].sigma;
      }
    }
  }
}

// The dependency of the source on v is the sum over v's successors w on
// the shortest-path tree of sigma[v] / sigma[w] * (1 + delta[w]) (Brandes
// 2001, theorem 6). Nodes are taken in reverse order of settling, so every
// successor, settled after v, is complete when v is reached; the
// successors are v's out-arcs in ascending order that pass the test of the
// search, which reads only out-arcs, so no predecessor lists are kept.
void DependencySearch::add_source(const SparseGraph& graph, int source, double* node_sum, double* arc_sum) {
  const bool hops = graph.length.empty();
  if (hops) {
    search_hops(graph, source);
  } else {
    search_lengths(graph, source);
  }
  for (int i = reached_ - 1; i >= 0; --i) {
    const int v = order_[i];
    const double dv = node_[v].distance;
    const double sv = node_[v].sigma;
    double delta = 0.0;
    const std::size_t end = graph.offset[static_cast<std::size_t>(v) + 1];
    for (std::size_t a = graph.offset[v]; a < end; ++a) {
      const int w = static_cast<int>(graph.target[a]);
      if (node_[w].position <= i) continue;  // unreached (-1), v itself, or settled before v
      const double step = hops ? 1.0 : graph.length[a];
      const double dw = dv + step;
      if (!(dw == node_[w].distance && dw < kUnreached)) continue;
      const double share = sv * node_[w].delta;
      delta = delta + share;
      if (arc_sum != nullptr) arc_sum[a] += share;
    }
    // What each predecessor u of v takes from v is sigma[u] / sigma[v] *
    // (1 + delta[v]): the factor after sigma[u] is v's alone, formed once.
    node_[v].delta = (1.0 + delta) / sv;
    if (v != source) node_sum[v] += delta;
  }
  for (int i = 0; i < reached_; ++i) {
    const int v = order_[i];
    node_[v] = Node();
  }
}

}  // namespace tessaline
