// Modularity, Louvain, the participation coefficient, the within-module
// z-score and the rich club: worked examples, then the plain reference to
// the bit on seeded random graphs (weighted with ties or not, loops,
// isolated nodes, many components) with random partitions.
#include "modules/modules.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <utility>
#include <vector>

#include "core/host.h"
#include "core/interrupt.h"
#include "harness/modules_check.h"
#include "harness/random_inputs.h"
#include "rich_club/rich_club.h"
#include "unit/case_table.h"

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

// The worked examples of tests/cases/modules.tsv, to the bit.
class ModuleCases : public ::testing::TestWithParam<CaseRow> {};

TEST_P(ModuleCases, MatchTheTable) {
  const CaseRow& row = GetParam();
  const int n = row.integer("n");
  const bool weighted = row.integer("weighted") == 1;
  const tessaline::SparseGraph g = harness::graph_of_weights(n, row.matrix("weights", n), weighted);
  const std::vector<int> module = row.integers("module");
  const int modules = module.empty() ? 0 : *std::max_element(module.begin(), module.end()) + 1;
  const double resolution = row.number("resolution");
  const auto expect_bits = [&](const std::vector<double>& got, const char* column) {
    const std::vector<double> want = row.numbers(column);
    ASSERT_EQ(got.size(), want.size()) << column;
    for (std::size_t i = 0; i < got.size(); ++i) {
      EXPECT_TRUE(harness::same_value(got[i], want[i]))
          << column << "[" << i << "] = " << harness::show(got[i]) << ", want " << harness::show(want[i]);
    }
  };
  expect_bits({tessaline::modularity(g, module, modules, resolution)}, "modularity");
  expect_bits(tessaline::participation(g, module, modules), "participation");
  expect_bits(tessaline::module_degree_z(g, module, modules), "module_z");
  expect_bits(tessaline::rich_club_coefficients(g), "rich_club");
  if (row.text("louvain") == "any") return;
  for (std::uint64_t seed : {0ull, 1ull, 99ull, ~0ull}) {
    EXPECT_EQ(tessaline::louvain(g, resolution, seed).module, row.integers("louvain")) << "seed " << seed;
  }
}

INSTANTIATE_TEST_SUITE_P(Tables, ModuleCases, ::testing::ValuesIn(read_cases("modules")), CaseName());

TEST(Modules, LouvainFindsTheObviousPartitions) {
  const tessaline::SparseGraph g = harness::graph_of_weights(7, kBridged, false);
  for (std::uint64_t seed : {0ull, 1ull, 99ull, ~0ull}) {
    const tessaline::Partition p = tessaline::louvain(g, 1.0, seed);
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

// A host that holds an interrupt stops Louvain at its first poll, in the
// first level's moves; the defaults are put back afterwards.
TEST(Modules, LouvainStopsForAnInterrupt) {
  tessaline::HostHooks hooks = tessaline::default_host_hooks();
  hooks.interrupt_pending = [] { return true; };
  tessaline::set_host_hooks(hooks);
  const tessaline::SparseGraph g = harness::graph_of_weights(7, kBridged, false);
  EXPECT_THROW(tessaline::louvain(g, 1.0, 1), tessaline::Interrupted);
  tessaline::set_host_hooks(tessaline::default_host_hooks());
  EXPECT_EQ(tessaline::louvain(g, 1.0, 1).modules, 3);
}

}  // namespace
