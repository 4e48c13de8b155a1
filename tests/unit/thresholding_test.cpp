// Thresholding against the plain reference (Prim's tree and one scan per
// kept pair), on seeded random similarity matrices whose entries are drawn
// from a few values, so that ties (0.0 against -0.0 too) decide many
// places, and from continuous values.
#include "thresholding/thresholding.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstring>
#include <limits>
#include <vector>

#include "connectivity/connectivity.h"
#include "harness/bits.h"
#include "harness/random_inputs.h"
#include "reference/reference.h"

namespace {

constexpr std::uint64_t kSeed = 20261221;

std::vector<double> random_similarity(inputs::Engine& rng, int n, bool tied) {
  static const std::vector<double> few = {-1.0, -0.5, -0.0, 0.0, 0.25, 0.5, 1.0};
  std::vector<double> r(inputs::square(n), 0.0);
  for (int j = 0; j < n; ++j) {
    r[inputs::at(j, j, n)] = inputs::pick(rng, few);  // never read
    for (int i = 0; i < j; ++i) {
      const double x = tied ? inputs::pick(rng, few) : std::uniform_real_distribution<double>(-1.0, 1.0)(rng);
      r[inputs::at(i, j, n)] = r[inputs::at(j, i, n)] = x;
    }
  }
  return r;
}

struct Library {
  std::vector<int> adjacency;
  std::vector<double> strengths;
};

// The matrix path as the package runs it, for one level: by count when
// count >= 0, else by value.
Library threshold(int n, const std::vector<double>& r, bool signed_keys, bool backbone, long long count,
                  double value) {
  const double wanted = count >= 0 ? static_cast<double>(count) : value;
  const tessaline::ThresholdLevels levels{count >= 0, &wanted, 1};
  Library out{std::vector<int>(inputs::square(n), 7), std::vector<double>(inputs::square(n), 7.0)};
  tessaline::threshold_graphs(tessaline::WeightView(r.data(), n), signed_keys, backbone, levels,
                              {tessaline::MutableAdjacencyView(out.adjacency.data(), n)},
                              {tessaline::DistanceView(out.strengths.data(), n)});
  return out;
}

// The pairs of non-zero similarity and the parts they join the nodes into.
struct Strengths {
  long long pairs;
  long long parts;
};
Strengths nonzero_pairs(int n, const std::vector<double>& r) {
  std::vector<int> pattern(inputs::square(n), 0);
  long long pairs = 0;
  for (int j = 0; j < n; ++j) {
    for (int i = 0; i < j; ++i) {
      if (r[inputs::at(i, j, n)] == 0.0) continue;
      pattern[inputs::at(i, j, n)] = pattern[inputs::at(j, i, n)] = 1;
      ++pairs;
    }
  }
  return {pairs, tessaline::label_components(tessaline::AdjacencyView(pattern.data(), n)).searches};
}

TEST(Thresholding, MatchesReferenceByCountAndByValueWithTies) {
  inputs::Engine rng(kSeed);
  for (int n = 1; n <= 24; ++n) {
    const long long pairs = static_cast<long long>(n) * (n - 1) / 2;
    for (const bool tied : {true, false}) {
      const std::vector<double> r = random_similarity(rng, n, tied);
      for (const bool signed_keys : {false, true}) {
        for (const bool backbone : {false, true}) {
          std::vector<long long> counts = {0, 1, pairs / 3, pairs / 2, pairs};
          if (n > 1) counts.push_back(n - 2);
          for (const long long count : counts) {
            if (count > pairs) continue;  // the boundary asks for at most every pair
            SCOPED_TRACE(::testing::Message() << "n " << n << " tied " << tied << " signed " << signed_keys
                                              << " backbone " << backbone << " count " << count);
            const Library got = threshold(n, r, signed_keys, backbone, count, 0.0);
            std::vector<int> want(inputs::square(n));
            reference::threshold_graph(n, r.data(), signed_keys, backbone, count, 0.0, want.data());
            ASSERT_EQ(got.adjacency, want);
            // Exactly the count asked, unless the pairs of non-zero key are
            // fewer (then all of them) or the whole forest is more; the
            // forest joins what the non-zero keys join.
            const long long edges = std::count(got.adjacency.begin(), got.adjacency.end(), 1) / 2;
            const Strengths strengths = nonzero_pairs(n, r);
            const long long forest = n - strengths.parts;
            EXPECT_EQ(edges, backbone ? std::max(std::min(count, strengths.pairs), forest)
                                      : std::min(count, strengths.pairs));
            if (backbone) {
              EXPECT_EQ(tessaline::label_components(tessaline::AdjacencyView(want.data(), n)).searches,
                        strengths.parts);
            }
            // The strength of a kept pair is its key; 0 elsewhere.
            for (std::size_t k = 0; k < r.size(); ++k) {
              const double key = signed_keys ? r[k] : std::fabs(r[k]);
              EXPECT_EQ(got.strengths[k], got.adjacency[k] == 1 ? key : 0.0);
            }
          }
          for (const double value : {-0.5, 0.0, 0.5, 1.0, 2.0}) {
            SCOPED_TRACE(::testing::Message() << "n " << n << " value " << value);
            std::vector<int> want(inputs::square(n));
            reference::threshold_graph(n, r.data(), signed_keys, backbone, -1, value, want.data());
            ASSERT_EQ(threshold(n, r, signed_keys, backbone, -1, value).adjacency, want);
          }
        }
      }
    }
  }
}

// The tie rule on a matrix of equal keys: the lower pair first, by its
// first node and then its second, so the top three of four nodes are
// (0, 1), (0, 2), (0, 3); the tree is the star on node 0.
TEST(Thresholding, EqualKeysRankByTheLowerPair) {
  const int n = 4;
  std::vector<double> r(inputs::square(n), -0.3);
  for (int k = 0; k < 4; ++k) r[inputs::at(k, k, n)] = 1.0;
  r[inputs::at(2, 3, n)] = r[inputs::at(3, 2, n)] = 0.3;  // equal |r|, larger signed
  const auto ranked = tessaline::rank_pairs(tessaline::WeightView(r.data(), n), false);
  std::vector<std::pair<int, int>> order;
  for (const auto& pair : ranked) order.emplace_back(pair.first, pair.second);
  const std::vector<std::pair<int, int>> want = {{0, 1}, {0, 2}, {0, 3}, {1, 2}, {1, 3}, {2, 3}};
  EXPECT_EQ(order, want);
  EXPECT_EQ(tessaline::maximum_spanning_tree(ranked, n), (std::vector<char>{1, 1, 1, 0, 0, 0}));
  const auto by_sign = tessaline::rank_pairs(tessaline::WeightView(r.data(), n), true);
  EXPECT_EQ(by_sign.front().first, 2);
  EXPECT_EQ(by_sign.front().second, 3);
}

// A pair of similarity 0 (or -0) is never an edge, by count, by value or in
// the backbone: on two blocks of strengths {0, 1, 2} and {3, 4} with zeros
// between, every count and every value keeps the four pairs of the blocks
// at most, and the backbone is the forest of the two blocks' trees.
TEST(Thresholding, ZeroStrengthsAreNeverEdges) {
  const int n = 5;
  std::vector<double> r(inputs::square(n), 0.0);
  const auto set = [&](int i, int j, double x) { r[inputs::at(i, j, n)] = r[inputs::at(j, i, n)] = x; };
  set(0, 1, 0.9);
  set(0, 2, -0.4);
  set(1, 2, 0.2);
  set(3, 4, 0.7);
  set(1, 3, -0.0);
  std::vector<int> blocks(inputs::square(n), 0);
  for (const auto& pair : std::vector<std::pair<int, int>>{{0, 1}, {0, 2}, {1, 2}, {3, 4}}) {
    blocks[inputs::at(pair.first, pair.second, n)] = blocks[inputs::at(pair.second, pair.first, n)] = 1;
  }
  for (const bool signed_keys : {false, true}) {
    EXPECT_EQ(tessaline::rank_pairs(tessaline::WeightView(r.data(), n), signed_keys).size(), 4u);
    EXPECT_EQ(threshold(n, r, signed_keys, false, 10, 0.0).adjacency, blocks);
    EXPECT_EQ(threshold(n, r, signed_keys, false, -1, -1.0).adjacency, blocks);
    const Library forest = threshold(n, r, signed_keys, true, 0, 0.0);
    EXPECT_EQ(std::count(forest.adjacency.begin(), forest.adjacency.end(), 1), 2 * 3);
    EXPECT_EQ(forest.adjacency[inputs::at(3, 4, n)], 1);
    EXPECT_EQ(tessaline::label_components(tessaline::AdjacencyView(forest.adjacency.data(), n)).searches, 2);
  }
  // Unsigned, the tree of {0, 1, 2} is its two strongest |r|: 0.9 and 0.4.
  const Library forest = threshold(n, r, false, true, 0, 0.0);
  EXPECT_EQ(forest.adjacency[inputs::at(0, 2, n)], 1);
  EXPECT_EQ(forest.adjacency[inputs::at(1, 2, n)], 0);
}

}  // namespace

