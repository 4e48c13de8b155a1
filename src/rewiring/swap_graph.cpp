#include "rewiring/swap_graph.h"

#include <algorithm>
#include <stdexcept>
#include <utility>

namespace tessaline {

SwapGraph::SwapGraph(int n)
    : n_(n > 0 ? n : 0),
      run_start_(static_cast<std::size_t>(n_) + 1, 0),
      pairs_(n_),
      reached_(static_cast<std::size_t>(n_)),
      queue_(static_cast<std::size_t>(n_)) {}

SwapGraph::SwapGraph(const AdjacencyView& adjacency) : SwapGraph(adjacency.size()) {
  // Blocks of entries that hold no 1 are passed over after one branch-free
  // test, which is most of a sparse matrix.
  constexpr int kBlock = 32;
  for (int j = 1; j < n_; ++j) {
    const int* column = adjacency.column(j);
    for (int start = 0; start < j; start += kBlock) {
      const int end = std::min(j, start + kBlock);
      bool any = false;
      for (int i = start; i < end; ++i) any |= column[i] == 1;
      if (!any) continue;
      for (int i = start; i < end; ++i)
        if (column[i] == 1) pairs_.set(i, j);
    }
  }
  list_edges();
}

// Bit j of row i is entry (i, j) of the matrix the rows stand for, so the
// pairs set here are those the matrix constructor sets from the same graph.
SwapGraph::SwapGraph(const RowBits& rows) : SwapGraph(rows.size()) {
  for (int i = 0; i < n_; ++i) {
    for_each_set_bit(rows.row(i), rows.words(), [&](int j) {
      if (j > i) pairs_.set(i, j);
    });
  }
  list_edges();
}

// The edges are listed in the order of the pass down the columns of the
// upper triangle, whichever form the graph came in, so the same graph and
// the same draws make the same swaps.
void SwapGraph::list_edges() {
  pairs_.for_each_upper_pair([&](int i, int j) {
    if (edges_.size() == kMaxEdges) throw std::length_error("too many edges to rewire");
    edges_.push_back(Edge{i, j, 0, 0});
  });
  std::vector<int> degree(static_cast<std::size_t>(n_), 0);
  for (const Edge& e : edges_) {
    ++degree[e.u];
    ++degree[e.v];
  }
  for (int u = 0; u < n_; ++u) {
    run_start_[u + 1] = run_start_[u] + degree[u];
    if (degree[u] > 0) ++linked_nodes_;
  }
  neighbours_.resize(2 * edges_.size());
  std::vector<int>& filled = degree;
  std::fill(filled.begin(), filled.end(), 0);
  for (Edge& e : edges_) {
    e.slot_u = run_start_[e.u] + filled[e.u]++;
    e.slot_v = run_start_[e.v] + filled[e.v]++;
    neighbours_[e.slot_u] = e.v;
    neighbours_[e.slot_v] = e.u;
  }
}

bool SwapGraph::connected() {
  if (linked_nodes_ == 0) return true;
  std::fill(reached_.begin(), reached_.end(), 0);
  const int start = edges_.front().u;
  int head = 0;
  int tail = 0;
  queue_[tail++] = start;
  reached_[start] = 1;
  while (head < tail) {
    const int u = queue_[head++];
    for (int s = run_start_[u]; s < run_start_[u + 1]; ++s) {
      const int w = neighbours_[s];
      if (reached_[w]) continue;
      reached_[w] = 1;
      queue_[tail++] = w;
    }
  }
  return tail == linked_nodes_;
}

int SwapGraph::ring_distance(int i, int j) const {
  const int gap = i > j ? i - j : j - i;
  return std::min(gap, n_ - gap);
}

bool SwapGraph::attempt(UniformDraws& draws, SwapRule rule, SwapMove& move) {
  const std::size_t m = edges_.size();
  const auto first = static_cast<std::size_t>(draws.below(static_cast<std::int64_t>(m)));
  const auto pick = static_cast<std::size_t>(draws.below(static_cast<std::int64_t>(2 * m)));
  const std::size_t second = pick >> 1;
  if (first == second) return false;
  Edge& e1 = edges_[first];
  Edge& e2 = edges_[second];
  const bool reversed = pick & 1;
  const int a = e1.u;
  const int b = e1.v;
  const int c = reversed ? e2.v : e2.u;
  const int d = reversed ? e2.u : e2.v;
  if (a == d || c == b) return false;
  if (pairs_.has(a, d) || pairs_.has(c, b)) return false;
  if (rule == SwapRule::kTowardRing &&
      ring_distance(a, d) + ring_distance(c, b) >= ring_distance(a, b) + ring_distance(c, d))
    return false;
  if (reversed) turn(e2);
  exchange(e1, e2);
  move = SwapMove{first, second, reversed};
  return true;
}

void SwapGraph::undo(const SwapMove& move) {
  Edge& second = edges_[move.second];
  exchange(edges_[move.first], second);
  if (move.reversed) turn(second);
}

void SwapGraph::turn(Edge& e) {
  std::swap(e.u, e.v);
  std::swap(e.slot_u, e.slot_v);
}

void SwapGraph::exchange(Edge& first, Edge& second) {
  const int a = first.u;
  const int b = first.v;
  const int c = second.u;
  const int d = second.v;
  pairs_.clear(a, b);
  pairs_.clear(c, d);
  pairs_.set(a, d);
  pairs_.set(c, b);
  neighbours_[first.slot_u] = d;
  neighbours_[first.slot_v] = c;
  neighbours_[second.slot_u] = b;
  neighbours_[second.slot_v] = a;
  // a keeps its slot and now holds d; d's slot that held c now holds a, and
  // so on round the four nodes.
  const Edge ad{a, d, first.slot_u, second.slot_v};
  const Edge cb{c, b, second.slot_u, first.slot_v};
  first = ad;
  second = cb;
}

}  // namespace tessaline
