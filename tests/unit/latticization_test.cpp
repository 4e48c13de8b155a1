// The lattice references: latticization run to convergence on a random ring
// (the converged graph is a lattice, whatever the labels), its rule for
// ties and its convergence flag; the edge-list form whose records carry
// weights; and the hash set of edges the swaps test pairs in.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <random>
#include <set>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "core/matrix_view.h"
#include "core/row_bits.h"
#include "rewiring/edge_set.h"
#include "rewiring/rewiring.h"
#include "rewiring/swap_graph.h"

namespace {

using tessaline::EdgeList;
using tessaline::LatticeCounts;
using tessaline::LatticeEffort;
using tessaline::RingOrder;

struct SeededDraws : tessaline::UniformDraws {
  explicit SeededDraws(std::uint64_t seed) : engine(seed) {}
  std::int64_t below(std::int64_t bound) override {
    return std::uniform_int_distribution<std::int64_t>(0, bound - 1)(engine);
  }
  std::mt19937_64 engine;
};

EdgeList edge_list(int n, const std::vector<std::pair<int, int>>& edges) {
  EdgeList g;
  g.n = n;
  for (const auto& e : edges) {
    g.ends.push_back(e.first);
    g.ends.push_back(e.second);
  }
  return g;
}

// Zachary's karate club, 0-based.
EdgeList karate() {
  return edge_list(
      34, {{0, 1},   {0, 2},   {0, 3},   {0, 4},   {0, 5},   {0, 6},   {0, 7},   {0, 8},   {0, 10},  {0, 11},
           {0, 12},  {0, 13},  {0, 17},  {0, 19},  {0, 21},  {0, 31},  {1, 2},   {1, 3},   {1, 7},   {1, 13},
           {1, 17},  {1, 19},  {1, 21},  {1, 30},  {2, 3},   {2, 7},   {2, 8},   {2, 9},   {2, 13},  {2, 27},
           {2, 28},  {2, 32},  {3, 7},   {3, 12},  {3, 13},  {4, 6},   {4, 10},  {5, 6},   {5, 10},  {5, 16},
           {6, 16},  {8, 30},  {8, 32},  {8, 33},  {9, 33},  {13, 33}, {14, 32}, {14, 33}, {15, 32}, {15, 33},
           {18, 32}, {18, 33}, {19, 33}, {20, 32}, {20, 33}, {22, 32}, {22, 33}, {23, 25}, {23, 27}, {23, 29},
           {23, 32}, {23, 33}, {24, 25}, {24, 27}, {24, 31}, {25, 31}, {26, 29}, {26, 33}, {27, 33}, {28, 31},
           {28, 33}, {29, 32}, {29, 33}, {30, 32}, {30, 33}, {31, 32}, {31, 33}, {32, 33}});
}

// Watts and Strogatz: the ring lattice of n nodes, each joined to the k/2
// nodes on either side, with every edge's far end moved with probability p
// to a node drawn uniformly among those it may join.
EdgeList watts_strogatz(int n, int k, double p, std::uint64_t seed) {
  std::mt19937_64 engine(seed);
  std::set<std::pair<int, int>> present;
  std::vector<std::pair<int, int>> edges;
  auto key = [](int a, int b) { return std::make_pair(std::min(a, b), std::max(a, b)); };
  for (int i = 0; i < n; ++i)
    for (int s = 1; s <= k / 2; ++s) {
      edges.emplace_back(i, (i + s) % n);
      present.insert(key(i, (i + s) % n));
    }
  for (auto& e : edges) {
    if (std::uniform_real_distribution<double>(0, 1)(engine) >= p) continue;
    for (;;) {
      const int w = std::uniform_int_distribution<int>(0, n - 1)(engine);
      if (w == e.first || present.count(key(e.first, w))) continue;
      present.erase(key(e.first, e.second));
      present.insert(key(e.first, w));
      e.second = w;
      break;
    }
  }
  return edge_list(n, edges);
}

// The same graph under a uniformly drawn relabelling of its nodes.
EdgeList relabelled(const EdgeList& g, std::uint64_t seed) {
  std::vector<int> label(static_cast<std::size_t>(g.n));
  for (int i = 0; i < g.n; ++i) label[i] = i;
  std::mt19937_64 engine(seed);
  std::shuffle(label.begin(), label.end(), engine);
  EdgeList h = g;
  for (int& end : h.ends) end = label[end];
  return h;
}

std::vector<std::vector<int>> neighbours(const EdgeList& g) {
  std::vector<std::vector<int>> out(static_cast<std::size_t>(g.n));
  for (std::size_t k = 0; k < g.ends.size(); k += 2) {
    out[g.ends[k]].push_back(g.ends[k + 1]);
    out[g.ends[k + 1]].push_back(g.ends[k]);
  }
  return out;
}

std::set<std::pair<int, int>> pairs(const EdgeList& g) {
  std::set<std::pair<int, int>> out;
  for (std::size_t k = 0; k < g.ends.size(); k += 2)
    out.emplace(std::min(g.ends[k], g.ends[k + 1]), std::max(g.ends[k], g.ends[k + 1]));
  return out;
}

// Mean local clustering over all nodes, 0 for a node of fewer than two
// neighbours.
double mean_clustering(const EdgeList& g) {
  const auto nb = neighbours(g);
  const auto edges = pairs(g);
  double sum = 0;
  for (const auto& list : nb) {
    if (list.size() < 2) continue;
    int closed = 0;
    for (std::size_t a = 0; a < list.size(); ++a)
      for (std::size_t b = a + 1; b < list.size(); ++b)
        closed += edges.count({std::min(list[a], list[b]), std::max(list[a], list[b])}) > 0;
    sum += 2.0 * closed / (list.size() * (list.size() - 1.0));
  }
  return sum / g.n;
}

// The summed ring distance of the edges on the ring of the labels.
long long ring_length(const EdgeList& g) {
  long long total = 0;
  for (std::size_t k = 0; k < g.ends.size(); k += 2) {
    const int gap = std::abs(g.ends[k] - g.ends[k + 1]);
    total += std::min(gap, g.n - gap);
  }
  return total;
}

std::vector<int> degrees(const EdgeList& g) {
  std::vector<int> d(static_cast<std::size_t>(g.n), 0);
  for (const int end : g.ends) ++d[end];
  return d;
}

bool connected(const EdgeList& g) {
  const auto nb = neighbours(g);
  std::vector<char> seen(static_cast<std::size_t>(g.n), 0);
  std::vector<int> stack{g.ends.front()};
  seen[g.ends.front()] = 1;
  while (!stack.empty()) {
    const int u = stack.back();
    stack.pop_back();
    for (const int w : nb[u])
      if (!seen[w]) seen[w] = 1, stack.push_back(w);
  }
  for (int u = 0; u < g.n; ++u)
    if (!nb[u].empty() && !seen[u]) return false;
  return true;
}

tessaline::RowBits rows_of(const EdgeList& g) {
  tessaline::RowBits rows = tessaline::RowBits::all_clear(g.n);
  for (std::size_t k = 0; k < g.ends.size(); k += 2) {
    tessaline::set_bit(rows.row(g.ends[k]), g.ends[k + 1]);
    tessaline::set_bit(rows.row(g.ends[k + 1]), g.ends[k]);
  }
  return rows;
}

EdgeList list_of(const tessaline::RowBits& rows) {
  EdgeList g;
  g.n = rows.size();
  for (int i = 0; i < g.n; ++i)
    tessaline::for_each_set_bit(rows.row(i), rows.words(), [&](int j) {
      if (j <= i) return;
      g.ends.push_back(i);
      g.ends.push_back(j);
    });
  return g;
}

struct Summary {
  double clustering = 0;
  double length = 0;
};

// Mean clustering and mean summed ring distance (on each graph's own ring)
// of `count` latticized copies of g, each from its own seed.
template <class Latticize>
Summary latticized(const EdgeList& g, int count, std::uint64_t seed, Latticize latticize) {
  Summary s;
  for (int r = 0; r < count; ++r) {
    EdgeList h = g;
    SeededDraws draws(seed + r);
    s.length += static_cast<double>(latticize(h, draws));
    s.clustering += mean_clustering(h);
  }
  s.clustering /= count;
  s.length /= count;
  return s;
}

// ---- the converged lattice ----

// Whether the mean of R latticized copies is a lattice: more clustered than
// the network and, where the degrees allow a ring lattice (near-regular
// ones), with a summed ring distance within 30 % of the ring lattice's.
// Measured over 400 (karate) and 100 (WS) default runs: karate's lattices
// have C 0.625 (sd 0.053) against the network's 0.571, so the mean of 16 is
// 4.1 of its standard errors above the bound, and falls below it with
// probability 2e-5 (normal approximation); WS(200, 10, p = 1) gives C 0.585
// (sd 0.017) against 0.049, and a ring distance of 3739 (sd 80) against
// the lattice's 3000 (bound 3900), the mean of 8 being 5.7 standard errors
// inside, a false failure of 6e-9. The power: the former lattice reference,
// 10 strict tries per edge on the ring of the labels, gives karate's
// shuffled labels C 0.46 and the WS graph a ring distance of 15400, both
// rejected with probability 1 - 1e-9 by the same bounds, as checked below.
TEST(Latticization, ConvergedLatticeIsALatticeOnAnyLabelling) {
  struct Case {
    std::string name;
    EdgeList graph;
    int references;
    double length_bound;  // 0: degrees far from regular, no bound
  };
  const Case cases[] = {
      {"karate, shuffled labels", relabelled(karate(), 3), 16, 0},
      {"WS(200, 10, 1), shuffled labels", relabelled(watts_strogatz(200, 10, 1.0, 4), 5), 8, 1.3 * 200 * 15},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const double network = mean_clustering(c.graph);
    const long long m = static_cast<long long>(c.graph.ends.size() / 2);
    const Summary converged = latticized(c.graph, c.references, 100, [&](EdgeList& h, SeededDraws& draws) {
      const LatticeCounts counts =
          tessaline::latticize_preserving_degrees(h, tessaline::converging_lattice_effort(m), true, draws);
      EXPECT_TRUE(counts.converged);
      EXPECT_TRUE(connected(h));
      return counts.ring_length;
    });
    EXPECT_GT(converged.clustering, network);
    if (c.length_bound > 0) {
      EXPECT_LT(converged.length, c.length_bound);
    }

    const Summary former = latticized(c.graph, c.references, 100, [&](EdgeList& h, SeededDraws& draws) {
      tessaline::RowBits rows = rows_of(h);
      tessaline::latticize_preserving_degrees(rows, 10 * m, true, draws);
      h = list_of(rows);
      return ring_length(h);
    });
    EXPECT_TRUE(former.clustering <= network || (c.length_bound > 0 && former.length >= c.length_bound))
        << "the bounds cannot tell the former, unconverged lattice from a lattice: C " << former.clustering
        << ", ring distance " << former.length;
  }
}

// The two-sample Kolmogorov-Smirnov statistic: the largest gap between the
// samples' empirical distribution functions.
double ks_statistic(std::vector<double> x, std::vector<double> y) {
  std::sort(x.begin(), x.end());
  std::sort(y.begin(), y.end());
  std::size_t i = 0, j = 0;
  double gap = 0;
  while (i < x.size() && j < y.size()) {
    const double v = std::min(x[i], y[j]);
    while (i < x.size() && x[i] == v) ++i;
    while (j < y.size() && y[j] == v) ++j;
    gap = std::max(gap, std::abs(static_cast<double>(i) / x.size() - static_cast<double>(j) / y.size()));
  }
  return gap;
}

// A graph and a relabelling of it give lattices whose clustering a
// two-sample Kolmogorov-Smirnov test at level 0.001 cannot tell apart (40
// lattices each; critical D = 1.949 * sqrt(2 / 40) = 0.436), so a false
// failure has probability at most 0.001. The power: the former lattice
// reference (10 strict tries per edge on the ring of the labels), under the
// same test on the same graphs (a WS graph labelled along its ring, and
// shuffled), is told apart, the ring-labelled copy starting at the lattice.
// (The converged latticization on the ring of the labels is nearly as
// indifferent to them: the plateaus that ties open let it travel far.)
TEST(Latticization, RelabellingLeavesTheLatticeDistributionAsItIs) {
  const EdgeList graph = watts_strogatz(100, 6, 0.05, 6);
  const EdgeList shuffled = relabelled(graph, 7);
  const long long m = static_cast<long long>(graph.ends.size() / 2);
  const int kCount = 40;
  const double critical = 1.949 * std::sqrt(2.0 / kCount);
  auto sample = [&](const EdgeList& g, RingOrder order, std::uint64_t seed) {
    std::vector<double> values;
    for (int r = 0; r < kCount; ++r) {
      EdgeList h = g;
      SeededDraws draws(seed + r);
      tessaline::latticize_preserving_degrees(h, tessaline::converging_lattice_effort(m, order), true, draws);
      values.push_back(mean_clustering(h));
    }
    return values;
  };
  EXPECT_LT(ks_statistic(sample(graph, RingOrder::kRandom, 10), sample(shuffled, RingOrder::kRandom, 60)),
            critical);
  auto former = [&](const EdgeList& g, std::uint64_t seed) {
    std::vector<double> values;
    for (int r = 0; r < kCount; ++r) {
      tessaline::RowBits rows = rows_of(g);
      SeededDraws draws(seed + r);
      tessaline::latticize_preserving_degrees(rows, 10 * m, true, draws);
      values.push_back(mean_clustering(list_of(rows)));
    }
    return values;
  };
  EXPECT_GT(ks_statistic(former(graph, 10), former(shuffled, 60)), critical);
}

// On the ring of the labels of 8 nodes, {0, 2} and {4, 6} can only become
// {0, 6} and {4, 2} (length 2 + 2 again: a tie) or {0, 4} and {6, 2}
// (longer). Ties are kept, so the pair moves between the two tied graphs;
// the strict rule of the fixed-tries form keeps neither.
TEST(Latticization, KeepsTiesAndNeverLengthens) {
  const EdgeList two = edge_list(8, {{0, 2}, {4, 6}});
  EdgeList tied = two;
  SeededDraws draws(1);
  const LatticeCounts counts =
      tessaline::latticize_preserving_degrees(tied, LatticeEffort{200, 0, RingOrder::kGiven}, false, draws);
  EXPECT_GT(counts.accepted, 0);
  EXPECT_EQ(counts.ring_length, 4);
  const auto result = pairs(tied);
  EXPECT_TRUE(result == pairs(two) || result == pairs(edge_list(8, {{0, 6}, {2, 4}})));
  tessaline::RowBits rows = rows_of(two);
  EXPECT_EQ(tessaline::latticize_preserving_degrees(rows, 200, false, draws).accepted, 0);

  // One try at a time on the ring of the labels: the reported length is the
  // graph's, and no kept swap lengthens it.
  EdgeList g = relabelled(watts_strogatz(60, 4, 0.5, 2), 3);
  long long before = ring_length(g);
  int kept = 0;
  for (int t = 0; t < 3000; ++t) {
    const LatticeCounts one =
        tessaline::latticize_preserving_degrees(g, LatticeEffort{1, 0, RingOrder::kGiven}, false, draws);
    ASSERT_EQ(one.ring_length, ring_length(g));
    ASSERT_LE(one.ring_length, before);
    kept += one.accepted > 0;
    before = one.ring_length;
  }
  EXPECT_GT(kept, 10);
}

TEST(Latticization, ConvergenceFlagAndCounts) {
  const EdgeList graph = watts_strogatz(80, 6, 0.3, 8);
  struct Case {
    LatticeEffort effort;
    bool converged;
  };
  const Case cases[] = {
      {{1000000, 2000, RingOrder::kRandom}, true},   // stops by its patience, far below its tries
      {{3000, 1000000, RingOrder::kRandom}, false},  // stops at its tries
      {{3000, 0, RingOrder::kRandom}, false},        // no patience: all the tries
  };
  for (const bool keep_connected : {false, true}) {
    for (const Case& c : cases) {
      SCOPED_TRACE(std::to_string(c.effort.tries) + " tries, patience " + std::to_string(c.effort.patience) +
                   (keep_connected ? ", connected" : ", free"));
      EdgeList g = graph;
      SeededDraws draws(9);
      const LatticeCounts counts =
          tessaline::latticize_preserving_degrees(g, c.effort, keep_connected, draws);
      EXPECT_EQ(counts.converged, c.converged);
      if (c.converged) {
        EXPECT_LT(counts.attempted, c.effort.tries);
        EXPECT_GE(counts.attempted, c.effort.patience);
      } else {
        EXPECT_EQ(counts.attempted, c.effort.tries);
      }
      EXPECT_GT(counts.accepted, 0);
      EXPECT_EQ(degrees(g), degrees(graph));
      if (keep_connected) {
        EXPECT_TRUE(connected(g));
      }
    }
  }
  // Nothing to do: no draw is taken and nothing changes.
  const EdgeList one_edge = edge_list(5, {{0, 1}});
  const EdgeList split = edge_list(6, {{0, 1}, {1, 2}, {2, 0}, {3, 4}, {4, 5}, {5, 3}});
  for (const EdgeList& start : {one_edge, split}) {
    EdgeList g = start;
    SeededDraws draws(3);
    const auto engine = draws.engine;
    const LatticeCounts counts =
        tessaline::latticize_preserving_degrees(g, tessaline::converging_lattice_effort(6), true, draws);
    EXPECT_EQ(counts.attempted, 0);
    EXPECT_FALSE(counts.converged);
    EXPECT_EQ(pairs(g), pairs(start));
    EXPECT_EQ(draws.engine, engine);
  }
}

// A sweep's step at a node of one edge {a, b} makes the best of the near
// swaps, found here by trying every one of them: each edge {c, d} of each
// node c within reach of b on the ring (the labels' ring), both new edges
// absent and no loop. Failing a fall it keeps a tie, failing that nothing.
// The count it returns is every swap it tested: the degrees of the nodes in
// reach. Cases: a pendant end pulled to the ring, one whose edge is already
// as short as it can be (ties only), and weights that turn the best.
TEST(Latticization, SweepMakesTheBestNearSwap) {
  auto distance = [](int n, int i, int j) { return std::min(std::abs(i - j), n - std::abs(i - j)); };
  for (std::uint64_t seed = 1; seed <= 12; ++seed) {
    EdgeList g = relabelled(watts_strogatz(40, 4, 0.3, seed), seed + 100);
    const int b = 40;
    const int a = static_cast<int>(seed * 7 % 40);
    g.n = 41;
    g.ends.push_back(a);
    g.ends.push_back(b);
    const bool weighted = seed % 3 == 0;
    if (weighted)
      for (std::size_t k = 0; k < g.ends.size() / 2; ++k) g.weights.push_back(0.25 + (k * 37 % 11) / 4.0);
    const auto edges = pairs(g);
    auto weight_of = [&](int u, int v) {
      if (!weighted) return 1.0;
      for (std::size_t k = 0; k < g.ends.size() / 2; ++k)
        if (std::minmax(g.ends[2 * k], g.ends[2 * k + 1]) == std::minmax(u, v)) return g.weights[k];
      return 0.0;
    };
    tessaline::SwapGraph swapped(g);
    if (weighted) swapped.weigh_ring(g.weights);
    const int reach = swapped.reach();
    const auto nb = neighbours(g);
    double best = 0;
    bool tie = false;
    long long tests = 0;
    for (int offset = -reach; offset <= reach; ++offset) {
      if (offset == 0) continue;
      const int c = ((b + offset) % 41 + 41) % 41;
      for (const int d : nb[c]) {
        ++tests;
        if (d == a || c == b || edges.count(std::minmax(a, d)) || edges.count(std::minmax(c, b))) continue;
        const double cost = (distance(41, a, d) - distance(41, a, b)) * weight_of(a, b) +
                            (distance(41, c, b) - distance(41, c, d)) * weight_of(c, d);
        best = std::min(best, cost);
        tie |= cost == 0;
      }
    }
    SCOPED_TRACE("seed " + std::to_string(seed));
    const long long length = swapped.ring_length();
    std::vector<tessaline::SwapMove> applied;
    EXPECT_EQ(swapped.sweep_node(b, 1LL << 40, &applied), tests);
    ASSERT_EQ(applied.size(), best < 0 || tie ? 1u : 0u);
    EdgeList after = g;
    swapped.write_ends(after.ends);
    EXPECT_EQ(swapped.ring_length(), ring_length(after));
    if (applied.empty()) continue;
    EXPECT_EQ(applied[0].fell, best < 0);
    if (!weighted) {
      EXPECT_EQ(swapped.ring_length() - length, static_cast<long long>(best));
    }
    EXPECT_EQ(degrees(after), degrees(g));
  }
}

// ---- weights carried by the edge records ----

// Each accepted swap changes two records, and each of them keeps one of its
// ends and takes one of the other's: {a, b} (w1), {c, d} (w2) become {a, d}
// (w1) and {c, b} (w2), or {a, c} and {d, b} with the second edge turned, as
// randmio_und pairs them. The weights, read by record, never move off their
// records, so the multiset of weights is the network's, each on an edge.
TEST(WeightedSwaps, EachWeightStaysWithOneEndOfItsEdge) {
  EdgeList g = watts_strogatz(50, 4, 0.4, 11);
  const std::size_t m = g.ends.size() / 2;
  for (std::size_t k = 0; k < m; ++k) g.weights.push_back(0.5 + static_cast<double>(k));
  const std::vector<double> weights = g.weights;
  const std::vector<int> start_degrees = degrees(g);
  SeededDraws draws(12);
  int swaps_seen = 0;
  for (int t = 0; t < 2000; ++t) {
    const EdgeList before = g;
    const bool latticize = t % 2 == 1;
    const long long accepted = latticize ? tessaline::latticize_preserving_degrees(
                                               g, LatticeEffort{1, 0, RingOrder::kRandom}, false, draws)
                                               .accepted
                                         : tessaline::rewire_preserving_degrees(g, 1, false, draws).accepted;
    ASSERT_EQ(g.weights, weights);
    std::vector<std::size_t> changed;
    for (std::size_t k = 0; k < m; ++k)
      if (pairs(edge_list(g.n, {{g.ends[2 * k], g.ends[2 * k + 1]}})) !=
          pairs(edge_list(g.n, {{before.ends[2 * k], before.ends[2 * k + 1]}})))
        changed.push_back(k);
    ASSERT_EQ(changed.size(), accepted > 0 ? 2u : 0u);
    if (changed.empty()) continue;
    ++swaps_seen;
    auto ends_of = [](const EdgeList& e, std::size_t k) {
      return std::set<int>{e.ends[2 * k], e.ends[2 * k + 1]};
    };
    for (int side = 0; side < 2; ++side) {
      const std::size_t self = changed[side];
      const std::size_t other = changed[1 - side];
      const std::set<int> now = ends_of(g, self);
      int kept = 0;
      int taken = 0;
      for (const int end : now) {
        kept += ends_of(before, self).count(end) > 0;
        taken += ends_of(before, other).count(end) > 0;
      }
      ASSERT_EQ(kept, 1);
      ASSERT_EQ(taken, 1);
    }
    ASSERT_LT(g.ends[0], g.ends[1]);
  }
  EXPECT_GT(swaps_seen, 100);
  EXPECT_EQ(degrees(g), start_degrees);
  EXPECT_EQ(pairs(g).size(), m);
}

// The edge list in the order of the pass down the columns of the upper
// triangle makes the swaps of the row-bits form, bit for bit, weights or no
// weights: the weighted path is the unweighted one.
TEST(WeightedSwaps, EdgeListFormMakesTheSwapsOfTheRowBitsForm) {
  for (const bool keep_connected : {false, true}) {
    const EdgeList graph = list_of(rows_of(watts_strogatz(120, 6, 0.2, 13)));
    EdgeList by_columns = graph;
    std::vector<std::pair<int, int>> order;
    for (std::size_t k = 0; k < graph.ends.size(); k += 2)
      order.emplace_back(graph.ends[k + 1], graph.ends[k]);
    std::sort(order.begin(), order.end());
    by_columns.ends.clear();
    for (const auto& e : order) {
      by_columns.ends.push_back(e.second);
      by_columns.ends.push_back(e.first);
      by_columns.weights.push_back(e.first * 0.25);
    }
    tessaline::RowBits rows = rows_of(graph);
    SeededDraws row_draws(14);
    SeededDraws list_draws(14);
    const auto want = tessaline::rewire_preserving_degrees(rows, 5000, keep_connected, row_draws);
    const auto got = tessaline::rewire_preserving_degrees(by_columns, 5000, keep_connected, list_draws);
    EXPECT_EQ(got.accepted, want.accepted);
    EXPECT_EQ(pairs(by_columns), pairs(list_of(rows)));
    EXPECT_EQ(list_draws.engine, row_draws.engine);
  }
}

TEST(WeightedSwaps, RefusesAListThatIsNotOfASimpleGraph) {
  const std::vector<EdgeList> bad = {edge_list(4, {{0, 1}, {1, 1}}), edge_list(4, {{0, 1}, {2, 3}, {1, 0}}),
                                     edge_list(4, {{0, 1}, {2, 4}}), edge_list(4, {{0, -1}, {2, 3}})};
  for (const EdgeList& start : bad) {
    EdgeList g = start;
    SeededDraws draws(1);
    EXPECT_THROW(tessaline::rewire_preserving_degrees(g, 10, false, draws), std::invalid_argument);
    EXPECT_EQ(g.ends, start.ends);
  }
  EdgeList odd = edge_list(4, {{0, 1}});
  odd.ends.push_back(2);
  SeededDraws draws(1);
  EXPECT_THROW(tessaline::rewire_preserving_degrees(odd, 10, false, draws), std::invalid_argument);
}

// ---- the edge set ----

// Inserts and erases against std::set, in both forms: the table, and the
// hash set, with room for few enough pairs that runs wrap round its end and
// erasing from the middle of a run must shift keys back.
TEST(EdgeSet, AgreesWithAnOrderedSet) {
  for (const int n : {30, tessaline::EdgeSet::kTableNodes + 1}) {
    SCOPED_TRACE(n);
    std::mt19937_64 engine(15);
    tessaline::EdgeSet set(n, 40);
    std::set<std::pair<int, int>> want;
    for (int step = 0; step < 200000; ++step) {
      const int a = std::uniform_int_distribution<int>(0, 29)(engine);
      const int b = std::uniform_int_distribution<int>(0, 29)(engine);
      if (a == b) continue;
      const std::pair<int, int> key{std::min(a, b), std::max(a, b)};
      if (want.count(key)) {
        ASSERT_TRUE(set.has(b, a));
        if (engine() % 2) {
          set.erase(a, b);
          want.erase(key);
        }
      } else if (want.size() < 40) {
        ASSERT_FALSE(set.has(a, b));
        ASSERT_TRUE(set.insert(b, a));
        ASSERT_FALSE(set.insert(a, b));
        want.insert(key);
      }
    }
    for (int a = 0; a < 30; ++a)
      for (int b = 0; b < 30; ++b)
        if (a != b) {
          ASSERT_EQ(set.has(a, b), want.count({std::min(a, b), std::max(a, b)}) > 0) << a << "," << b;
        }
  }
}

// The same graph with nodes enough added (without edges) that its edges are
// kept in the hash set rather than the table gets the same swaps from the
// same draws: the lookup's form decides nothing. (The rewiring's swaps do
// not depend on n; a latticization's ring does.)
TEST(EdgeSet, HashSetAndTableMakeTheSameSwaps) {
  const EdgeList small = watts_strogatz(200, 8, 0.3, 16);
  EdgeList large = small;
  large.n = tessaline::EdgeSet::kTableNodes + 100;
  for (const bool keep_connected : {false, true}) {
    EdgeList a = small;
    EdgeList b = large;
    SeededDraws first(17);
    SeededDraws second(17);
    EXPECT_EQ(tessaline::rewire_preserving_degrees(a, 20000, keep_connected, first).accepted,
              tessaline::rewire_preserving_degrees(b, 20000, keep_connected, second).accepted);
    EXPECT_EQ(a.ends, b.ends);
  }
}

}  // namespace

