#include "rewiring/swap_graph.h"

#include <algorithm>
#include <numeric>
#include <stdexcept>
#include <type_traits>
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
  slot_edge_.resize(2 * edges_.size());
  std::vector<int>& filled = degree;
  std::fill(filled.begin(), filled.end(), 0);
  for (std::size_t k = 0; k < edges_.size(); ++k) {
    Edge& e = edges_[k];
    e.slot_u = run_start_[e.u] + filled[e.u]++;
    e.slot_v = run_start_[e.v] + filled[e.v]++;
    neighbours_[e.slot_u] = e.v;
    neighbours_[e.slot_v] = e.u;
    slot_edge_[e.slot_u] = slot_edge_[e.slot_v] = static_cast<int>(k);
  }
  // The near proposals look for the second edge among the ring's places
  // within about one mean degree of an end of the first: where a lattice
  // keeps each node's neighbours.
  const long long mean_degree = n_ > 0 ? (2 * static_cast<long long>(edges_.size()) + n_ - 1) / n_ : 1;
  reach_ = static_cast<int>(std::max<long long>(1, std::min<long long>(mean_degree, n_ / 2)));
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
  near_next_ = false;
  at_position_.resize(position_.size());
  for (std::size_t u = 0; u < position_.size(); ++u) at_position_[position_[u]] = static_cast<int>(u);
  ring_length_ = 0;
  for (const Edge& e : edges_) ring_length_ += ring_distance(e.u, e.v);
  slot_place_.resize(neighbours_.size());
  for (std::size_t t = 0; t < neighbours_.size(); ++t) slot_place_[t] = position_[neighbours_[t]];
}

void SwapGraph::weigh_ring(std::vector<double> weights) { weights_ = std::move(weights); }

double SwapGraph::lattice_cost() const {
  double cost = 0;
  for (std::size_t k = 0; k < edges_.size(); ++k)
    cost += ring_distance(edges_[k].u, edges_[k].v) * (weights_.empty() ? 1.0 : weights_[k]);
  return cost;
}

int SwapGraph::ring_distance(int i, int j) const {
  const int pi = position_[i];
  const int pj = position_[j];
  const int gap = pi > pj ? pi - pj : pj - pi;
  return std::min(gap, n_ - gap);
}

// The ring's test is compiled out of the random walk, whose loop then runs
// exactly the steps it ran before the lattice rules tracked a length.
// Under kNoLongerRing, the latticization's rule, the attempts alternate
// between a uniform proposal and one drawn near the ring (see
// propose_near_ring).
bool SwapGraph::attempt(UniformDraws& draws, SwapRule rule, SwapMove& move) {
  if (rule == SwapRule::kAnySimple) return propose<false>(draws, rule, move);
  if (rule == SwapRule::kNoLongerRing) {
    near_next_ = !near_next_;
    if (!near_next_) return propose_near_ring(draws, move);
  }
  return propose<true>(draws, rule, move);
}

template <bool kRing>
bool SwapGraph::propose(UniformDraws& draws, SwapRule rule, SwapMove& move) {
  const std::size_t m = edges_.size();
  const auto first = static_cast<std::size_t>(draws.below(static_cast<std::int64_t>(m)));
  const auto pick = static_cast<std::size_t>(draws.below(static_cast<std::int64_t>(2 * m)));
  const std::size_t second = pick >> 1;
  if (first == second) return false;
  const bool reversed = pick & 1;
  if (kRing) return apply_if_kept(first, false, second, reversed, rule, move);
  Edge& e1 = edges_[first];
  Edge& e2 = edges_[second];
  const int a = e1.u;
  const int b = e1.v;
  const int c = reversed ? e2.v : e2.u;
  const int d = reversed ? e2.u : e2.v;
  if (a == d || c == b) return false;
  if (pairs_.has(a, d) || pairs_.has(c, b)) return false;
  if (reversed) turn(e2);
  exchange(e1, e2);
  move = SwapMove{
      static_cast<std::uint32_t>(first), static_cast<std::uint32_t>(second), reversed, false, false, 0};
  return true;
}

