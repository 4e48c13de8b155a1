// The efficiency with unit lengths from the pair counts per hop count: bit for
// bit against the plain search that counts and sums the same way, and within
// a few ulp of the reference's efficiency with every length 1.0 (which adds
// pair by pair), on seeded random graphs of every shape (directed ones,
// non-edge values and loops included) and at 1, 2, 3 and 8 threads, forced
// onto the threads even when small.
#include <cmath>
#include <cstdint>
#include <limits>
#include <vector>

#include "connectivity/connectivity.h"
#include "harness/random_inputs.h"
#include "harness/sparse_forms.h"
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

// The efficiency summed in long double (64-bit significands) from the exact
// pair counts: close enough to the exact value to judge both double sums.
double accurate_efficiency(int n, const std::vector<int>& adjacency, int* levels) {
  const std::vector<std::uint64_t> pairs = reference::pairs_by_hop_count(n, adjacency.data());
  long double total = 0.0L;
  *levels = 0;
  for (std::size_t h = 1; h < pairs.size(); ++h) {
    total += static_cast<long double>(pairs[h]) / static_cast<long double>(h);
    if (pairs[h] != 0) ++*levels;
  }
  return static_cast<double>(total / static_cast<long double>(static_cast<long long>(n) * (n - 1)));
}

::testing::AssertionResult within_ulps(double got, double want, double ulps) {
  if (std::isnan(want) && std::isnan(got)) return ::testing::AssertionSuccess();
  const double ulp = std::nextafter(want, std::numeric_limits<double>::infinity()) - want;
  if (std::fabs(got - want) <= ulps * ulp) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << "got " << harness::show(got) << ", want " << harness::show(want)
                                       << ", " << (got - want) / ulp << " ulp off, allowed " << ulps;
}

// Against the accurate value: the sum by hop count rounds once per level
// and once in the quotient, so it lies within levels + 2 ulp (a few, on
// these graphs); the pair-by-pair sum rounds once per pair, so it may lie up
// to about n(n-1)/2 ulp off. A wrong pair count at hop h moves the value by
// 1/(h n(n-1)), far more than either bound on graphs this small.
void expect_close_to_accurate(int n, const std::vector<int>& adjacency, double by_hop_count,
                              double pair_by_pair) {
  int levels = 0;
  const double accurate = accurate_efficiency(n, adjacency, &levels);
  EXPECT_TRUE(within_ulps(by_hop_count, accurate, levels + 2.0));
  EXPECT_TRUE(within_ulps(pair_by_pair, accurate, 0.5 * n * (n - 1.0) + 2.0));
}

TEST(UnitLengthEfficiency, SumsPairsPerHopCountAtEveryThreadCount) {
  inputs::Engine rng(kSeed);
  std::vector<int> sizes;
  for (int n = 1; n <= 70; ++n) sizes.push_back(n);
  for (int n : {127, 128, 129, 300, 600}) sizes.push_back(n);
  int differ_in_last_bits = 0;
  for (int n : sizes) {
    for (int round = 0; round < (n < 100 ? 6 : 2); ++round) {
      SCOPED_TRACE(::testing::Message() << "n " << n << " round " << round);
      const std::vector<int> adjacency = inputs::random_adjacency(rng, n);
      const double want = reference::unit_length_efficiency(n, adjacency.data());
      const double pair_by_pair = reference_unit_efficiency(n, adjacency);
      expect_close_to_accurate(n, adjacency, want, pair_by_pair);
      differ_in_last_bits += !same_bits(want, pair_by_pair);
      for (int threads : kThreadCounts) {
        SCOPED_TRACE(::testing::Message() << "threads " << threads);
        const double got = tessaline::unit_length_efficiency(tessaline::AdjacencyView(adjacency.data(), n),
                                                             threads, tessaline::ThreadUse::kAlways);
        ASSERT_TRUE(same_bits(got, want));
      }
    }
  }
  // The two orders of summation do round differently on some of these
  // graphs, so the bit-exact check above tells them apart.
  EXPECT_GT(differ_in_last_bits, 0);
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

// A graph of many levels and many batches of sources: a long cycle with
// chords, whose pairs spread over hundreds of hop counts, summed on into
// the same bits at every thread count and within a few ulp of the weighted
// efficiency with unit lengths (itself held to the reference elsewhere, as
// the reference is too slow at this size).
TEST(UnitLengthEfficiency, ManyLevelsAndBatches) {
  inputs::Engine rng(kSeed + 1);
  const int n = 2100;
  std::vector<int> adjacency(inputs::square(n), 0);
  for (int i = 0; i < n; ++i)
    adjacency[inputs::at(i, (i + 1) % n, n)] = adjacency[inputs::at((i + 1) % n, i, n)] = 1;
  for (int e = 0; e < 20; ++e) {
    const int i = inputs::uniform(rng, 0, n - 1);
    const int j = inputs::uniform(rng, 0, n - 1);
    adjacency[inputs::at(i, j, n)] = 1;
  }
  const std::vector<double> unit(inputs::square(n), 1.0);
  std::vector<double> mean(static_cast<std::size_t>(n));
  std::vector<double> distances(inputs::square(n));
  const tessaline::AdjacencyView view(adjacency.data(), n);
  const double pair_by_pair =
      tessaline::efficiency(view, tessaline::WeightView(unit.data(), n), mean.data(),
                            tessaline::DistanceView(distances.data(), n), 8, tessaline::ThreadUse::kAlways);
  const double want = reference::unit_length_efficiency(n, adjacency.data());
  expect_close_to_accurate(n, adjacency, want, pair_by_pair);
  for (int threads : {1, 3, 8}) {
    SCOPED_TRACE(::testing::Message() << "threads " << threads);
    EXPECT_TRUE(
        same_bits(tessaline::unit_length_efficiency(view, threads, tessaline::ThreadUse::kAlways), want));
  }
}

}  // namespace