namespace {

// Spearman's rank correlation, ties given their mean rank.
double spearman(const std::vector<double>& x, const std::vector<double>& y) {
  const auto ranks = [](const std::vector<double>& v) {
    std::vector<std::size_t> order(v.size());
    for (std::size_t k = 0; k < v.size(); ++k) order[k] = k;
    std::sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) { return v[a] < v[b]; });
    std::vector<double> rank(v.size());
    for (std::size_t i = 0; i < order.size();) {
      std::size_t j = i;
      while (j + 1 < order.size() && v[order[j + 1]] == v[order[i]]) ++j;
      for (std::size_t k = i; k <= j; ++k) rank[order[k]] = 0.5 * static_cast<double>(i + j);
      i = j + 1;
    }
    return rank;
  };
  const std::vector<double> rx = ranks(x), ry = ranks(y);
  const double n = static_cast<double>(x.size());
  double mx = 0, my = 0;
  for (std::size_t k = 0; k < x.size(); ++k) mx += rx[k] / n, my += ry[k] / n;
  double sxy = 0, sxx = 0, syy = 0;
  for (std::size_t k = 0; k < x.size(); ++k) {
    sxy += (rx[k] - mx) * (ry[k] - my);
    sxx += (rx[k] - mx) * (rx[k] - mx);
    syy += (ry[k] - my) * (ry[k] - my);
  }
  return sxy / std::sqrt(sxx * syy);
}