// Why the near proposals leave the latticization's end where it was. A
// uniform proposal draws the swap {a, b}, {c, d} -> {a, d}, {c, b} that
// shortens a long edge only when it happens to pair that edge with one
// whose ends lie near the far ends of it, which near a lattice is one
// draw in many thousands; a near proposal draws the first edge {a, b} with
// either end as b, a place on the ring within reach_ of b's, and a
// neighbour d of the node c there, so it pairs the long edge with an edge
// beside its end, the swap that slides that end along the ring. Both kinds
// are tested and applied by the same rule, and every swap keeps the degrees
// and never lengthens the cost, so the run is the same descent with more
// of its useful steps proposed. Its end is the same: every other attempt is
// uniform, which proposes every swap the rule could take, so a graph the
// run settles in is one where no swap in reach of a uniform proposal lowers
// the cost, as before; a near proposal adds no swap a uniform one lacks
// (turning the first edge round gives, for weighted edges, the same swap
// with the weights the other way round, which a uniform proposal of the
// other edge first makes). The draws per attempt differ (three for a near
// proposal, two when the ring's place holds a node without edges), which
// changes which graph a seed gives, not what the run converges to.
bool SwapGraph::propose_near_ring(UniformDraws& draws, SwapMove& move) {
  const std::size_t m = edges_.size();
  const auto pick = static_cast<std::size_t>(draws.below(static_cast<std::int64_t>(2 * m)));
  const std::size_t first = pick >> 1;
  const bool first_reversed = pick & 1;
  const Edge& e1 = edges_[first];
  const int b = first_reversed ? e1.u : e1.v;
  const auto step = static_cast<int>(draws.below(2 * static_cast<std::int64_t>(reach_)));
  const int offset = step < reach_ ? step - reach_ : step - reach_ + 1;
  int place = position_[b] + offset;
  if (place < 0) place += n_;
  if (place >= n_) place -= n_;
  const int c = at_position_[place];
  const int degree = run_start_[c + 1] - run_start_[c];
  if (degree == 0) return false;
  const int slot = run_start_[c] + static_cast<int>(draws.below(degree));
  const auto second = static_cast<std::size_t>(slot_edge_[slot]);
  if (second == first) return false;
  return apply_if_kept(first, first_reversed, second, edges_[second].u != c, SwapRule::kNoLongerRing, move);
}

// The sweep tests the same swaps a near proposal draws (see
// propose_near_ring), every one of them in a fixed order rather than some
// at random: the first edge is b's edge in slot s, read as {a, b}, the
// second each edge {c, d} of each node c within reach of b on the ring. Of
// the swaps of one slot that keep the graph simple it makes the one that
// lowers the lattice cost most, or, when none lowers it, the first that
// keeps it (a tie, kept as the random proposals keep them, so that the
// sweeps move along a plateau to where a fall is open again). Either is a
// swap of Sporns and Zwi's rule. The screen of the cost comes first, from
// positions alone, since it turns down nearly every swap a sweep tests; the
// cost is then tested again by apply_if_kept, which makes the swap.
long long SwapGraph::sweep_node(int b, long long budget, std::vector<SwapMove>* applied,
                                InterruptPoll* poll) {
  return weights_.empty() ? sweep_slots<int>(b, budget, applied, poll)
                          : sweep_slots<double>(b, budget, applied, poll);
}