// From time series: the library's blocks of rows, bounded selections and
// Prim's tree against the reference correlations fed to the reference
// thresholding, bit for bit at 1, 2, 3 and 8 threads. Series drawn from a
// few small integers over a few time points repeat one another, so exact
// ties (r = 1 and equal |r| between different pairs) decide many places.
namespace {

std::vector<double> random_series(inputs::Engine& rng, int n, int length, bool tied) {
  static const std::vector<double> few = {0.0, 1.0, 2.0};
  std::vector<double> x(static_cast<std::size_t>(n) * length);
  const auto value = [&] { return tied ? inputs::pick(rng, few) : std::normal_distribution<double>()(rng); };
  std::vector<double> row(static_cast<std::size_t>(length));
  for (int i = 0; i < n; ++i) {
    do {
      for (double& v : row) v = value();
    } while (tessaline::first_unstandardisable_series(row.data(), 1, length) != -1);
    for (int t = 0; t < length; ++t) x[i + static_cast<std::size_t>(t) * n] = row[t];
  }
  return x;
}

// The series path as the package runs it, for one level, written out as a
// dense graph.
std::vector<int> threshold_series(const tessaline::StandardSeries& z, bool signed_keys, bool backbone,
                                  long long count, double value, int threads) {
  const double wanted = count >= 0 ? static_cast<double>(count) : value;
  const tessaline::ThresholdLevels levels{count >= 0, &wanted, 1};
  const tessaline::SeriesThreshold kept =
      tessaline::threshold_series(z, signed_keys, backbone, levels, threads, tessaline::ThreadUse::kAlways);
  const int n = z.n;
  std::vector<int> adjacency(inputs::square(n));
  std::vector<double> strengths(inputs::square(n));
  tessaline::write_threshold_graph(kept.ranked, kept.kept.front(),
                                   tessaline::MutableAdjacencyView(adjacency.data(), n),
                                   tessaline::DistanceView(strengths.data(), n));
  return adjacency;
}

TEST(ThresholdingSeries, CorrelationsMatchTheReferenceBitForBit) {
  inputs::Engine rng(kSeed + 1);
  for (const int n : {1, 2, 7, 300}) {  // 300 spans two tiles of columns
    ASSERT_GT(300, tessaline::kSeriesTile);
    for (const bool tied : {true, false}) {
      const int length = tied ? 4 : 23;
      const std::vector<double> x = random_series(rng, n, length, tied);
      std::vector<double> want(inputs::square(n));
      reference::series_correlations(n, length, x.data(), want.data());
      const tessaline::StandardSeries z = tessaline::standardise_series(x.data(), n, length);
      for (const int threads : {1, 2, 3, 8}) {
        std::vector<double> got(inputs::square(n), 7.0);
        tessaline::series_correlations(z, tessaline::DistanceView(got.data(), n), threads,
                                       tessaline::ThreadUse::kAlways);
        ASSERT_EQ(std::memcmp(got.data(), want.data(), got.size() * sizeof(double)), 0)
            << "n " << n << " threads " << threads;
      }
      // Both builds of the kernel, whichever the processor picks above.
      for (const bool wide : {false, tessaline::series_kernel_is_wide()}) {
        std::vector<double> block(static_cast<std::size_t>(tessaline::kSeriesRows) * tessaline::kSeriesTile);
        for (int i0 = 0; i0 < n; i0 += tessaline::kSeriesRows) {
          const int i1 = std::min(n, i0 + tessaline::kSeriesRows);
          for (int j0 = 0; j0 < n; j0 += tessaline::kSeriesTile) {
            const int j1 = std::min(n, j0 + tessaline::kSeriesTile);
            tessaline::series_correlation_block(z, i0, i1, j0, j1, wide, block.data());
            for (int i = i0; i < i1; ++i) {
              for (int j = j0; j < j1; ++j) {
                if (i == j) continue;
                const double x = block[static_cast<std::size_t>(i - i0) * tessaline::kSeriesTile + (j - j0)];
                ASSERT_EQ(harness::bits_of(x), harness::bits_of(want[inputs::at(i, j, n)]))
                    << "wide " << wide << " pair " << i << ", " << j;
              }
            }
          }
        }
      }
    }
  }
}

TEST(ThresholdingSeries, MatchesTheDenseReferenceOnItsCorrelations) {
  inputs::Engine rng(kSeed + 2);
  // 270 nodes span two tiles of columns; the reference's one scan of every
  // pair per kept pair limits that case to a few levels on continuous data.
  for (const int n : {1, 2, 5, 13, 40, 270}) {
    const long long pairs = static_cast<long long>(n) * (n - 1) / 2;
    for (const bool tied : {true, false}) {
      if (n > tessaline::kSeriesTile && tied) continue;
      const int length = tied ? 3 + n % 3 : 11;
      const std::vector<double> x = random_series(rng, n, length, tied);
      std::vector<double> r(inputs::square(n));
      reference::series_correlations(n, length, x.data(), r.data());
      const tessaline::StandardSeries z = tessaline::standardise_series(x.data(), n, length);
      for (const bool signed_keys : {false, true}) {
        for (const bool backbone : {false, true}) {
          std::vector<std::pair<long long, double>> levels = {
              {0, 0.0}, {1, 0.0}, {pairs / 7, 0.0}, {pairs, 0.0}, {-1, 0.9}, {-1, 0.5}, {-1, -0.2}};
          if (n > 2) levels.push_back({n - 2, 0.0});
          if (n > tessaline::kSeriesTile) levels = {{n - 2, 0.0}, {300, 0.0}, {-1, 0.8}};
          for (const auto& level : levels) {
            std::vector<int> want(inputs::square(n));
            reference::threshold_graph(n, r.data(), signed_keys, backbone, level.first, level.second,
                                       want.data());
            for (const int threads : {1, 2, 3, 8}) {
              SCOPED_TRACE(::testing::Message() << "n " << n << " tied " << tied << " signed " << signed_keys
                                                << " backbone " << backbone << " count " << level.first
                                                << " value " << level.second << " threads " << threads);
              ASSERT_EQ(threshold_series(z, signed_keys, backbone, level.first, level.second, threads), want);
            }
          }
        }
      }
    }
  }
}

// A series is refused when its centred sum of squares is not a positive
// finite number: constant, or with deviations that underflow to 0 when
// squared, or overflow.
TEST(ThresholdingSeries, FindsTheSeriesThatCannotBeStandardised) {
  const int length = 3;
  // 0.1 three times has the mean 0.10000000000000002: constant all the same.
  const std::vector<std::vector<double>> rows = {{1.0, 2.0, 4.0},
                                                 {0.1, 0.1, 0.1},
                                                 {1e-200, 2e-200, 3e-200},
                                                 {-1e300, 1e300, 0.0},
                                                 {5.0, 5.0, 5.000000000000001}};
  const std::vector<int> bad = {0, 1, 1, 1, 0};
  for (std::size_t k = 0; k < rows.size(); ++k) {
    std::vector<double> x(2 * length);  // node 0 a good series, node 1 the row: x[i + 2t]
    for (int t = 0; t < length; ++t) {
      x[2 * t] = t * t;
      x[1 + 2 * t] = rows[k][static_cast<std::size_t>(t)];
    }
    EXPECT_EQ(tessaline::first_unstandardisable_series(x.data(), 2, length), bad[k] == 1 ? 1 : -1)
        << "row " << k;
  }
}

// Series of correlation exactly 0 (centred to +-0.5, so every product is
// exact): of the six pairs only (0, 3), a repeated series, has strength, so
// every count keeps it alone, and the backbone is a forest of that one edge.
TEST(ThresholdingSeries, ZeroCorrelationsAreNeverEdges) {
  const std::vector<std::vector<double>> rows = {{1, 2, 1, 2}, {1, 1, 2, 2}, {1, 2, 2, 1}, {1, 2, 1, 2}};
  const int n = 4;
  const int length = 4;
  std::vector<double> x(static_cast<std::size_t>(n) * length);
  for (int i = 0; i < n; ++i) {
    for (int t = 0; t < length; ++t) x[i + static_cast<std::size_t>(t) * n] = rows[i][t];
  }
  const tessaline::StandardSeries z = tessaline::standardise_series(x.data(), n, length);
  std::vector<int> one(inputs::square(n), 0);
  one[inputs::at(0, 3, n)] = one[inputs::at(3, 0, n)] = 1;
  for (const bool signed_keys : {false, true}) {
    for (const int threads : {1, 3}) {
      EXPECT_EQ(threshold_series(z, signed_keys, false, 6, 0.0, threads), one);
      EXPECT_EQ(threshold_series(z, signed_keys, false, -1, -1.0, threads), one);
      EXPECT_EQ(threshold_series(z, signed_keys, true, 0, 0.0, threads), one);
      EXPECT_EQ(
          tessaline::series_spanning_tree(z, signed_keys, threads, tessaline::ThreadUse::kAlways).size(), 1u);
    }
  }
}

// Many levels in one call, in any order and repeated, give each level's
// graph alone, on both paths: by series the candidates are those of the
// strongest level, which must hold every weaker level's. The tree's size is
// that of the forest the graphs keep.
TEST(Thresholding, ManyLevelsInOneCallAreEachLevelAlone) {
  inputs::Engine rng(kSeed + 5);
  for (const int n : {1, 2, 9, 30}) {
    const double pairs = n * (n - 1) / 2.0;
    const std::vector<double> x = random_series(rng, n, 6, n % 2 == 0);
    const tessaline::StandardSeries z = tessaline::standardise_series(x.data(), n, 6);
    std::vector<double> r(inputs::square(n));
    tessaline::series_correlations(z, tessaline::DistanceView(r.data(), n), 1,
                                   tessaline::ThreadUse::kWhenWorthIt);
    const std::vector<double> counts = {std::floor(pairs / 3),   pairs, 0.0, std::max(0.0, n - 2.0),
                                        1.0 > pairs ? 0.0 : 1.0, pairs};
    const std::vector<double> values = {0.5, -0.2, 0.9, 0.5, 2.0};
    for (const bool by_count : {true, false}) {
      const std::vector<double>& wanted = by_count ? counts : values;
      const tessaline::ThresholdLevels levels{by_count, wanted.data(), wanted.size()};
      ASSERT_EQ(tessaline::first_bad_level(levels, n), wanted.size());
      for (const bool backbone : {false, true}) {
        SCOPED_TRACE(::testing::Message()
                     << "n " << n << " by count " << by_count << " backbone " << backbone);
        std::vector<std::vector<int>> adjacency(wanted.size(), std::vector<int>(inputs::square(n), 7));
        std::vector<std::vector<double>> strengths(wanted.size(),
                                                   std::vector<double>(inputs::square(n), 7.0));
        std::vector<tessaline::MutableAdjacencyView> adjacency_views;
        std::vector<tessaline::DistanceView> strength_views;
        for (std::size_t g = 0; g < wanted.size(); ++g) {
          adjacency_views.emplace_back(adjacency[g].data(), n);
          strength_views.emplace_back(strengths[g].data(), n);
        }
        const int tree_edges = tessaline::threshold_graphs(tessaline::WeightView(r.data(), n), false,
                                                           backbone, levels, adjacency_views, strength_views);
        const tessaline::SeriesThreshold series =
            tessaline::threshold_series(z, false, backbone, levels, 3, tessaline::ThreadUse::kAlways);
        ASSERT_EQ(series.kept.size(), wanted.size());
        EXPECT_EQ(series.tree_edges, tree_edges);
        if (backbone) {
          EXPECT_EQ(tree_edges, n - nonzero_pairs(n, r).parts);
        } else {
          EXPECT_EQ(tree_edges, 0);
        }
        for (std::size_t g = 0; g < wanted.size(); ++g) {
          const long long count = by_count ? static_cast<long long>(wanted[g]) : -1;
          const Library alone = threshold(n, r, false, backbone, count, wanted[g]);
          EXPECT_EQ(adjacency[g], alone.adjacency) << "level " << g;
          EXPECT_EQ(strengths[g], alone.strengths) << "level " << g;
          std::vector<int> from_series(inputs::square(n));
          std::vector<double> series_strengths(inputs::square(n));
          tessaline::write_threshold_graph(series.ranked, series.kept[g],
                                           tessaline::MutableAdjacencyView(from_series.data(), n),
                                           tessaline::DistanceView(series_strengths.data(), n));
          EXPECT_EQ(from_series, alone.adjacency) << "level " << g;
          EXPECT_EQ(series_strengths, alone.strengths) << "level " << g;
        }
      }
    }
  }
}

// What a caller hands over: levels out of range, and non-finite entries,
// found at their first place; NaN below the diagonal or on it is not read.
TEST(Thresholding, FindsTheFirstBadArgument) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const double inf = std::numeric_limits<double>::infinity();
  struct LevelCase {
    bool by_count;
    std::vector<double> wanted;
    std::size_t bad;  // for n = 4, 6 pairs
  };
  const std::vector<LevelCase> levels = {
      {true, {0, 6, 3}, 3},   {true, {0, 7}, 1}, {true, {-1}, 0},    {true, {2.5}, 0},
      {true, {1, nan}, 1},    {true, {inf}, 0},  {true, {-0.0}, 1},  {false, {-5, 0.5, 9}, 3},
      {false, {0.5, nan}, 1}, {false, {inf}, 0}, {false, {-inf}, 0}, {true, {}, 0},
  };
  for (const LevelCase& c : levels) {
    const tessaline::ThresholdLevels read{c.by_count, c.wanted.data(), c.wanted.size()};
    EXPECT_EQ(tessaline::first_bad_level(read, 4), c.bad) << c.by_count << " " << c.wanted.size();
  }
  // By count, 0 of a one-node graph is the only level.
  const std::vector<double> one = {0, 1};
  EXPECT_EQ(tessaline::first_bad_level({true, one.data(), 2}, 1), 1u);

  std::vector<double> r(9, 0.5);
  r[inputs::at(0, 0, 3)] = nan;  // the diagonal
  r[inputs::at(2, 0, 3)] = inf;  // below it
  EXPECT_EQ(tessaline::first_non_finite_pair(tessaline::WeightView(r.data(), 3)), 9u);
  r[inputs::at(1, 2, 3)] = -inf;
  EXPECT_EQ(tessaline::first_non_finite_pair(tessaline::WeightView(r.data(), 3)), inputs::at(1, 2, 3));
  r[inputs::at(0, 2, 3)] = nan;  // the same column, higher up
  EXPECT_EQ(tessaline::first_non_finite_pair(tessaline::WeightView(r.data(), 3)), inputs::at(0, 2, 3));
  EXPECT_EQ(tessaline::first_non_finite(r.data(), r.size()), 0u);
  EXPECT_EQ(tessaline::first_non_finite(r.data() + 1, 5), 1u);
  EXPECT_EQ(tessaline::first_non_finite(r.data() + 3, 3), 3u);
}

}  // namespace
