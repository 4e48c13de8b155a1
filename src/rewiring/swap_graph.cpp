#include "rewiring/swap_graph.h"

#include <algorithm>
#include <numeric>
#include <stdexcept>
#include <utility>

#include "core/off_diagonal.h"

namespace tessaline {
namespace {

void check_edge_count(std::size_t edges) {
  if (edges >= SwapGraph::kMaxEdges) throw std::length_error("too many edges to rewire");
}

}  // namespace

SwapGraph::SwapGraph(const AdjacencyView& adjacency) : n_(adjacency.size() > 0 ? adjacency.size() : 0) {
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
      for (int i = start; i < end; ++i) {
        if (column[i] != 1) continue;
        check_edge_count(edges_.size());
        edges_.push_back(Edge{i, j, 0, 0});
      }
    }
  }
  lay_out();
}

// Bit j of row i is entry (i, j) of the matrix the rows stand for. The edges
// are put in the order of the pass down the columns of the upper triangle
// (by j, then by i) that the matrix constructor makes, whichever form the
// graph came in, so the same graph and the same draws make the same swaps.
// The rows are read by i, so the edges are placed by a counting sort on j,
// which keeps them by i within each j.
SwapGraph::SwapGraph(const RowBits& rows) : n_(rows.size()) {
  std::vector<std::size_t> at(static_cast<std::size_t>(n_) + 1, 0);
  std::size_t m = 0;
  for (int i = 0; i < n_; ++i) {
    for_each_set_bit(rows.row(i), rows.words(), [&](int j) {
      if (j <= i) return;
      ++at[j + 1];
      ++m;
    });
  }
  check_edge_count(m);
  for (int j = 0; j < n_; ++j) at[j + 1] += at[j];
  edges_.resize(m);
  for (int i = 0; i < n_; ++i) {
    for_each_set_bit(rows.row(i), rows.words(), [&](int j) {
      if (j > i) edges_[at[j]++] = Edge{i, j, 0, 0};
    });
  }
  lay_out();
}

SwapGraph::SwapGraph(const EdgeList& graph) : n_(graph.n > 0 ? graph.n : 0) {
  if (graph.ends.size() % 2 != 0) throw std::invalid_argument("an edge list needs two ends per edge");
  const std::size_t m = graph.ends.size() / 2;
  check_edge_count(m);
  edges_.reserve(m);
  for (std::size_t k = 0; k < m; ++k) {
    const int u = graph.ends[2 * k];
    const int v = graph.ends[2 * k + 1];
    if (u < 0 || u >= n_ || v < 0 || v >= n_) throw std::invalid_argument("an edge's end is not a node");
    if (u == v) throw std::invalid_argument("an edge list of a simple graph has no loop");
    edges_.push_back(Edge{u, v, 0, 0});
  }
  if (!lay_out()) throw std::invalid_argument("an edge list of a simple graph lists no pair twice");
}

bool SwapGraph::lay_out() {
  run_start_.assign(static_cast<std::size_t>(n_) + 1, 0);
  reached_.assign(static_cast<std::size_t>(n_), 0);
  queue_.assign(static_cast<std::size_t>(n_), 0);
  pairs_ = EdgeSet(n_, edges_.size());
  bool simple = true;
  for (const Edge& e : edges_) simple &= pairs_.insert(e.u, e.v);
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
  std::vector<int> labels(static_cast<std::size_t>(n_));
  std::iota(labels.begin(), labels.end(), 0);
  place_on_ring(std::move(labels));
  return simple;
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

void SwapGraph::place_on_ring(std::vector<int> position) {
  position_ = std::move(position);
  ring_length_ = 0;
  for (const Edge& e : edges_) ring_length_ += ring_distance(e.u, e.v);
}

int SwapGraph::ring_distance(int i, int j) const {
  const int pi = position_[i];
  const int pj = position_[j];
  const int gap = pi > pj ? pi - pj : pj - pi;
  return std::min(gap, n_ - gap);
}

// The ring's test is compiled out of the random walk, whose loop then runs
// exactly the steps it ran before the lattice rules tracked a length.
bool SwapGraph::attempt(UniformDraws& draws, SwapRule rule, SwapMove& move) {
  return rule == SwapRule::kAnySimple ? propose<false>(draws, rule, move) : propose<true>(draws, rule, move);
}

template <bool kRing>
bool SwapGraph::propose(UniformDraws& draws, SwapRule rule, SwapMove& move) {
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
  // A swap is kept when it passes both tests, so their order decides
  // nothing; the ring's, four loads from an array of n, comes first, since
  // it turns down most proposals of a latticization.
  long long change = 0;
  if (kRing) {
    change = ring_distance(a, d) + ring_distance(c, b) - ring_distance(a, b) - ring_distance(c, d);
    if (change > 0 || (change == 0 && rule == SwapRule::kShorterRing)) return false;
  }
  if (a == d || c == b) return false;
  if (pairs_.has(a, d) || pairs_.has(c, b)) return false;
  if (kRing) ring_length_ += change;
  if (reversed) turn(e2);
  exchange(e1, e2);
  move = SwapMove{static_cast<std::uint32_t>(first), static_cast<std::uint32_t>(second), reversed, change};
  return true;
}

void SwapGraph::undo(const SwapMove& move) {
  Edge& second = edges_[move.second];
  exchange(edges_[move.first], second);
  if (move.reversed) turn(second);
  ring_length_ -= move.ring_change;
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
  pairs_.erase(a, b);
  pairs_.erase(c, d);
  pairs_.add(a, d);
  pairs_.add(c, b);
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

// Through the generators' one column writer; the matrix is n*n ints, so
// the rows it is written from add a thirty-second to it.
void SwapGraph::write(const MutableAdjacencyView& adjacency) const { write_edges(adjacency, row_bits()); }

RowBits SwapGraph::row_bits() const {
  RowBits rows = RowBits::all_clear(n_);
  for (const Edge& e : edges_) {
    set_bit(rows.row(e.u), e.v);
    set_bit(rows.row(e.v), e.u);
  }
  return rows;
}

void SwapGraph::write_ends(std::vector<int>& ends) const {
  ends.resize(2 * edges_.size());
  for (std::size_t k = 0; k < edges_.size(); ++k) {
    ends[2 * k] = std::min(edges_[k].u, edges_[k].v);
    ends[2 * k + 1] = std::max(edges_[k].u, edges_[k].v);
  }
}

}  // namespace tessaline
