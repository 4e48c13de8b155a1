#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <limits>
#include <random>
#include <vector>

#include "centrality/centrality.h"
#include "harness/random_inputs.h"
#include "harness/sparse_forms.h"
#include "harness/typed_api.h"
#include "reference/reference.h"
#include "unit/graphs.h"

namespace {

constexpr tessaline::ThreadUse kShared = tessaline::ThreadUse::kAlways;
constexpr double kInf = std::numeric_limits<double>::infinity();

struct Values {
  std::vector<double> node;
  std::vector<double> arc;  // n x n by columns
};

// The dense form at `threads` threads; lengths null for hops.
Values library_values(const Graph& g, const std::vector<double>* lengths, int threads) {
  Values out{std::vector<double>(static_cast<std::size_t>(g.n), -5.0),
             std::vector<double>(inputs::square(g.n), -5.0)};
  const tessaline::AdjacencyView adjacency(g.adjacency.data(), g.n);
  const tessaline::DistanceView arc(out.arc.data(), g.n);
  if (lengths == nullptr) {
    tessaline::betweenness(adjacency, out.node.data(), &arc, threads, kShared);
  } else {
    tessaline::betweenness(adjacency, tessaline::WeightView(lengths->data(), g.n), out.node.data(), &arc,
                           threads, kShared);
  }
  return out;
}

Values reference_values(const Graph& g, const std::vector<double>* lengths) {
  Values out{std::vector<double>(static_cast<std::size_t>(g.n)), std::vector<double>(inputs::square(g.n))};
  reference::betweenness(g.n, g.adjacency.data(), lengths == nullptr ? nullptr : lengths->data(),
                         out.node.data(), out.arc.data());
  return out;
}

// Within a relative 1e-12 of the reference, which adds the same shares in
// another order; exact zeros must stay exact.
::testing::AssertionResult near(const std::vector<double>& got, const std::vector<double>& want) {
  if (got.size() != want.size()) return ::testing::AssertionFailure() << "sizes differ";
  for (std::size_t k = 0; k < got.size(); ++k) {
    const double scale = std::max(std::fabs(got[k]), std::fabs(want[k]));
    if (!(std::fabs(got[k] - want[k]) <= 1e-12 * scale))
      return ::testing::AssertionFailure() << "element " << k << ": " << got[k] << " against " << want[k];
  }
  return ::testing::AssertionSuccess();
}

// Lengths that tie: small integers, halves and quarters add exactly, so
// equal sums are equal doubles; zeros among them when zeros is set.
std::vector<double> tied_lengths(inputs::Engine& rng, int n, bool zeros) {
  static const std::vector<double> with_zero = {0.0, 0.5, 1.0, 1.0, 2.0, 0.25, 3.0};
  static const std::vector<double> without = {0.5, 1.0, 1.0, 2.0, 0.25, 3.0, 1.5};
  std::vector<double> lengths(inputs::square(n));
  const bool symmetric = inputs::chance(rng, 0.5);
  for (int i = 0; i < n; ++i)
    for (int j = symmetric ? i : 0; j < n; ++j) {
      lengths[inputs::at(i, j, n)] = inputs::pick(rng, zeros ? with_zero : without);
      if (symmetric) lengths[inputs::at(j, i, n)] = lengths[inputs::at(i, j, n)];
    }
  return lengths;
}

// Lengths of no tie in general, and now and then +infinity (no arc).
std::vector<double> loose_lengths(inputs::Engine& rng, int n) {
  std::vector<double> lengths(inputs::square(n));
  for (double& w : lengths)
    w = inputs::chance(rng, 0.05) ? kInf : std::uniform_real_distribution<double>(0.01, 10.0)(rng);
  return lengths;
}

// Sums over ordered pairs, worked by hand: each pair's shortest paths share
// its unit among them. In the 4-cycle, 0 and 2 are joined by two paths,
// through 1 and through 3, so each middle node gets 1/2 of each of the two
// ordered pairs; along the triangle of lengths 1, 1, 2 the two paths from 0
// to 2 tie; a zero-length edge 1 - 2 puts the node settled first on the
// paths to the other: from 0 both are at distance 1, 1 is settled first, so
// 0 -> 1 -> 2 ties with 0 -> 2 but 0 -> 2 -> 1 does not count; from 1 and
// from 2 the other end is settled first and then 0 through both.
TEST(Betweenness, HandWorked) {
  struct Case {
    const char* name;
    Graph graph;
    std::vector<double> lengths;  // empty: hops
    std::vector<double> node;
  };
  const auto symmetric = [](int n, std::initializer_list<std::pair<std::pair<int, int>, double>> links) {
    std::vector<double> w(inputs::square(n), 0.0);
    for (const auto& l : links)
      w[inputs::at(l.first.first, l.first.second, n)] = w[inputs::at(l.first.second, l.first.first, n)] =
          l.second;
    return w;
  };
  const std::vector<Case> cases = {
      {"path of 4", path(4), {}, {0, 4, 4, 0}},
      {"4-cycle", cycle(4), {}, {1, 1, 1, 1}},
      {"star, hub 0", star(5, 0), {}, {12, 0, 0, 0, 0}},
      {"directed path", directed(3, {{0, 1}, {1, 2}}), {}, {0, 1, 0}},
      {"two components", undirected(5, {{0, 1}, {1, 2}, {3, 4}}), {}, {0, 2, 0, 0, 0}},
      {"loops ignored", from_rows({{1, 1, 0}, {1, 1, 1}, {0, 1, 1}}), {}, {0, 2, 0}},
      {"tied lengths",
       undirected(3, {{0, 1}, {1, 2}, {0, 2}}),
       symmetric(3, {{{0, 1}, 1.0}, {{1, 2}, 1.0}, {{0, 2}, 2.0}}),
       {0, 1, 0}},
      {"shorter by length",
       undirected(3, {{0, 1}, {1, 2}, {0, 2}}),
       symmetric(3, {{{0, 1}, 1.0}, {{1, 2}, 1.0}, {{0, 2}, 3.0}}),
       {0, 2, 0}},
      {"zero length",
       undirected(3, {{0, 1}, {0, 2}, {1, 2}}),
       symmetric(3, {{{0, 1}, 1.0}, {{0, 2}, 1.0}, {{1, 2}, 0.0}}),
       {0, 1, 0.5}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::vector<double>* lengths = c.lengths.empty() ? nullptr : &c.lengths;
    EXPECT_TRUE(near(reference_values(c.graph, lengths).node, c.node));
    for (int threads : harness::kThreadCounts)
      EXPECT_TRUE(same_bits(library_values(c.graph, lengths, threads).node, c.node));
  }
}

// The edge shares of the path 0 - 1 - 2: arc 0 -> 1 carries the paths from
// 0 to 1 and to 2, arc 1 -> 0 those from 1 and 2 to 0.
TEST(Betweenness, ArcSharesOfAPath) {
  const Values v = library_values(path(3), nullptr, 1);
  const std::vector<double> want = {0, 2, 0, 2, 0, 2, 0, 2, 0};  // by columns
  EXPECT_TRUE(same_bits(v.arc, want));
}

// Random graphs of every kind (symmetric or not, loops, many components,
// empty to complete) by hops, with tied lengths (with and without zeros)
// and with lengths of no tie: the same bits at every thread count, the
// sparse form's bits, and the reference's values to a relative 1e-12.
TEST(Betweenness, MatchesReferenceAtEveryThreadCount) {
  inputs::Engine rng(20261221);
  for (int trial = 0; trial < 90; ++trial) {
    const int n = inputs::uniform(rng, 1, trial < 80 ? 30 : 80);
    const Graph g{n, inputs::random_adjacency(rng, n)};
    const int kind = trial % 4;
    std::vector<double> lengths = kind == 1   ? tied_lengths(rng, n, false)
                                  : kind == 2 ? tied_lengths(rng, n, true)
                                              : loose_lengths(rng, n);
    const std::vector<double>* with = kind == 0 ? nullptr : &lengths;
    SCOPED_TRACE(::testing::Message() << "trial " << trial << ", n " << n << ", kind " << kind);
    const Values want = reference_values(g, with);
    const Values first = library_values(g, with, 1);
    EXPECT_TRUE(near(first.node, want.node));
    EXPECT_TRUE(near(first.arc, want.arc));
    for (int threads : harness::kThreadCounts) {
      const Values got = library_values(g, with, threads);
      EXPECT_TRUE(same_bits(got.node, first.node)) << threads << " threads";
      EXPECT_TRUE(same_bits(got.arc, first.arc)) << threads << " threads";
      const tessaline::SparseGraph sparse = harness::sparse_graph_of(
          n, g.adjacency, static_cast<unsigned>(trial), with == nullptr ? nullptr : with->data());
      std::vector<double> node(static_cast<std::size_t>(n), -5.0);
      tessaline::betweenness(sparse, node.data(), nullptr, threads, kShared);
      EXPECT_TRUE(same_bits(node, first.node)) << threads << " threads, sparse";
    }
  }
}

// Enough sources for several blocks and waves of blocks: the bits of one
// thread at 2, 3 and 8, node and arc values, by hops and with lengths.
TEST(Betweenness, SameBitsOverManyBlocks) {
  inputs::Engine rng(7);
  const int n = 700;
  const Graph g{n, inputs::random_adjacency(rng, n)};
  std::vector<double> lengths = loose_lengths(rng, n);
  const std::vector<const std::vector<double>*> forms = {nullptr, &lengths};
  for (const std::vector<double>* with : forms) {
    const tessaline::SparseGraph sparse =
        harness::sparse_graph_of(n, g.adjacency, 3, with == nullptr ? nullptr : with->data());
    std::vector<double> node1(n), arc1(sparse.arcs());
    tessaline::betweenness(sparse, node1.data(), arc1.data(), 1, kShared);
    EXPECT_TRUE(std::any_of(node1.begin(), node1.end(), [](double x) { return x > 0; }));
    for (int threads : {2, 3, 8}) {
      std::vector<double> node(n), arc(sparse.arcs());
      tessaline::betweenness(sparse, node.data(), arc.data(), threads, kShared);
      EXPECT_TRUE(same_bits(node, node1)) << threads << " threads";
      EXPECT_TRUE(same_bits(arc, arc1)) << threads << " threads";
    }
    // Sources in two ranges, each with the same bits at any thread count,
    // add up to the whole.
    std::vector<double> low(n), high(n), high1(n);
    tessaline::betweenness(sparse, 0, 333, low.data(), nullptr, 3, kShared);
    tessaline::betweenness(sparse, 333, n - 333, high1.data(), nullptr, 1, kShared);
    tessaline::betweenness(sparse, 333, n - 333, high.data(), nullptr, 8, kShared);
    EXPECT_TRUE(same_bits(high, high1));
    for (int v = 0; v < n; ++v) high[v] += low[v];
    EXPECT_TRUE(near(high, node1));
  }
}

}  // namespace
