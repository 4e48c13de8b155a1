/*
 * Runs pairs of implementations on the same seeded random input and compares what they leave. In
 * the graph tests each side writes into its own buffer, and a comparison follows each step, so a
 * mismatch stops the test at the step that caused it, with seed, size and round in the trace. The
 * other tests check which of two callables runs when one throws, and that two ways of placing
 * edges use up the same draws. Each random test builds its own generator from a different offset
 * to the seed, so none depends on another having run.
 */
#include <cstdint>
#include <limits>
#include <new>
#include <stdexcept>
#include <string>
#include <vector>

#include "connectivity/paths.h"
#include "generators/random_graph.h"
#include "interface/fallback.h"
#include "node_measures/paths.h"
#include "unit/graphs.h"
#include "unit/random_graphs.h"
#include "weighted_paths/paths.h"

namespace {

// The fast path of each entry point against its plain path, which is also
// the fallback: both must agree to the last bit on every input.
constexpr std::uint32_t kSeed = 20261220;

// Every n from 1 to 70 covers both sides of 64, and 127 and 129 lie either side of 128; 300 and
// 520 add larger graphs.
std::vector<int> sizes() {
  std::vector<int> n;
  for (int k = 1; k <= 70; ++k) n.push_back(k);
  for (int k : {127, 129, 300, 520}) n.push_back(k);
  return n;
}

TEST(FastConnectivity, MatchesPlainOnRandomGraphs) {
  RandomGraphs random(kSeed);
  SCOPED_TRACE(::testing::Message() << "seed " << kSeed);
  for (int n : sizes()) {
    // Sizes from 127 up get two rounds instead of twelve, because even the few starts kept below
    // cost n^3 each on the plain path.
    for (int round = 0; round < (n < 100 ? 12 : 2); ++round) {
      Graph g = random.next(n);
      SCOPED_TRACE(::testing::Message() << "n " << n << " round " << round);
      const int* adjacency = g.adjacency.data();

      // Three slots follow the n per-node ones; the code below reads the largest component's label
      // from slot n and its size from slot n + 1.
      std::vector<double> plain(n + 3), fast(n + 3);
      tessaline::label_components_plain(n, adjacency, plain.data());
      tessaline::label_components_fast(n, adjacency, fast.data());
      ASSERT_TRUE(same_bits(fast, plain));
      const int largest = static_cast<int>(plain[n]);
      const int largest_size = static_cast<int>(plain[n + 1]);

      // Every node as the start, the largest label among them, and nodes out
      // of range on both sides, R's NA (the least int) included.
      std::vector<int> starts = {std::numeric_limits<int>::min(), -1};
      for (int node = 0; node <= n + 1; ++node) starts.push_back(node);
      for (int node : starts) {
        // The flags are compared ahead of the skip below, so every start gets this check at every
        // n.
        std::vector<double> plain_flags(n + 1), fast_flags(n + 1);
        tessaline::reachable_flags_plain(node, n, adjacency, plain_flags.data());
        tessaline::reachable_flags_fast(node, n, adjacency, fast_flags.data());
        ASSERT_TRUE(same_bits(fast_flags, plain_flags)) << "node " << node;
        // The plain path costs n^3 per start: all starts on small graphs only.
        if (n > 24 && node != largest && node != n / 2 && node != n + 1) continue;
        // The largest label is paired with its component's real size; other starts get a random
        // divisor that may be 0, so the two paths must also agree on results that are not finite.
        const int divisor = node == largest ? largest_size : random.uniform(-1, n);
        ASSERT_TRUE(same_bits(tessaline::characteristic_path_length_fast(node, n, divisor, adjacency),
                              tessaline::characteristic_path_length_plain(node, n, divisor, adjacency)))
            << "node " << node << " divisor " << divisor;
      }
    }
  }
}

TEST(FastNodeMeasures, MatchesPlainOnRandomGraphs) {
  RandomGraphs random(kSeed + 1);
  SCOPED_TRACE(::testing::Message() << "seed " << kSeed + 1);
  for (int n : sizes()) {
    for (int round = 0; round < 12; ++round) {
      Graph g = random.next(n);
      SCOPED_TRACE(::testing::Message() << "n " << n << " round " << round);
      const tessaline::AdjacencyView graph(g.adjacency.data(), n);
      std::vector<double> plain(n), fast(n);
      tessaline::write_degrees_plain(graph, plain.data());
      tessaline::write_degrees_fast(graph, fast.data());
      ASSERT_TRUE(same_bits(fast, plain));
      // Both buffers hold identical degrees at this point, so a difference after these two calls
      // comes from the clustering writers.
      tessaline::write_clustering_plain(graph, plain.data());
      tessaline::write_clustering_fast(graph, fast.data());
      ASSERT_TRUE(same_bits(fast, plain));
    }
  }
}

TEST(FastWeightedPaths, MatchesPlainOnRandomGraphs) {
  RandomGraphs random(kSeed + 2);
  SCOPED_TRACE(::testing::Message() << "seed " << kSeed + 2);
  for (int n : sizes()) {
    for (int round = 0; round < (n < 100 ? 12 : 2); ++round) {
      Graph g = random.next(n);
      const std::vector<double> w = random.weights(n);
      SCOPED_TRACE(::testing::Message() << "n " << n << " round " << round);
      const tessaline::AdjacencyView graph(g.adjacency.data(), n);
      const tessaline::WeightView lengths(w.data(), n);
      std::vector<double> plain_means(n), fast_means(n);
      tessaline::write_mean_path_lengths_plain(graph, lengths, plain_means.data());
      tessaline::write_mean_path_lengths_fast(graph, lengths, fast_means.data());
      ASSERT_TRUE(same_bits(fast_means, plain_means));

      // The cast makes the product a std::size_t before it is formed; fast_rows can take its size
      // from plain_rows because declarators are initialized left to right.
      std::vector<double> plain_rows(static_cast<std::size_t>(n) * n), fast_rows(plain_rows.size());
      // One call fills the rows, rewrites the means and returns a total, so all three are
      // compared. The means buffers were equal before it.
      const double plain_total = tessaline::write_rows_and_means_plain(
          graph, lengths, plain_means.data(), tessaline::MutableMatrixView<double>(plain_rows.data(), n));
      const double fast_total = tessaline::write_rows_and_means_fast(
          graph, lengths, fast_means.data(), tessaline::MutableMatrixView<double>(fast_rows.data(), n));
      ASSERT_TRUE(same_bits(fast_total, plain_total));
      ASSERT_TRUE(same_bits(fast_means, plain_means));
      ASSERT_TRUE(same_bits(fast_rows, plain_rows));
    }
  }
}

TEST(FastOrPlain, PlainPathRunsOnlyWhenTheFastOneCannotAllocate) {
  std::vector<std::string> ran;
  tessaline::fast_or_plain([&] { ran.push_back("fast"); }, [&] { ran.push_back("plain"); });
  tessaline::fast_or_plain(
      [&] {
        ran.push_back("fast");
        throw std::bad_alloc();
      },
      [&] { ran.push_back("plain"); });
  // The first call adds one "fast"; the second adds "fast" before it throws, then "plain". What
  // the fast callable did before the failure is kept, not rolled back.
  EXPECT_EQ(ran, (std::vector<std::string>{"fast", "fast", "plain"}));
  // Anything but a failed allocation is not the fallback's business.
  EXPECT_THROW(tessaline::fast_or_plain([] { throw std::length_error("n"); }, [] {}), std::length_error);
}

// Draws from a seeded generator over the whole range 0..32767, the draw
// past the last node included, counting how many were taken.
struct SeededDraws {
  std::mt19937 rng;
  long long taken = 0;
  int operator()() {
    ++taken;
    // The distribution is built afresh for each draw, so the engine is the only state that decides
    // the next value.
    return std::uniform_int_distribution<int>(0, 32767)(rng);
  }
};

TEST(FastRandomGraph, SameDrawsAndGraphAsPlacingInTheMatrix) {
  RandomGraphs random(kSeed + 3);
  for (int n : {2, 3, 4, 5, 7, 31, 63, 64, 65, 100, 151, 200}) {
    const long long pairs = static_cast<long long>(n) * (n - 1) / 2;
    for (long long m : {1LL, 2LL, pairs / 3 + 1, pairs / 2, pairs - 1, pairs}) {
      // Small n makes some requests impossible: n = 2 has one pair, so m = 2 and the zeros from
      // pairs / 2 and pairs - 1 are dropped.
      if (m < 1 || m > pairs) continue;
      SCOPED_TRACE(::testing::Message() << "n " << n << " m " << m);
      Graph plain = random.next(n), fast = plain;
      const std::uint32_t seed = static_cast<std::uint32_t>(random.uniform(0, 1 << 30));
      // Equal seeds give both sides the same sequence, so any difference comes from how the draws
      // are used.
      SeededDraws plain_draws{std::mt19937(seed)}, fast_draws{std::mt19937(seed)};
      const tessaline::MutableMatrixView<int> plain_view(plain.adjacency.data(), n);
      // Only the plain matrix is cleared first. The fast one still holds the random graph's
      // entries, so its placement has to write the zeros as well as the edges.
      tessaline::clear_off_diagonal(plain_view);
      tessaline::place_random_edges(plain_view, static_cast<int>(m), plain_draws);
      tessaline::place_random_edges_in_bits(tessaline::MutableMatrixView<int>(fast.adjacency.data(), n),
                                            static_cast<int>(m), fast_draws);
      ASSERT_EQ(fast.adjacency, plain.adjacency);
      // Equal matrices are not enough: a caller that goes on drawing from the same source would
      // see a different sequence if one side took more draws.
      ASSERT_EQ(fast_draws.taken, plain_draws.taken);
    }
  }
}

}  // namespace