int ring_gap(int i, int j, int n) { return std::min(std::abs(i - j), n - std::abs(i - j)); }

// latmio_und on a weighted matrix, written from its definition: uniform
// pairs of distinct edges {a, b}, {c, d} (the second turned with
// probability 1/2), four distinct nodes, neither new pair an edge, kept
// when D(a, b) W(a, b) + D(c, d) W(c, d) >= D(a, d) W(a, b) + D(c, b)
// W(c, d), the weights moving with the swap. Returns rho(weight, ring
// distance) of the result on the ring of the labels.
double plain_weighted_lattice_rho(const EdgeList& g, const std::vector<double>& weights, long long tries,
                                  std::uint64_t seed) {
  const int n = g.n;
  std::vector<double> w(static_cast<std::size_t>(n) * n, 0.0);
  std::vector<int> from, to;
  for (std::size_t k = 0; k < weights.size(); ++k) {
    from.push_back(g.ends[2 * k]);
    to.push_back(g.ends[2 * k + 1]);
    w[from[k] * n + to[k]] = w[to[k] * n + from[k]] = weights[k];
  }
  std::mt19937_64 engine(seed);
  std::uniform_int_distribution<std::size_t> edge(0, from.size() - 1);
  for (long long t = 0; t < tries; ++t) {
    const std::size_t e1 = edge(engine), e2 = edge(engine);
    if (e1 == e2) continue;
    const int a = from[e1], b = to[e1];
    int c = from[e2], d = to[e2];
    if (engine() & 1) std::swap(c, d);
    if (a == c || a == d || b == c || b == d) continue;
    if (w[a * n + d] != 0 || w[c * n + b] != 0) continue;
    const double wab = w[a * n + b], wcd = w[c * n + d];
    if (ring_gap(a, b, n) * wab + ring_gap(c, d, n) * wcd < ring_gap(a, d, n) * wab + ring_gap(c, b, n) * wcd)
      continue;
    w[a * n + b] = w[b * n + a] = w[c * n + d] = w[d * n + c] = 0;
    w[a * n + d] = w[d * n + a] = wab;
    w[c * n + b] = w[b * n + c] = wcd;
    from[e1] = a, to[e1] = d, from[e2] = c, to[e2] = b;
  }
  std::vector<double> strength, gap;
  for (std::size_t k = 0; k < from.size(); ++k) {
    strength.push_back(w[from[k] * n + to[k]]);
    gap.push_back(ring_gap(from[k], to[k], n));
  }
  return spearman(strength, gap);
}

}  // namespace

