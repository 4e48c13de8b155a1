#include <cmath>
#include <cstddef>
#include <initializer_list>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include "harness/harness.h"
#include "harness/typed_api.h"
#include "interface/tessaline.h"
#include "unit/graphs.h"

namespace {

const double kInf = std::numeric_limits<double>::infinity();
const double kNaN = std::numeric_limits<double>::quiet_NaN();
const double kCut = 100000.0;

struct Link {
  int a, b;
  double length;
};

// An adjacency with its weight matrix, both stored by columns.
struct Weighted {
  Graph graph;
  std::vector<double> weights;

  double& weight(int i, int j) {
    return weights[static_cast<std::size_t>(i) + static_cast<std::size_t>(j) * graph.n];
  }
};

// Every link present both ways, with the same length both ways.
Weighted weighted(int n, std::initializer_list<Link> links) {
  Weighted g{empty_graph(n), std::vector<double>(static_cast<std::size_t>(n) * n, 0.0)};
  for (const Link& l : links) {
    g.graph.at(l.a, l.b) = g.graph.at(l.b, l.a) = 1;
    g.weight(l.a, l.b) = g.weight(l.b, l.a) = l.length;
  }
  return g;
}

Weighted with_adjacency(Weighted g, int i, int j, int value) {
  g.graph.at(i, j) = value;
  return g;
}

Weighted with_weight(Weighted g, int i, int j, double length) {
  g.weight(i, j) = length;
  return g;
}

Weighted path_01_02_03() { return weighted(4, {{0, 1, 0.1}, {1, 2, 0.2}, {2, 3, 0.3}}); }

// Nodes 2 and 4 both end at 0.30000000000000004 from node 0, and both offer
// node 5 the same candidate.
Weighted tie_break_six() {
  return weighted(6, {{0, 1, 0.1}, {1, 2, 0.2}, {2, 5, 0.3}, {0, 3, 0.2}, {3, 4, 0.1}, {4, 5, 0.3}});
}

// Only 0->1 and 1->2 in the adjacency; the weights are symmetric.
Weighted one_way_path() {
  return with_adjacency(with_adjacency(weighted(3, {{0, 1, 2.0}, {1, 2, 3.0}}), 1, 0, 0), 2, 1, 0);
}

// Entry (0, 1) = 1, entry (1, 0) = 4.
Weighted asymmetric_pair() { return with_weight(weighted(2, {{0, 1, 1.0}}), 1, 0, 4.0); }

// Whatever the weights (NaN, infinities, negative and zero lengths, lengths
// at the cut-off), every search ends and its chains lead back to the source,
// so the library gives the reference's bits and never runs away: at the
// exports' cut-off, at none (+infinity) and at one that lengths of 1.0 cross
// in three hops, with lengths and with unit lengths.
TEST(WeightedPaths, AnyWeightsMatchReference) {
  const double lengths[] = {kNaN, -kInf, kInf, -3.0, -0.0, 0.0, 0.5, 1.0, 99999.5, kCut, 2e5};
  std::mt19937 rng(20261220);
  for (int trial = 0; trial < 300; ++trial) {
    SCOPED_TRACE(::testing::Message() << "trial " << trial);
    const int n = 1 + static_cast<int>(rng() % 8);
    Weighted g{empty_graph(n), std::vector<double>(static_cast<std::size_t>(n) * n)};
    for (int& entry : g.graph.adjacency) entry = static_cast<int>(rng() % 3);
    for (double& w : g.weights) w = lengths[rng() % (sizeof lengths / sizeof lengths[0])];
    for (const harness::Verdict& verdict : {harness::check_Rlpfun(n, g.graph.adjacency, g.weights),
                                            harness::check_Refficiencyfun(n, g.graph.adjacency, g.weights)})
      EXPECT_TRUE(verdict.ok()) << verdict.detail;
    for (const double cut_off : {kCut, kInf, 2.5})
      for (const std::vector<double>& weights : {g.weights, std::vector<double>{}})
        for (const harness::Verdict& verdict :
             {harness::check_mean_path_lengths(n, g.graph.adjacency, weights, cut_off),
              harness::check_efficiency(n, g.graph.adjacency, weights, cut_off)})
          EXPECT_TRUE(verdict.ok()) << verdict.detail;
  }
}

// Without a cut-off a path of any finite length counts, and the unreached
// are +infinity; an infinite edge is still no path. Against the exports'
// cut-off on the same graph: the 60000 + 60000 path and the 1e300 edge are
// absent there.
TEST(WeightedPaths, NoCutOffCountsEveryFinitePath) {
  const Weighted g = weighted(5, {{0, 1, 60000.0}, {1, 2, 60000.0}, {2, 3, 1e300}, {3, 4, kInf}});
  const int n = 5;
  const tessaline::AdjacencyView adjacency(g.graph.adjacency.data(), n);
  const tessaline::WeightView weights(g.weights.data(), n);
  std::vector<double> mean(n), distances(25);
  const double efficiency =
      tessaline::efficiency(adjacency, weights, mean.data(), tessaline::DistanceView(distances.data(), n), 1,
                            tessaline::ThreadUse::kWhenWorthIt, tessaline::NO_CUT_OFF);
  EXPECT_TRUE(same_bits(
      mean, {(60000.0 + 120000.0 + (1e300 + 120000.0)) / 3.0, (60000.0 + 60000.0 + (1e300 + 60000.0)) / 3.0,
             (120000.0 + 60000.0 + 1e300) / 3.0, (1e300 + 2 * (1e300 + 120000.0)) / 3.0, -1.0}));
  std::vector<double> row0;
  for (int k = 0; k < n; ++k) row0.push_back(distances[static_cast<std::size_t>(k) * n]);
  EXPECT_TRUE(same_bits(row0, {0.0, 60000.0, 120000.0, 1e300, kInf}));
  EXPECT_TRUE(same_bits(distances[4 + 4 * n], 0.0));
  EXPECT_TRUE(same_bits(distances[4], kInf));
  EXPECT_GT(efficiency, 0.0);

  std::vector<double> cut_mean(n);
  tessaline::mean_path_lengths(adjacency, weights, cut_mean.data());
  EXPECT_TRUE(same_bits(cut_mean, {60000.0, 60000.0, 60000.0, -1.0, -1.0}));
}

// --- the two entry points ---

struct PathCase {
  const char* name;
  Weighted g;
  std::vector<double> mean_path_length;
  std::vector<std::vector<double>> distance_rows;
  double efficiency;
};

class WeightedHost : public ::testing::TestWithParam<PathCase> {};

TEST_P(WeightedHost, MeansDistancesEfficiency) {
  const PathCase& c = GetParam();
  const int n = c.g.graph.n;
  const std::size_t cells = static_cast<std::size_t>(n) * n;
  const int* adjacency = c.g.graph.adjacency.data();
  const double* weights = c.g.weights.data();

  auto lp = guarded_result(n, [&](double* out) { Rlpfun(&n, adjacency, weights, out); });
  EXPECT_TRUE(same_bits(lp, c.mean_path_length)) << "Rlpfun";

  std::vector<double> efficiency, distances;
  auto mean = guarded_result(n, [&](double* mean_out) {
    efficiency = guarded_result(1, [&](double* eff_out) {
      distances = guarded_result(cells, [&](double* dist_out) {
        Refficiencyfun(&n, adjacency, weights, mean_out, eff_out, dist_out);
      });
    });
  });
  EXPECT_TRUE(same_bits(mean, c.mean_path_length)) << "Refficiencyfun";
  EXPECT_TRUE(same_bits(efficiency[0], c.efficiency));
  std::vector<double> want(cells);
  for (int i = 0; i < n; ++i)
    for (int k = 0; k < n; ++k)
      want[static_cast<std::size_t>(i) + static_cast<std::size_t>(k) * n] = c.distance_rows[i][k];
  EXPECT_TRUE(same_bits(distances, want));
}

INSTANTIATE_TEST_SUITE_P(
    Tables, WeightedHost,
    ::testing::Values(
        PathCase{"path_1_2",
                 weighted(3, {{0, 1, 1.0}, {1, 2, 2.0}}),
                 {2.0, 1.5, 2.5},
                 {{0.0, 1.0, 3.0}, {1.0, 0.0, 2.0}, {3.0, 2.0, 0.0}},
                 0.611111111111111},
        PathCase{
            "two_hops_beat_direct_edge",
            weighted(4, {{0, 1, 1.0}, {1, 2, 2.0}, {0, 2, 5.0}}),
            {2.0, 1.5, 2.5, -1.0},
            {{0.0, 1.0, 3.0, kCut}, {1.0, 0.0, 2.0, kCut}, {3.0, 2.0, 0.0, kCut}, {kCut, kCut, kCut, 0.0}},
            0.3055555555555555},
        // Distances add from the source outward, chain lengths from the far end.
        PathCase{"path_01_02_03",
                 path_01_02_03(),
                 {0.3333333333333333, 0.26666666666666666, 0.26666666666666666, 0.46666666666666673},
                 {{0.0, 0.1, 0.30000000000000004, 0.6000000000000001},
                  {0.1, 0.0, 0.2, 0.5},
                  {0.30000000000000004, 0.2, 0.0, 0.3},
                  {0.6, 0.5, 0.3, 0.0}},
                 4.222222222222222},
        PathCase{"one_way_edges",
                 one_way_path(),
                 {3.5, 3.0, -1.0},
                 {{0.0, 2.0, 5.0}, {kCut, 0.0, 3.0}, {kCut, kCut, 0.0}},
                 0.1722222222222222},
        // Each link is read as the search used it: entry (predecessor, node).
        PathCase{"asymmetric_weights", asymmetric_pair(), {1.0, 4.0}, {{0.0, 1.0}, {4.0, 0.0}}, 0.625},
        PathCase{
            "edge_at_cut_off", weighted(2, {{0, 1, kCut}}), {-1.0, -1.0}, {{0.0, kCut}, {kCut, 0.0}}, 0.0},
        PathCase{"edge_below_cut_off",
                 weighted(2, {{0, 1, 99999.5}}),
                 {99999.5, 99999.5},
                 {{0.0, 99999.5}, {99999.5, 0.0}},
                 1.0000050000250001e-05},
        PathCase{"cut_off_over_two_hops",
                 weighted(3, {{0, 1, 60000.0}, {1, 2, 60000.0}}),
                 {60000.0, 60000.0, 60000.0},
                 {{0.0, 60000.0, kCut}, {60000.0, 0.0, 60000.0}, {kCut, 60000.0, 0.0}},
                 1.1111111111111112e-05},
        PathCase{"entry_of_2_is_no_edge",
                 with_adjacency(with_adjacency(weighted(2, {{0, 1, 1.0}}), 0, 1, 2), 1, 0, 2),
                 {-1.0, -1.0},
                 {{0.0, kCut}, {kCut, 0.0}},
                 0.0},
        PathCase{"zero_length_edge", weighted(2, {{0, 1, 0.0}}), {0.0, 0.0}, {{0.0, 0.0}, {0.0, 0.0}}, kInf},
        // The diagonal of the weights is never read, even under a self-loop.
        PathCase{"self_loops_with_nan_lengths",
                 with_weight(with_adjacency(weighted(2, {{0, 1, 1.0}, {0, 0, kNaN}}), 1, 1, 1), 1, 1, -kInf),
                 {1.0, 1.0},
                 {{0.0, 1.0}, {1.0, 0.0}},
                 1.0},
        PathCase{"nan_edge_never_lowers",
                 weighted(3, {{0, 1, 1.0}, {1, 2, 2.0}, {0, 2, kNaN}}),
                 {2.0, 1.5, 2.5},
                 {{0.0, 1.0, 3.0}, {1.0, 0.0, 2.0}, {3.0, 2.0, 0.0}},
                 0.611111111111111},
        PathCase{
            "negative_edge", weighted(2, {{0, 1, -2.0}}), {-2.0, -2.0}, {{0.0, -2.0}, {-2.0, 0.0}}, -0.5},
        // -inf + inf is NaN, so node 2 stays out of reach; 1 / -inf adds -0.0.
        PathCase{"infinite_edges",
                 weighted(3, {{0, 1, -kInf}, {1, 2, kInf}}),
                 {-kInf, -kInf, -1.0},
                 {{0.0, -kInf, kCut}, {-kInf, 0.0, kCut}, {kCut, kCut, 0.0}},
                 0.0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(WeightedHost, TieBreakGraph) {
  const Weighted g = tie_break_six();
  const int n = 6;
  std::vector<double> lp(n), mean(n), distances(36);
  double efficiency = 0.0;
  Rlpfun(&n, g.graph.adjacency.data(), g.weights.data(), lp.data());
  Refficiencyfun(&n, g.graph.adjacency.data(), g.weights.data(), mean.data(), &efficiency, distances.data());
  const std::vector<double> want_mean{0.3, 0.3, 0.38, 0.3, 0.34, 0.42000000000000004};
  EXPECT_TRUE(same_bits(lp, want_mean));
  EXPECT_TRUE(same_bits(mean, want_mean));
  EXPECT_TRUE(same_bits(efficiency, 3.9333333333333327));
  std::vector<double> row0;
  for (int k = 0; k < n; ++k) row0.push_back(distances[static_cast<std::size_t>(k) * n]);
  EXPECT_TRUE(same_bits(row0, {0.0, 0.1, 0.30000000000000004, 0.2, 0.30000000000000004, 0.6000000000000001}));
}

TEST(WeightedHost, SingleNode) {
  const int n = 1;
  const int adjacency = 1;
  const double weight = 5.0;
  auto lp = guarded_result(1, [&](double* out) { Rlpfun(&n, &adjacency, &weight, out); });
  EXPECT_TRUE(same_bits(lp, {-1.0}));
  std::vector<double> mean, efficiency, distances;
  mean = guarded_result(1, [&](double* mean_out) {
    efficiency = guarded_result(1, [&](double* eff_out) {
      distances = guarded_result(
          1, [&](double* dist_out) { Refficiencyfun(&n, &adjacency, &weight, mean_out, eff_out, dist_out); });
    });
  });
  EXPECT_TRUE(same_bits(mean, {-1.0}));
  EXPECT_TRUE(same_bits(distances, {0.0}));
  EXPECT_TRUE(std::isnan(efficiency[0]));
}

// With no nodes nothing is searched or written but the efficiency: 0.0 over
// n*(n-1), a NaN for n = 0 and +0.0 for a negative n.
TEST(WeightedHost, NoNodesWriteOnlyTheEfficiency) {
  for (const int n : {0, -1, -7, -46340}) {
    EXPECT_TRUE(guarded_result(0, [&](double* out) { Rlpfun(&n, nullptr, nullptr, out); }).empty());
    std::vector<double> efficiency;
    auto untouched = guarded_result(0, [&](double* out) {
      efficiency = guarded_result(
          1, [&](double* eff_out) { Refficiencyfun(&n, nullptr, nullptr, out, eff_out, out); });
    });
    EXPECT_TRUE(untouched.empty());
    if (n == 0) {
      EXPECT_TRUE(std::isnan(efficiency[0]));
    } else {
      EXPECT_TRUE(same_bits(efficiency[0], 0.0)) << "n = " << n;
    }
  }
}

}  // namespace
