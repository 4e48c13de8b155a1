// The efficiency with unit lengths by breadth-first search against the
// reference's efficiency with every length 1.0, bit for bit, on seeded random
// graphs of every shape (directed ones, non-edge values and loops included)
// and at 1, 2, 3 and 8 threads, forced onto the threads even when small.
#include <cstdint>
#include <limits>
#include <vector>

#include "connectivity/connectivity.h"
#include "harness/random_inputs.h"
#include "reference/reference.h"
#include "unit/graphs.h"
#include "weighted_paths/weighted_paths.h"

namespace {

constexpr std::uint64_t kSeed = 20270112;
constexpr int kThreadCounts[] = {1, 2, 3, 8};

double reference_unit_efficiency(int n, const std::vector<int>& adjacency) {
  const std::vector<double> unit(inputs::square(n), 1.0);
  std::vector<double> mean(static_cast<std::size_t>(n));
  std::vector<double> distances(inputs::square(n));
  double efficiency = 0.0;
  reference::Refficiencyfun(&n, adjacency.data(), unit.data(), mean.data(), &efficiency, distances.data());
  return efficiency;
}

TEST(UnitLengthEfficiency, MatchesReferenceWithUnitLengthsAtEveryThreadCount) {
  inputs::Engine rng(kSeed);
  std::vector<int> sizes;
  for (int n = 1; n <= 70; ++n) sizes.push_back(n);
  for (int n : {127, 128, 129, 300}) sizes.push_back(n);
  for (int n : sizes) {
    for (int round = 0; round < (n < 100 ? 6 : 2); ++round) {
      SCOPED_TRACE(::testing::Message() << "n " << n << " round " << round);
      const std::vector<int> adjacency = inputs::random_adjacency(rng, n);
      const double want = reference_unit_efficiency(n, adjacency);
      for (int threads : kThreadCounts) {
        SCOPED_TRACE(::testing::Message() << "threads " << threads);
        const double got = tessaline::unit_length_efficiency(tessaline::AdjacencyView(adjacency.data(), n),
                                                             threads, tessaline::ThreadUse::kAlways);
        ASSERT_TRUE(same_bits(got, want));
      }
    }
  }
}

// Small graphs whose efficiency is known by hand, the directed ones
// reaching only one way.
TEST(UnitLengthEfficiency, KnownGraphs) {
  struct Case {
    const char* name;
    Graph graph;
    double want;
  };
  const Case cases[] = {
      {"single_node", empty_graph(1), std::numeric_limits<double>::quiet_NaN()},
      {"edgeless", empty_graph(4), 0.0},
      {"path_of_3", path(3), 5.0 / 6.0},
      {"directed_chain", directed(3, {{0, 1}, {1, 2}}), (1.0 + 0.5 + 1.0) / 6.0},
      {"entries_of_2_are_no_edge", from_rows({{0, 2}, {2, 0}}), 0.0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_TRUE(same_bits(
        tessaline::unit_length_efficiency(tessaline::AdjacencyView(c.graph.adjacency.data(), c.graph.n)),
        c.want));
  }
}

// Past 2048 nodes the hop rows are kept a round of sources at a time; the
// sum must run on across the rounds unchanged. The weighted efficiency with
// unit lengths (itself held to the reference elsewhere) is the measure here,
// as the reference is too slow at this size.
TEST(UnitLengthEfficiency, RoundsOfSourcesKeepTheOneRunningSum) {
  inputs::Engine rng(kSeed + 1);
  const int n = 2100;
  std::vector<int> adjacency(inputs::square(n), 0);
  for (int e = 0; e < 3 * n; ++e) {
    const int i = inputs::uniform(rng, 0, n - 1);
    const int j = inputs::uniform(rng, 0, n - 1);
    adjacency[inputs::at(i, j, n)] = 1;
  }
  const std::vector<double> unit(inputs::square(n), 1.0);
  std::vector<double> mean(static_cast<std::size_t>(n));
  std::vector<double> distances(inputs::square(n));
  const tessaline::AdjacencyView view(adjacency.data(), n);
  const double want =
      tessaline::efficiency(view, tessaline::WeightView(unit.data(), n), mean.data(),
                            tessaline::DistanceView(distances.data(), n), 8, tessaline::ThreadUse::kAlways);
  for (int threads : {1, 3}) {
    SCOPED_TRACE(::testing::Message() << "threads " << threads);
    EXPECT_TRUE(
        same_bits(tessaline::unit_length_efficiency(view, threads, tessaline::ThreadUse::kAlways), want));
  }
}

}  // namespace