// With weights the lattice cost is ring distance times weight, as latmio_und
// scores a weighted matrix: the strong edges are pulled to the ring, so
// rho(weight, ring distance) comes out clearly negative, as from the plain
// descent above; without weights the lattice does not see them (rho near
// 0). The weighted descent never raises its cost, and every weight stays on
// its record. Means over six runs of the karate club with uniform weights.
TEST(WeightedLattice, RingDistanceTimesWeightPullsStrongEdgesToTheRing) {
  const EdgeList club = karate();
  const std::size_t m = club.ends.size() / 2;
  double weighted = 0, binary = 0, plain = 0;
  for (int run = 0; run < 6; ++run) {
    std::mt19937_64 engine(40 + run);
    std::vector<double> weights;
    for (std::size_t k = 0; k < m; ++k)
      weights.push_back(std::uniform_real_distribution<double>(0.05, 1)(engine));
    const auto cost_and_rho = [&](const EdgeList& g) {
      double cost = 0;
      std::vector<double> gap;
      for (std::size_t k = 0; k < m; ++k) {
        gap.push_back(ring_gap(g.ends[2 * k], g.ends[2 * k + 1], g.n));
        cost += gap.back() * weights[k];
      }
      return std::make_pair(cost, spearman(weights, gap));
    };
    EdgeList g = club;
    LatticeEffort effort = tessaline::converging_lattice_effort(static_cast<long long>(m), RingOrder::kGiven);
    effort.weights = weights;
    SeededDraws draws(50 + run);
    const double start_cost = cost_and_rho(g).first;
    const LatticeCounts counts = tessaline::latticize_preserving_degrees(g, effort, true, draws);
    EXPECT_TRUE(counts.converged);
    const auto [cost, rho] = cost_and_rho(g);
    EXPECT_LT(cost, start_cost);
    weighted += rho / 6;
    EdgeList h = club;
    SeededDraws same(50 + run);
    tessaline::latticize_preserving_degrees(
        h, tessaline::converging_lattice_effort(static_cast<long long>(m), RingOrder::kGiven), true, same);
    binary += cost_and_rho(h).second / 6;
    plain += plain_weighted_lattice_rho(club, weights, 2000 * static_cast<long long>(m), 60 + run) / 6;
  }
  EXPECT_LT(plain, -0.3);
  EXPECT_LT(weighted, -0.3);
  EXPECT_LT(std::abs(weighted - plain), 0.2);
  EXPECT_LT(std::abs(binary), 0.2);
}

// A weighted cost needs one weight per edge.
TEST(WeightedLattice, RefusesWeightsThatAreNotOnePerEdge) {
  EdgeList g = karate();
  LatticeEffort effort{1000, 100, RingOrder::kGiven};
  effort.weights = {1.0, 2.0};
  SeededDraws draws(1);
  EXPECT_THROW(tessaline::latticize_preserving_degrees(g, effort, false, draws), std::invalid_argument);
}
