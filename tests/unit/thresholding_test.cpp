// Thresholding against the plain reference (Prim's tree and one scan per
// kept pair), on seeded random similarity matrices whose entries are drawn
// from a few values, so that ties (0.0 against -0.0 too) decide many
// places, and from continuous values.
#include "thresholding/thresholding.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <vector>

#include "connectivity/connectivity.h"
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

Library threshold(int n, const std::vector<double>& r, bool signed_keys, bool backbone, long long count,
                  double value) {
  const auto ranked = tessaline::rank_pairs(tessaline::WeightView(r.data(), n), signed_keys);
  const std::vector<char> tree = backbone ? tessaline::maximum_spanning_tree(ranked, n) : std::vector<char>();
  const std::vector<char> kept =
      count >= 0 ? tessaline::keep_strongest(ranked, tree, static_cast<std::size_t>(count))
                 : tessaline::keep_at_least(ranked, tree, value);
  Library out{std::vector<int>(inputs::square(n), 7), std::vector<double>(inputs::square(n), 7.0)};
  tessaline::write_threshold_graph(ranked, kept, tessaline::MutableAdjacencyView(out.adjacency.data(), n),
                                   tessaline::DistanceView(out.strengths.data(), n));
  return out;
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
            // Exactly the count asked, unless the whole tree is more.
            const long long edges = std::count(got.adjacency.begin(), got.adjacency.end(), 1) / 2;
            EXPECT_EQ(edges, backbone ? std::max<long long>(count, n - 1) : count);
            if (backbone) {
              EXPECT_EQ(tessaline::label_components(tessaline::AdjacencyView(want.data(), n)).searches, 1);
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

}  // namespace
