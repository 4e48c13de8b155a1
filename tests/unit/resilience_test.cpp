// Removal curves and orders against the plain reference, bit for bit, on
// seeded random undirected graphs (isolated nodes, many components, dense
// blocks), by degree, by recomputed degree and in random orders, with
// both normalisers, and at 1, 2, 3 and 8 threads forced onto the threads
// for one graph; the same for the removal of edges.
#include "resilience/resilience.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cstddef>
#include <cstdint>
#include <numeric>
#include <utility>
#include <vector>

#include "core/row_bits.h"
#include "core/sparse_graph.h"
#include "harness/bits.h"
#include "harness/degree_scan.h"
#include "harness/random_inputs.h"
#include "reference/reference.h"

namespace {

constexpr std::uint64_t kSeed = 20261222;
constexpr int kThreadCounts[] = {1, 2, 3, 8};

// The symmetric 0/1 graph with a zero diagonal of a random adjacency's edges.
std::vector<int> undirected_graph(inputs::Engine& rng, int n) {
  std::vector<int> adjacency = inputs::random_adjacency(rng, n);
  for (int i = 0; i < n; ++i) {
    for (int j = 0; j < n; ++j) {
      const bool edge =
          i != j && (adjacency[inputs::at(i, j, n)] == 1 || adjacency[inputs::at(j, i, n)] == 1);
      adjacency[inputs::at(i, j, n)] = edge ? 1 : 0;
    }
  }
  for (int i = 0; i < n; ++i) {
    for (int j = 0; j < i; ++j) adjacency[inputs::at(j, i, n)] = adjacency[inputs::at(i, j, n)];
  }
  return adjacency;
}

TEST(Resilience, CurvesAndOrdersMatchReference) {
  inputs::Engine rng(kSeed);
  for (int n = 1; n <= 40; ++n) {
    for (int round = 0; round < 3; ++round) {
      const std::vector<int> adjacency = undirected_graph(rng, n);
      const tessaline::RowBits rows(tessaline::AdjacencyView(adjacency.data(), n));
      std::vector<int> random_order(static_cast<std::size_t>(n));
      std::iota(random_order.begin(), random_order.end(), 0);
      std::shuffle(random_order.begin(), random_order.end(), rng);
      std::vector<int> by_degree(static_cast<std::size_t>(n));
      std::vector<int> recomputed(static_cast<std::size_t>(n));
      reference::degree_removal_order(n, adjacency.data(), false, by_degree.data());
      reference::degree_removal_order(n, adjacency.data(), true, recomputed.data());
      ASSERT_EQ(tessaline::degree_order(rows), by_degree);
      ASSERT_EQ(tessaline::recomputed_degree_order(rows), recomputed);
      for (const auto& order : {random_order, by_degree, recomputed}) {
        for (const bool over_remaining : {false, true}) {
          SCOPED_TRACE(::testing::Message()
                       << "n " << n << " round " << round << " remaining " << over_remaining);
          std::vector<int> largest(static_cast<std::size_t>(n) + 1);
          std::vector<double> efficiency(static_cast<std::size_t>(n) + 1);
          reference::removal_curves(n, adjacency.data(), order.data(), over_remaining, largest.data(),
                                    efficiency.data());
          EXPECT_EQ(tessaline::largest_component_curve(rows, order), largest);
          const auto normaliser = over_remaining ? tessaline::EfficiencyNormaliser::kRemaining
                                                 : tessaline::EfficiencyNormaliser::kOriginal;
          // Each step is one unit-length efficiency, whose bits at every
          // thread count its own tests hold; one graph here shows the curve
          // keeps them.
          for (const int threads : kThreadCounts) {
            if (threads > 1 && (n != 26 || round != 0)) continue;
            const std::vector<double> got =
                tessaline::efficiency_curve(rows, order, normaliser, threads, tessaline::ThreadUse::kAlways);
            ASSERT_EQ(got.size(), efficiency.size());
            for (std::size_t s = 0; s < got.size(); ++s) {
              EXPECT_TRUE(harness::same_value(got[s], efficiency[s]))
                  << "step " << s << " threads " << threads << ": " << harness::show(got[s]) << " vs "
                  << harness::show(efficiency[s]);
            }
          }
        }
      }
    }
  }
}

// The orders by betweenness, once and recomputed, against the reference's
// (which recomputes the betweenness of the remaining graph from the
// definition), at 1 thread and, for some graphs, 3 forced onto threads. In
// the 6-cycle every node ties: the fixed order is ascending, while the
// recomputed one takes 0, then the middle 3 of the path left, then the two
// edges that remain, whose nodes lie between none.
TEST(Resilience, BetweennessOrdersMatchReference) {
  std::vector<int> ring(36, 0);
  for (int i = 0; i < 6; ++i) ring[inputs::at(i, (i + 1) % 6, 6)] = ring[inputs::at((i + 1) % 6, i, 6)] = 1;
  const tessaline::RowBits ring_rows(tessaline::AdjacencyView(ring.data(), 6));
  EXPECT_EQ(tessaline::betweenness_order(ring_rows), (std::vector<int>{0, 1, 2, 3, 4, 5}));
  EXPECT_EQ(tessaline::recomputed_betweenness_order(ring_rows), (std::vector<int>{0, 3, 1, 2, 4, 5}));
  inputs::Engine rng(kSeed + 1);
  for (int n = 1; n <= 30; ++n) {
    for (int round = 0; round < 2; ++round) {
      const std::vector<int> adjacency = undirected_graph(rng, n);
      const tessaline::RowBits rows(tessaline::AdjacencyView(adjacency.data(), n));
      std::vector<int> once(static_cast<std::size_t>(n)), recomputed(static_cast<std::size_t>(n));
      reference::betweenness_removal_order(n, adjacency.data(), false, once.data());
      reference::betweenness_removal_order(n, adjacency.data(), true, recomputed.data());
      SCOPED_TRACE(::testing::Message() << "n " << n << " round " << round);
      for (const int threads : {1, 3}) {
        if (threads > 1 && n % 5 != 0) continue;
        EXPECT_EQ(tessaline::betweenness_order(rows, threads, tessaline::ThreadUse::kAlways), once);
        EXPECT_EQ(tessaline::recomputed_betweenness_order(rows, threads, tessaline::ThreadUse::kAlways),
                  recomputed);
      }
    }
  }
}

// Edge removal against the reference: the edge list, both orders by end
// degree products, component sizes and efficiencies bit for bit, at 1 and
// 3 threads forced onto the threads for a few graphs.
TEST(Resilience, EdgeCurvesAndOrdersMatchReference) {
  inputs::Engine rng(kSeed + 1);
  for (int n = 1; n <= 24; ++n) {
    for (int round = 0; round < 2; ++round) {
      const std::vector<int> adjacency = undirected_graph(rng, n);
      const tessaline::RowBits rows(tessaline::AdjacencyView(adjacency.data(), n));
      const std::vector<tessaline::UndirectedEdge> edges = tessaline::edges_of(rows);
      const int m = static_cast<int>(edges.size());
      for (int e = 1; e < m; ++e) {
        ASSERT_TRUE(edges[e - 1].low < edges[e].low ||
                    (edges[e - 1].low == edges[e].low && edges[e - 1].high < edges[e].high));
      }
      std::vector<int> random_order(static_cast<std::size_t>(m));
      std::iota(random_order.begin(), random_order.end(), 0);
      std::shuffle(random_order.begin(), random_order.end(), rng);
      std::vector<int> by_product(static_cast<std::size_t>(m));
      std::vector<int> recomputed(static_cast<std::size_t>(m));
      reference::edge_removal_order(n, adjacency.data(), false, by_product.data());
      reference::edge_removal_order(n, adjacency.data(), true, recomputed.data());
      ASSERT_EQ(tessaline::edge_degree_order(rows, edges), by_product);
      ASSERT_EQ(tessaline::recomputed_edge_degree_order(rows, edges), recomputed);
      for (const auto& order : {random_order, by_product, recomputed}) {
        SCOPED_TRACE(::testing::Message() << "n " << n << " round " << round);
        std::vector<int> largest(static_cast<std::size_t>(m) + 1);
        std::vector<double> efficiency(static_cast<std::size_t>(m) + 1);
        ASSERT_EQ(reference::edge_removal_curves(n, adjacency.data(), order.data(), largest.data(),
                                                 efficiency.data()),
                  m);
        EXPECT_EQ(tessaline::largest_component_curve_of_edges(n, edges, order), largest);
        for (const int threads : {1, 3}) {
          if (threads > 1 && n % 8 != 0) continue;
          const std::vector<double> got =
              tessaline::edge_efficiency_curve(rows, edges, order, threads, tessaline::ThreadUse::kAlways);
          ASSERT_EQ(got.size(), efficiency.size());
          for (std::size_t s = 0; s < got.size(); ++s) {
            EXPECT_TRUE(harness::same_value(got[s], efficiency[s]))
                << "step " << s << " threads " << threads << ": " << harness::show(got[s]) << " vs "
                << harness::show(efficiency[s]);
          }
        }
      }
    }
  }
}

// A star loses everything with its hub: the degree attack takes the hub
// first, and what is left is n - 1 isolated nodes.
TEST(Resilience, StarFallsApartWithItsHub) {
  const int n = 5;
  std::vector<int> adjacency(inputs::square(n), 0);
  for (int k = 0; k < n; ++k) {
    if (k != 3) adjacency[inputs::at(3, k, n)] = adjacency[inputs::at(k, 3, n)] = 1;
  }
  const tessaline::RowBits rows(tessaline::AdjacencyView(adjacency.data(), n));
  const std::vector<int> order = tessaline::degree_order(rows);
  EXPECT_EQ(order, (std::vector<int>{3, 0, 1, 2, 4}));
  EXPECT_EQ(tessaline::largest_component_curve(rows, order), (std::vector<int>{5, 1, 1, 1, 1, 0}));
  const auto e = tessaline::efficiency_curve(rows, order, tessaline::EfficiencyNormaliser::kOriginal);
  EXPECT_EQ(e[0], (8 * 1.0 + 12 * 0.5) / 20.0);
  EXPECT_EQ(e[1], 0.0);
}

// What the callers hand over: the matrix as ints, refused unless it is an
// undirected 0/1 graph without loops, and removal orders as columns of
// items numbered from a base, refused unless each is a permutation.
TEST(Resilience, ArgumentsAreCheckedAsTheyCome) {
  struct MatrixCase {
    const char* name;
    int n;
    std::vector<int> entries;  // column-major
    long long edges;           // -1: refused
  };
  const std::vector<MatrixCase> matrices = {
      {"one node", 1, {0}, 0},
      {"one loop", 1, {1}, -1},
      {"path of three", 3, {0, 1, 0, 1, 0, 1, 0, 1, 0}, 2},
      {"triangle", 3, {0, 1, 1, 1, 0, 1, 1, 1, 0}, 3},
      {"an arc one way", 3, {0, 1, 0, 0, 0, 1, 0, 1, 0}, -1},
      {"entry 2 both ways", 2, {0, 2, 2, 0}, -1},
      {"entry -1 both ways", 2, {0, -1, -1, 0}, -1},
      {"loop on the last node", 3, {0, 1, 0, 1, 0, 0, 0, 0, 1}, -1},
      {"empty", 4, std::vector<int>(16, 0), 0},
  };
  for (const MatrixCase& c : matrices) {
    EXPECT_EQ(tessaline::undirected_edge_count(c.entries.data(), c.n), c.edges) << c.name;
  }

  struct OrderCase {
    const char* name;
    std::vector<int> items;
    int length;
    int base;
    bool valid;
  };
  const std::vector<OrderCase> orders = {
      {"two columns from 0", {2, 0, 1, 0, 1, 2}, 3, 0, true},
      {"two columns from 1", {3, 1, 2, 1, 2, 3}, 3, 1, true},
      {"0 when numbered from 1", {0, 1, 2}, 3, 1, false},
      {"past the last", {1, 2, 4}, 3, 1, false},
      {"an item twice in the second column", {1, 2, 3, 1, 1, 3}, 3, 1, false},
      {"INT_MIN", {INT_MIN, 1, 2}, 3, 1, false},
      {"INT_MAX", {INT_MAX, 1, 2}, 3, 1, false},
      {"no items, two columns", {}, 0, 1, true},
  };
  for (const OrderCase& c : orders) {
    const std::size_t columns = c.length == 0 ? 2 : c.items.size() / static_cast<std::size_t>(c.length);
    EXPECT_EQ(tessaline::are_permutations({c.items.data(), c.length, columns, c.base}), c.valid) << c.name;
  }
}

// The curves of many orders at once are each order's curves, bit for bit,
// at 1 and 3 threads; without an efficiency output only the sizes are
// written. The attack orders are the single functions' orders.
TEST(Resilience, CurvesOfManyOrdersAreEachOrdersCurves) {
  inputs::Engine rng(kSeed + 2);
  for (int n : {1, 2, 7, 19, 33}) {
    const std::vector<int> adjacency = undirected_graph(rng, n);
    const tessaline::RowBits rows(tessaline::AdjacencyView(adjacency.data(), n));
    SCOPED_TRACE(::testing::Message() << "n " << n);
    const tessaline::NodeAttackOrders degree =
        tessaline::node_attack_orders(rows, tessaline::NodeAttack::kDegree);
    EXPECT_EQ(degree.once, tessaline::degree_order(rows));
    EXPECT_EQ(degree.recomputed, tessaline::recomputed_degree_order(rows));
    const tessaline::NodeAttackOrders betweenness =
        tessaline::node_attack_orders(rows, tessaline::NodeAttack::kBetweenness, 2);
    EXPECT_EQ(betweenness.once, tessaline::betweenness_order(rows));
    EXPECT_EQ(betweenness.recomputed, tessaline::recomputed_betweenness_order(rows));
    const tessaline::EdgeAttackOrders by_edges = tessaline::edge_attack_orders(rows);
    const std::vector<tessaline::UndirectedEdge> edges = tessaline::edges_of(rows);
    ASSERT_EQ(by_edges.edges.size(), edges.size());
    EXPECT_EQ(by_edges.once, tessaline::edge_degree_order(rows, edges));
    EXPECT_EQ(by_edges.recomputed, tessaline::recomputed_edge_degree_order(rows, edges));

    // Columns of 1-based orders: the two by degree and three random ones,
    // of nodes and of edges.
    const auto columns_of = [&](int length, const std::vector<int>& a, const std::vector<int>& b) {
      std::vector<std::vector<int>> columns = {a, b};
      for (int k = 0; k < 3; ++k) {
        std::vector<int> order(static_cast<std::size_t>(length));
        std::iota(order.begin(), order.end(), 0);
        std::shuffle(order.begin(), order.end(), rng);
        columns.push_back(order);
      }
      std::vector<int> items;
      for (const auto& column : columns)
        for (const int item : column) items.push_back(item + 1);
      return std::make_pair(columns, items);
    };
    const int m = static_cast<int>(edges.size());
    const auto node_columns = columns_of(n, degree.once, degree.recomputed);
    const auto edge_columns = columns_of(m, by_edges.once, by_edges.recomputed);
    const tessaline::RemovalOrders node_orders{node_columns.second.data(), n, 5, 1};
    const tessaline::RemovalOrders edge_orders{edge_columns.second.data(), m, 5, 1};
    ASSERT_TRUE(tessaline::are_permutations(node_orders));
    ASSERT_TRUE(tessaline::are_permutations(edge_orders));
    const auto expect_same = [](const std::vector<double>& want, const double* got) {
      for (std::size_t s = 0; s < want.size(); ++s) {
        EXPECT_TRUE(harness::same_value(got[s], want[s]))
            << "step " << s << ": " << harness::show(got[s]) << " vs " << harness::show(want[s]);
      }
    };
    for (const int threads : {1, 3}) {
      SCOPED_TRACE(::testing::Message() << "threads " << threads);
      const auto use = tessaline::ThreadUse::kAlways;
      for (const auto normaliser :
           {tessaline::EfficiencyNormaliser::kOriginal, tessaline::EfficiencyNormaliser::kRemaining}) {
        const std::size_t steps = static_cast<std::size_t>(n) + 1;
        std::vector<int> largest(steps * 5, -7);
        std::vector<double> efficiency(steps * 5, -7.0);
        tessaline::node_removal_curves(rows, node_orders, normaliser, largest.data(), efficiency.data(),
                                       threads, use);
        for (std::size_t c = 0; c < 5; ++c) {
          const std::vector<int>& order = node_columns.first[c];
          EXPECT_TRUE(std::equal(largest.begin() + c * steps, largest.begin() + (c + 1) * steps,
                                 tessaline::largest_component_curve(rows, order).begin()));
          expect_same(tessaline::efficiency_curve(rows, order, normaliser), efficiency.data() + c * steps);
        }
        std::vector<int> sizes_only(steps * 5, -7);
        tessaline::node_removal_curves(rows, node_orders, normaliser, sizes_only.data(), nullptr, threads,
                                       use);
        EXPECT_EQ(sizes_only, largest);
      }
      const std::size_t steps = static_cast<std::size_t>(m) + 1;
      std::vector<int> largest(steps * 5, -7);
      std::vector<double> efficiency(steps * 5, -7.0);
      tessaline::edge_removal_curves(rows, edges, edge_orders, largest.data(), efficiency.data(), threads,
                                     use);
      for (std::size_t c = 0; c < 5; ++c) {
        const std::vector<int>& order = edge_columns.first[c];
        EXPECT_TRUE(std::equal(largest.begin() + c * steps, largest.begin() + (c + 1) * steps,
                               tessaline::largest_component_curve_of_edges(n, edges, order).begin()));
        expect_same(tessaline::edge_efficiency_curve(rows, edges, order), efficiency.data() + c * steps);
      }
    }
  }
}

// The orders by degree on a table of graphs full of ties (every node alike,
// hubs of equal degree, equal cliques, nodes that fall into a tie as their
// neighbours go) and on random graphs up to 5000 nodes, whose set of a
// level spans three words deep: the bucket queue takes the scan's order,
// and the compressed rows give every order the row bits give.
TEST(Resilience, RecomputedDegreeOrderIsTheScansOnBothForms) {
  struct Case {
    const char* name;
    int n;
    std::vector<std::pair<int, int>> edges;
  };
  auto complete = [](int n, int from) {
    std::vector<std::pair<int, int>> e;
    for (int i = from; i < from + n; ++i)
      for (int k = i + 1; k < from + n; ++k) e.push_back({i, k});
    return e;
  };
  auto ring = [](int n) {
    std::vector<std::pair<int, int>> e;
    for (int i = 0; i < n; ++i) e.push_back({i, (i + 1) % n});
    return e;
  };
  std::vector<Case> cases = {
      {"one node", 1, {}},
      {"no edges", 6, {}},
      {"complete", 9, complete(9, 0)},
      {"ring", 12, ring(12)},
      {"path", 7, {{0, 1}, {1, 2}, {2, 3}, {3, 4}, {4, 5}, {5, 6}}},
      {"two joined hubs of equal degree",
       9,
       {{8, 0}, {8, 1}, {8, 2}, {3, 4}, {3, 5}, {3, 6}, {8, 3}, {7, 6}}},
      {"complete bipartite 3 x 4",
       7,
       {{0, 3}, {0, 4}, {0, 5}, {0, 6}, {1, 3}, {1, 4}, {1, 5}, {1, 6}, {2, 3}, {2, 4}, {2, 5}, {2, 6}}},
  };
  std::vector<std::pair<int, int>> cliques = complete(5, 0);
  for (const auto& e : complete(5, 7)) cliques.push_back(e);
  cases.push_back({"two equal cliques and isolated nodes", 14, cliques});
  inputs::Engine rng(kSeed + 3);
  for (const int n : {60, 700, 5000}) {
    for (const double mean_degree : {1.5, 6.0}) {
      std::vector<std::pair<int, int>> e;
      for (long long k = 0; k < static_cast<long long>(mean_degree * n / 2); ++k) {
        const int a = inputs::uniform(rng, 0, n - 1);
        const int b = inputs::uniform(rng, 0, n - 1);
        if (a != b) e.push_back({a, b});
      }
      cases.push_back({"random", n, e});
    }
  }
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.name << ", n " << c.n);
    std::vector<std::int32_t> from;
    std::vector<std::int32_t> to;
    for (const auto& [a, b] : c.edges) {
      from.push_back(a);
      to.push_back(b);
    }
    const tessaline::SparseGraph graph =
        tessaline::sparse_graph_from_edges(c.n, from.data(), to.data(), from.size(), nullptr, true);
    const tessaline::RowBits rows = tessaline::row_bits_of(graph);
    const std::vector<int> want = harness::scanned_recomputed_degree_order(rows);
    EXPECT_EQ(tessaline::recomputed_degree_order(rows), want);
    EXPECT_EQ(tessaline::recomputed_degree_order(graph), want);
    EXPECT_EQ(tessaline::degree_order(graph), tessaline::degree_order(rows));
    const tessaline::EdgeAttackOrders of_rows = tessaline::edge_attack_orders(rows);
    const tessaline::EdgeAttackOrders of_graph = tessaline::edge_attack_orders(graph);
    ASSERT_EQ(of_graph.edges.size(), of_rows.edges.size());
    for (std::size_t k = 0; k < of_rows.edges.size(); ++k) {
      EXPECT_EQ(of_graph.edges[k].low, of_rows.edges[k].low);
      EXPECT_EQ(of_graph.edges[k].high, of_rows.edges[k].high);
    }
    EXPECT_EQ(of_graph.once, of_rows.once);
    EXPECT_EQ(of_graph.recomputed, of_rows.recomputed);
  }
}

}  // namespace