// Score is the type of the cost's change: int for the ring distance, whose
// loop then makes no floating-point test, double with weights.
template <class Score>
long long SwapGraph::sweep_slots(int b, long long budget, std::vector<SwapMove>* applied,
                                 InterruptPoll* poll) {
  constexpr long long kPollTests = 4096;
  long long tested = 0;
  long long polled = 0;
  const int n = n_;
  const int home = position_[b];
  const int* places = slot_place_.data();
  const int* records = slot_edge_.data();
  const double* weights = weights_.data();
  for (int s = run_start_[b]; s < run_start_[b + 1]; ++s) {
    if (poll != nullptr && tested - polled >= kPollTests) {
      poll->check();
      polled = tested;
    }
    const int a = neighbours_[s];
    const auto first = static_cast<std::size_t>(records[s]);
    const int pa = position_[a];
    const int ab = ring_distance(a, b);
    Score best = 0;
    int best_slot = -1;
    int best_c = 0;
    int tie_slot = -1;
    int tie_c = 0;
    for (int step = 0; step < 2 * reach_; ++step) {
      int place = home + (step < reach_ ? step - reach_ : step - reach_ + 1);
      if (place < 0) place += n;
      if (place >= n) place -= n;
      const int c = at_position_[place];
      const int gap_cb = place > home ? place - home : home - place;
      const int cb = std::min(gap_cb, n - gap_cb);
      const int from = run_start_[c];
      const int to = std::min<long long>(run_start_[c + 1], from + (budget - tested));
      for (int t = from; t < to; ++t) {
        const int pd = places[t];
        const int gap_ad = pa > pd ? pa - pd : pd - pa;
        const int gap_cd = place > pd ? place - pd : pd - place;
        const int near_a = std::min(gap_ad, n - gap_ad) - ab;
        const int near_c = cb - std::min(gap_cd, n - gap_cd);
        Score cost;
        if constexpr (std::is_same_v<Score, int>)
          cost = near_a + near_c;
        else
          cost = near_a * weights[first] + near_c * weights[records[t]];
        if (cost > best || (cost == best && (best < 0 || tie_slot >= 0))) continue;
        const int d = neighbours_[t];
        if (static_cast<std::size_t>(records[t]) == first || a == d || c == b || pairs_.has(a, d) ||
            pairs_.has(c, b))
          continue;
        if (cost == 0) {
          tie_slot = t;
          tie_c = c;
          continue;
        }
        best = cost;
        best_slot = t;
        best_c = c;
      }
      tested += to - from;
      if (tested == budget) return tested;
    }
    if (best_slot < 0) {
      best_slot = tie_slot;
      best_c = tie_c;
    }
    if (best_slot < 0) continue;
    const auto second = static_cast<std::size_t>(records[best_slot]);
    SwapMove move{};
    if (apply_if_kept(first, edges_[first].u == b, second, edges_[second].u != best_c,
                      SwapRule::kNoLongerRing, move) &&
        applied != nullptr)
      applied->push_back(move);
  }
  return tested;
}

// The lattice rules' test and swap of records first and second, each read
// the way round its flag says, as {a, b} and {c, d}. The ring's test, four
// loads from an array of n, comes first, since it turns down most
// proposals of a latticization; a swap is kept when it passes both, so
// their order decides nothing. With weights, record first's weight w1
// moves to {a, d} and second's w2 to {c, b}, so the cost changes by
// (D(a, d) - D(a, b)) w1 + (D(c, b) - D(c, d)) w2: whole differences of
// distance times each weight, exactly 0 when both differences are.
bool SwapGraph::apply_if_kept(std::size_t first, bool first_reversed, std::size_t second, bool reversed,
                              SwapRule rule, SwapMove& move) {
  Edge& e1 = edges_[first];
  Edge& e2 = edges_[second];
  const int a = first_reversed ? e1.v : e1.u;
  const int b = first_reversed ? e1.u : e1.v;
  const int c = reversed ? e2.v : e2.u;
  const int d = reversed ? e2.u : e2.v;
  const int near_a = ring_distance(a, d) - ring_distance(a, b);
  const int near_c = ring_distance(c, b) - ring_distance(c, d);
  const long long change = static_cast<long long>(near_a) + near_c;
  bool fell = change < 0;
  if (weights_.empty()) {
    if (change > 0 || (change == 0 && rule == SwapRule::kShorterRing)) return false;
  } else {
    const double cost = near_a * weights_[first] + near_c * weights_[second];
    if (cost > 0 || (cost == 0 && rule == SwapRule::kShorterRing)) return false;
    fell = cost < 0;
  }
  if (a == d || c == b) return false;
  if (pairs_.has(a, d) || pairs_.has(c, b)) return false;
  ring_length_ += change;
  falls_ += fell;
  if (first_reversed) turn(e1);
  if (reversed) turn(e2);
  exchange(e1, e2);
  move = SwapMove{static_cast<std::uint32_t>(first),
                  static_cast<std::uint32_t>(second),
                  reversed,
                  first_reversed,
                  fell,
                  change};
  return true;
}

void SwapGraph::undo(const SwapMove& move) {
  Edge& first = edges_[move.first];
  Edge& second = edges_[move.second];
  exchange(first, second);
  if (move.reversed) turn(second);
  if (move.first_reversed) turn(first);
  ring_length_ -= move.ring_change;
  falls_ -= move.fell;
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
  slot_place_[first.slot_u] = position_[d];
  slot_place_[first.slot_v] = position_[c];
  slot_place_[second.slot_u] = position_[b];
  slot_place_[second.slot_v] = position_[a];
  slot_edge_[second.slot_v] = static_cast<int>(&first - edges_.data());
  slot_edge_[first.slot_v] = static_cast<int>(&second - edges_.data());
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
