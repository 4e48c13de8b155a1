// Modularity, Louvain, the participation coefficient, the within-module
// z-score and the rich club: worked examples, then the plain reference to
// the bit on seeded random graphs (weighted with ties or not, loops,
// isolated nodes, many components) with random partitions.
#include "modules/modules.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstddef>
#include <utility>
#include <vector>

#include "harness/modules_check.h"
#include "harness/random_inputs.h"
#include "rich_club/rich_club.h"

namespace {

constexpr std::uint64_t kSeed = 20261221;

// n nodes with these edges, each of weight 1.
std::vector<double> edges_of(int n, std::vector<std::pair<int, int>> edges) {
  std::vector<double> w(static_cast<std::size_t>(n) * n, 0.0);
  for (auto [a, b] : edges) w[a + b * n] = w[b + a * n] = 1.0;
  return w;
}

// Two triangles {0, 1, 2} and {3, 4, 5} joined by the edge {2, 3}, and node 6 alone.
const std::vector<double> kBridged = edges_of(7, {{0, 1}, {0, 2}, {1, 2}, {2, 3}, {3, 4}, {3, 5}, {4, 5}});

TEST(Modules, WorkedExamples) {
  const tessaline::SparseGraph g = harness::graph_of_weights(7, kBridged, false);
  const std::vector<int> halves = {0, 0, 0, 1, 1, 1, 2};
  // Q = 2 (6/14 - (7/14)^2) = 5/14.
  EXPECT_DOUBLE_EQ(tessaline::modularity(g, halves, 3, 1.0), 5.0 / 14.0);
  EXPECT_DOUBLE_EQ(tessaline::modularity(g, halves, 3, 2.0), 2 * (6.0 / 14 - 2 * 0.25));
  EXPECT_TRUE(std::isnan(
      tessaline::modularity(harness::graph_of_weights(3, edges_of(3, {}), false), {0, 1, 2}, 3, 1.0)));

  const std::vector<double> p = tessaline::participation(g, halves, 3);
  EXPECT_EQ(p, (std::vector<double>{0, 0, 1.0 - 5.0 / 9.0, 1.0 - 5.0 / 9.0, 0, 0, 0}));
  // Within-module degrees 2, 2, 2 in each half: sd 0, z 0; the lone node too.
  EXPECT_EQ(tessaline::module_degree_z(g, halves, 3), std::vector<double>(7, 0.0));
  // One module {0..5}: within degrees 2 2 3 3 2 2, mean 7/3, sd sqrt((4 * 1/9 + 2 * 4/9) / 5).
  const std::vector<double> z = tessaline::module_degree_z(g, {0, 0, 0, 0, 0, 0, 1}, 2);
  const double sd = std::sqrt((4 * (1.0 / 9) + 2 * (4.0 / 9)) / 5);
  EXPECT_NEAR(z[2], (3 - 7.0 / 3) / sd, 1e-15);
  EXPECT_NEAR(z[0], (2 - 7.0 / 3) / sd, 1e-15);
  EXPECT_EQ(z[6], 0.0);

  // Degrees 2 2 3 3 2 2 0: phi(0) = phi(1) = 2*7/(6*5), phi(2) = 1 ({2, 3}), phi(3) undefined.
  const std::vector<double> phi = tessaline::rich_club_coefficients(g);
  ASSERT_EQ(phi.size(), 4u);
  EXPECT_EQ(phi[0], 14.0 / 30.0);
  EXPECT_EQ(phi[1], 14.0 / 30.0);
  EXPECT_EQ(phi[2], 1.0);
  EXPECT_TRUE(std::isnan(phi[3]));
}

TEST(Modules, LouvainFindsTheObviousPartitions) {
  const tessaline::SparseGraph g = harness::graph_of_weights(7, kBridged, false);
  for (std::uint64_t seed : {0ull, 1ull, 99ull, ~0ull}) {
    const tessaline::Partition p = tessaline::louvain(g, 1.0, seed);
    EXPECT_EQ(p.module, (std::vector<int>{0, 0, 0, 1, 1, 1, 2})) << "seed " << seed;
    EXPECT_EQ(p.modules, 3);
    EXPECT_DOUBLE_EQ(p.modularity, 5.0 / 14.0);
    // Resolution 0: every connected node joins a neighbour, one module per component.
    EXPECT_EQ(tessaline::louvain(g, 0.0, seed).module, (std::vector<int>{0, 0, 0, 0, 0, 0, 1}));
    // A resolution so high that no join gains: every node alone.
    EXPECT_EQ(tessaline::louvain(g, 100.0, seed).module, (std::vector<int>{0, 1, 2, 3, 4, 5, 6}));
  }
  const tessaline::Partition none =
      tessaline::louvain(harness::graph_of_weights(3, edges_of(3, {}), false), 1.0, 5);
  EXPECT_EQ(none.module, (std::vector<int>{0, 1, 2}));
  EXPECT_TRUE(std::isnan(none.modularity));
  EXPECT_EQ(tessaline::louvain(tessaline::SparseGraph{}, 1.0, 5).modules, 0);
}

// Symmetric weights on a random simple graph: weight 1 or ties drawn from
// a few values, sometimes the bit patterns of arbitrary positive doubles;
// now and then loops on the diagonal, which every function leaves out.
std::vector<double> random_weights(inputs::Engine& rng, int n) {
  const std::vector<int> edges = inputs::random_simple_graph(rng, n);
  const int kind = inputs::uniform(rng, 0, 2);
  const std::vector<double> ties = {0.5, 1.0, 1.0, 2.0, 0.1, 0.3, 1e-300, 3e5};
  std::vector<double> w(inputs::square(n), 0.0);
  for (int j = 0; j < n; ++j) {
    for (int i = 0; i < j; ++i) {
      if (edges[inputs::at(i, j, n)] != 1) continue;
      const double x = kind == 0   ? 1.0
                       : kind == 1 ? inputs::pick(rng, ties)
                                   : std::ldexp(std::uniform_real_distribution<double>(0.5, 1.0)(rng),
                                                inputs::uniform(rng, -20, 20));
      w[inputs::at(i, j, n)] = w[inputs::at(j, i, n)] = x;
    }
  }
  if (inputs::chance(rng, 0.2)) {
    for (int i = 0; i < n; ++i)
      if (inputs::chance(rng, 0.3)) w[inputs::at(i, i, n)] = 2.0;
  }
  return w;
}

TEST(Modules, AgainstTheReference) {
  inputs::Engine rng(kSeed);
  int compared = 0;
  for (int round = 0; round < 400; ++round) {
    const int n = round < 20 ? round % 4 : inputs::uniform(rng, 0, round < 300 ? 40 : 150);
    const std::vector<double> w = random_weights(rng, n);
    const int modules = n == 0 ? 0 : inputs::uniform(rng, 1, n);
    std::vector<int> module(static_cast<std::size_t>(n));
    for (int& m : module) m = inputs::uniform(rng, 0, modules - 1);
    const double resolution = inputs::pick(rng, std::vector<double>{1.0, 1.0, 0.5, 2.0, 0.0});
    const bool weighted = inputs::chance(rng, 0.7);
    const harness::Verdict v = harness::check_modules(n, w, weighted, module, modules, resolution, rng());
    ASSERT_TRUE(v.ok()) << v.detail << " (round " << round << ", n = " << n << ")";
    ++compared;
  }
  std::printf("compared %d graphs, seed %llu\n", compared, static_cast<unsigned long long>(kSeed));
}

}  // namespace
