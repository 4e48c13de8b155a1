#include "weighted_paths/weighted_paths.h"

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include "core/sparse_graph.h"
#include "harness/harness.h"
#include "harness/typed_api.h"
#include "interface/tessaline.h"
#include "unit/case_table.h"
#include "unit/graphs.h"

namespace {

const double kInf = std::numeric_limits<double>::infinity();
const double kNaN = std::numeric_limits<double>::quiet_NaN();
const double kCut = 100000.0;

// An adjacency with its weight matrix, both stored by columns.
struct Weighted {
  Graph graph;
  std::vector<double> weights;
};

struct Link {
  int a, b;
  double length;
};

// Every link present both ways, with the same length both ways.
Weighted weighted(int n, std::initializer_list<Link> links) {
  Weighted g{empty_graph(n), std::vector<double>(static_cast<std::size_t>(n) * n, 0.0)};
  for (const Link& l : links) {
    g.graph.at(l.a, l.b) = g.graph.at(l.b, l.a) = 1;
    g.weights[static_cast<std::size_t>(l.a) + static_cast<std::size_t>(l.b) * n] = l.length;
    g.weights[static_cast<std::size_t>(l.b) + static_cast<std::size_t>(l.a) * n] = l.length;
  }
  return g;
}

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

// Without a distance matrix the efficiency's searches run in waves of rows
// (16 MB of them, or 64 per thread), each wave summed before the next; with
// one they write the matrix and the sum reads it back. On a graph of 2500
// nodes the first way takes waves of 832 rows (52 blocks, the last wave 4
// rows) at 1 and 3 threads and of 1024 at 16 (the last 452, ending in a part
// block), and must give the second's bits, means included; the graph has
// two parts, so every row holds unreached nodes.
TEST(WeightedPaths, EfficiencyInWavesIsTheMatrixFormsSum) {
  const int n = 2500;
  std::mt19937 rng(20261221);
  std::uniform_real_distribution<double> length(0.25, 4.0);
  Weighted g{empty_graph(n), std::vector<double>(static_cast<std::size_t>(n) * n, kNaN)};
  std::vector<std::int32_t> from, to;
  std::vector<double> lengths;
  for (int e = 0; e < 6 * n; ++e) {
    const int a = static_cast<int>(rng() % n);
    const int b = static_cast<int>(rng() % (n / 2)) + (a >= n / 2 ? n / 2 : 0);
    if (a == b || g.graph.at(a, b) == 1) continue;
    const double l = length(rng);
    g.graph.at(a, b) = 1;
    g.weights[static_cast<std::size_t>(a) + static_cast<std::size_t>(b) * n] = l;
    from.push_back(a);
    to.push_back(b);
    lengths.push_back(l);
  }
  const tessaline::SparseGraph graph =
      tessaline::sparse_graph_from_edges(n, from.data(), to.data(), from.size(), lengths.data(), false);
  std::vector<double> want_mean(n), distances(static_cast<std::size_t>(n) * n);
  const double want = tessaline::efficiency(tessaline::AdjacencyView(g.graph.adjacency.data(), n),
                                            tessaline::WeightView(g.weights.data(), n), want_mean.data(),
                                            tessaline::DistanceView(distances.data(), n), 1,
                                            tessaline::ThreadUse::kAlways, tessaline::NO_CUT_OFF);
  for (int threads : {1, 3, 16}) {
    SCOPED_TRACE(::testing::Message() << threads << " threads");
    std::vector<double> mean(n);
    EXPECT_TRUE(same_bits(tessaline::efficiency(graph, mean.data(), nullptr, threads,
                                                tessaline::ThreadUse::kAlways, tessaline::NO_CUT_OFF),
                          want));
    EXPECT_TRUE(same_bits(mean, want_mean));
  }
}

// --- the two entry points, on the worked examples of
// tests/cases/weighted_paths.tsv ---

class WeightedHost : public ::testing::TestWithParam<CaseRow> {};

TEST_P(WeightedHost, MeansDistancesEfficiency) {
  const CaseRow& c = GetParam();
  const Graph graph = c.graph();
  const int n = graph.n;
  const std::vector<double> weights = c.matrix("weights", n), want_mean = c.numbers("mean_path_length"),
                            want_distances = c.matrix("distances", n);
  const int* adjacency = graph.adjacency.data();

  auto lp =
      guarded_result(want_mean.size(), [&](double* out) { Rlpfun(&n, adjacency, weights.data(), out); });
  EXPECT_TRUE(same_bits(lp, want_mean)) << "Rlpfun";

  std::vector<double> efficiency, distances;
  auto mean = guarded_result(want_mean.size(), [&](double* mean_out) {
    efficiency = guarded_result(1, [&](double* eff_out) {
      distances = guarded_result(want_distances.size(), [&](double* dist_out) {
        Refficiencyfun(&n, adjacency, weights.data(), mean_out, eff_out, dist_out);
      });
    });
  });
  EXPECT_TRUE(same_bits(mean, want_mean)) << "Refficiencyfun";
  EXPECT_TRUE(same_bits(efficiency[0], c.number("efficiency")));
  EXPECT_TRUE(same_bits(distances, want_distances));
}

INSTANTIATE_TEST_SUITE_P(Tables, WeightedHost, ::testing::ValuesIn(read_cases("weighted_paths")), CaseName());

}  // namespace
