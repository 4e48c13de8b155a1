#include <gtest/gtest.h>

#include <cmath>
#include <cstddef>
#include <initializer_list>
#include <random>
#include <string>
#include <vector>

#include "harness/random_inputs.h"
#include "harness/sparse_forms.h"
#include "harness/typed_api.h"
#include "node_measures/node_measures.h"
#include "reference/reference.h"
#include "unit/graphs.h"
#include "weighted_paths/weighted_paths.h"

namespace {

constexpr tessaline::ThreadUse kShared = tessaline::ThreadUse::kAlways;

struct Link {
  int a, b;
  double value;
};

// An n-by-n matrix holding each link's value both ways, 0 elsewhere.
std::vector<double> symmetric_values(int n, std::initializer_list<Link> links) {
  std::vector<double> values(inputs::square(n), 0.0);
  for (const Link& l : links) values[inputs::at(l.a, l.b, n)] = values[inputs::at(l.b, l.a, n)] = l.value;
  return values;
}

// Local efficiencies and their mean, at `threads` threads, with lengths or
// (null) hop counts.
struct Local {
  std::vector<double> value;
  double mean;
};

Local library_local(const Graph& g, const std::vector<double>* lengths, int threads,
                    double cut_off = tessaline::UNREACHED_WEIGHTED_DISTANCE) {
  Local out{std::vector<double>(static_cast<std::size_t>(g.n), -5.0), 0.0};
  const tessaline::AdjacencyView adjacency(g.adjacency.data(), g.n);
  out.mean = lengths == nullptr
                 ? tessaline::local_efficiency(adjacency, out.value.data(), threads, kShared)
                 : tessaline::local_efficiency(adjacency, tessaline::WeightView(lengths->data(), g.n),
                                               out.value.data(), threads, kShared, cut_off);
  return out;
}

Local reference_local(const Graph& g, const std::vector<double>* lengths,
                      double cut_off = tessaline::UNREACHED_WEIGHTED_DISTANCE) {
  Local out{std::vector<double>(static_cast<std::size_t>(g.n), -5.0), 0.0};
  out.mean = reference::local_efficiency(
      g.n, g.adjacency.data(), lengths == nullptr ? nullptr : lengths->data(), out.value.data(), cut_off);
  return out;
}

// Node 0 joined to 1, 2, 3, which form the path 1 - 2 - 3: within node 0's
// neighbourhood 1 and 3 are two hops apart.
Graph fan() { return undirected(4, {{0, 1}, {0, 2}, {0, 3}, {1, 2}, {2, 3}}); }

// Values worked out by hand from the definition, loops left out and 0 below
// two neighbours.
TEST(LocalEfficiency, HandWorkedGraphs) {
  const double fan_hub = (2.0 * (1.0 + 1.0 + 0.5)) / 6.0;
  Graph looped_triangle = undirected(3, {{0, 1}, {1, 2}, {0, 2}});
  for (int i = 0; i < 3; ++i) looped_triangle.at(i, i) = 1;
  struct Case {
    std::string name;
    Graph graph;
    std::vector<double> want;
  } cases[] = {
      {"single node", empty_graph(1), {0.0}},
      {"triangle with loops", looped_triangle, {1.0, 1.0, 1.0}},
      {"path", path(3), {0.0, 0.0, 0.0}},
      {"star", star(5, 2), {0.0, 0.0, 0.0, 0.0, 0.0}},
      // Nodes 1 and 3 have the neighbours {0, 2}, which are linked.
      {"fan", fan(), {fan_hub, 1.0, fan_hub, 1.0}},
      {"complete", undirected(4, {{0, 1}, {0, 2}, {0, 3}, {1, 2}, {1, 3}, {2, 3}}), {1.0, 1.0, 1.0, 1.0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const Local got = library_local(c.graph, nullptr, 1);
    EXPECT_TRUE(same_bits(got.value, c.want));
    double sum = 0.0;
    for (double v : c.want) sum += v;
    EXPECT_TRUE(same_bits(got.mean, sum / c.graph.n));
  }
}

// The fan with lengths: 0-1 and 0-3 of 1, 1-2 of 2, 2-3 of 3, 0-2 of 4.
// Within node 0's neighbourhood d(1, 3) = 2 + 3 = 5; node 2's neighbours
// {0, 1, 3} have 0-1 and 0-3, so d(1, 3) = 2 through node 0.
TEST(LocalEfficiency, HandWorkedLengths) {
  const Graph g = fan();
  const std::vector<double> w =
      symmetric_values(4, {{0, 1, 1.0}, {0, 3, 1.0}, {1, 2, 2.0}, {2, 3, 3.0}, {0, 2, 4.0}});
  const Local got = library_local(g, &w, 1);
  EXPECT_DOUBLE_EQ(got.value[0], 2.0 * (1.0 / 2 + 1.0 / 3 + 1.0 / 5) / 6.0);
  EXPECT_DOUBLE_EQ(got.value[1], 1.0 / 4);  // neighbours {0, 2}
  EXPECT_DOUBLE_EQ(got.value[2], 2.0 * (1.0 + 1.0 + 1.0 / 2) / 6.0);
  EXPECT_DOUBLE_EQ(got.value[3], 1.0 / 4);
  EXPECT_TRUE(same_bits(got.value, reference_local(g, &w).value));
}

// Random matrices of every shape the harness draws (symmetric or not, loops,
// isolated nodes, non-edge values) and lengths of every kind, the cut-off,
// zero, negative and NaN among them: the reference's bits at every thread
// count, both with hop counts (from the matrix, its row bits and its
// compressed rows) and with lengths, at the exports' cut-off and with none.
TEST(LocalEfficiency, MatchesReferenceAtEveryThreadCount) {
  inputs::Engine rng(20260501);
  for (int trial = 0; trial < 120; ++trial) {
    const int n = inputs::uniform(rng, 1, trial < 100 ? 24 : 90);
    const Graph g{n, inputs::random_adjacency(rng, n)};
    const std::vector<double> lengths = inputs::random_weights(rng, n);
    const Local want_hops = reference_local(g, nullptr);
    const Local want_lengths = reference_local(g, &lengths);
    const Local want_uncut = reference_local(g, &lengths, tessaline::NO_CUT_OFF);
    for (int threads : harness::kThreadCounts) {
      SCOPED_TRACE(::testing::Message() << "trial " << trial << ", n " << n << ", " << threads << " threads");
      const Local hops = library_local(g, nullptr, threads);
      EXPECT_TRUE(same_bits(hops.value, want_hops.value));
      EXPECT_TRUE(same_bits(hops.mean, want_hops.mean));
      Local from_rows{std::vector<double>(static_cast<std::size_t>(n), -5.0), 0.0};
      from_rows.mean =
          tessaline::local_efficiency(tessaline::RowBits(tessaline::AdjacencyView(g.adjacency.data(), n)),
                                      from_rows.value.data(), threads, kShared);
      EXPECT_TRUE(same_bits(from_rows.value, want_hops.value));
      EXPECT_TRUE(same_bits(from_rows.mean, want_hops.mean));
      // The sparse form of the same arcs (loops and one-way arcs included).
      Local from_runs{std::vector<double>(static_cast<std::size_t>(n), -5.0), 0.0};
      from_runs.mean = tessaline::local_efficiency(harness::sparse_graph_of(n, g.adjacency, trial),
                                                   from_runs.value.data(), threads, kShared);
      EXPECT_TRUE(same_bits(from_runs.value, want_hops.value));
      EXPECT_TRUE(same_bits(from_runs.mean, want_hops.mean));
      const Local with_lengths = library_local(g, &lengths, threads);
      EXPECT_TRUE(same_bits(with_lengths.value, want_lengths.value));
      EXPECT_TRUE(same_bits(with_lengths.mean, want_lengths.mean));
      const Local uncut = library_local(g, &lengths, threads, tessaline::NO_CUT_OFF);
      EXPECT_TRUE(same_bits(uncut.value, want_uncut.value));
      EXPECT_TRUE(same_bits(uncut.mean, want_uncut.mean));
    }
  }
}

// A hub whose neighbourhood has 63, 64, 65 and 100 nodes, about the size at
// which the hop searches leave one word a row for lists: among the
// neighbours a path (so distances run up to k - 1), a few chords, a loop and
// one neighbour left unlinked, and every other node's neighbourhood small.
// The reference's bits from the matrix, its rows and its compressed rows.
TEST(LocalEfficiency, HopSearchesAtTheWordSize) {
  inputs::Engine rng(20261221);
  for (const int k : {63, 64, 65, 100}) {
    SCOPED_TRACE(::testing::Message() << k << " neighbours");
    const int n = k + 1;
    Graph g = empty_graph(n);
    for (int v = 1; v <= k; ++v) g.at(0, v) = g.at(v, 0) = 1;
    for (int v = 1; v + 1 < k; ++v) g.at(v, v + 1) = g.at(v + 1, v) = 1;
    for (int chord = 0; chord < 4; ++chord) {
      const int a = inputs::uniform(rng, 1, k - 1), b = inputs::uniform(rng, 1, k - 1);
      if (a != b) g.at(a, b) = g.at(b, a) = 1;
    }
    g.at(5, 5) = 1;
    const Local want = reference_local(g, nullptr);
    const Local hops = library_local(g, nullptr, 1);
    EXPECT_TRUE(same_bits(hops.value, want.value));
    EXPECT_TRUE(same_bits(hops.mean, want.mean));
    Local from_runs{std::vector<double>(static_cast<std::size_t>(n), -5.0), 0.0};
    from_runs.mean = tessaline::local_efficiency(harness::sparse_graph_of(n, g.adjacency, k),
                                                 from_runs.value.data(), 2, kShared);
    EXPECT_TRUE(same_bits(from_runs.value, want.value));
    EXPECT_TRUE(same_bits(from_runs.mean, want.mean));
  }
}

std::vector<double> library_weighted_clustering(const Graph& g, const std::vector<double>& strengths,
                                                int threads) {
  std::vector<double> out(static_cast<std::size_t>(g.n), -5.0);
  tessaline::weighted_clustering(tessaline::AdjacencyView(g.adjacency.data(), g.n),
                                 tessaline::WeightView(strengths.data(), g.n), out.data(), threads, kShared);
  return out;
}

// A triangle with strengths 2, 2 and 1 (largest 2) and a pendant node 3 on
// node 0 with strength 1: every triangle term is cbrt(1 * 1 * 0.5) (the
// product's order never matters here), twice per node; node 0 has three
// neighbours, node 3 one; loops are no neighbours.
TEST(WeightedClustering, HandWorked) {
  Graph g = undirected(4, {{0, 1}, {1, 2}, {0, 2}, {0, 3}});
  g.at(3, 3) = 1;
  std::vector<double> s = symmetric_values(4, {{0, 1, 2.0}, {1, 2, 2.0}, {0, 2, 1.0}, {0, 3, 1.0}});
  s[inputs::at(3, 3, 4)] = 100.0;  // a loop's strength is not the largest
  const double term = std::cbrt(0.5);
  const std::vector<double> want = {2.0 * term / 6.0, 2.0 * term / 2.0, 2.0 * term / 2.0, -1.0};
  for (int threads : harness::kThreadCounts)
    EXPECT_TRUE(same_bits(library_weighted_clustering(g, s, threads), want));
  // Every strength 0: no strength anywhere, so every coefficient is 0.
  const std::vector<double> zero(16, 0.0);
  EXPECT_TRUE(same_bits(library_weighted_clustering(g, zero, 1), std::vector<double>{0.0, 0.0, 0.0, -1.0}));
}

TEST(WeightedClustering, MatchesReferenceAtEveryThreadCount) {
  inputs::Engine rng(20260502);
  for (int trial = 0; trial < 120; ++trial) {
    const int n = inputs::uniform(rng, 1, trial < 100 ? 24 : 120);
    const Graph g{n, inputs::random_adjacency(rng, n)};
    const std::vector<double> strengths = inputs::random_weights(rng, n);
    std::vector<double> want(static_cast<std::size_t>(n));
    reference::weighted_clustering(n, g.adjacency.data(), strengths.data(), want.data());
    for (int threads : harness::kThreadCounts) {
      SCOPED_TRACE(::testing::Message() << "trial " << trial << ", n " << n << ", " << threads << " threads");
      EXPECT_TRUE(same_bits(library_weighted_clustering(g, strengths, threads), want));
    }
  }
}

}  // namespace
