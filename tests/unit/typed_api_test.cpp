// The typed API of every family against the reference, on seeded random
// graphs of every shape, the threaded measures at 1, 2, 3 and 8 threads.
// The sizes pass 64 and 128 on both sides, where the row bitsets gain a
// word, and reach sizes at which the measures share their work out over
// threads. Run under ThreadSanitizer by make tsan.
#include "harness/typed_api.h"

#include <climits>
#include <cstdint>
#include <vector>

#include "harness/harness.h"
#include "harness/random_inputs.h"
#include "unit/graphs.h"

namespace {

constexpr std::uint64_t kSeed = 20261220;

std::vector<int> sizes() {
  std::vector<int> n;
  for (int k = 1; k <= 70; ++k) n.push_back(k);
  for (int k : {127, 129, 300, 520}) n.push_back(k);
  return n;
}

int rounds_for(int n) { return n < 100 ? 12 : 2; }

::testing::AssertionResult agrees(const harness::Verdict& verdict) {
  if (verdict.ok()) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << verdict.detail;
}

TEST(TypedApi, ConnectivityMatchesReference) {
  inputs::Engine rng(kSeed);
  for (int n : sizes()) {
    for (int round = 0; round < rounds_for(n); ++round) {
      SCOPED_TRACE(::testing::Message() << "n " << n << " round " << round);
      const std::vector<int> adjacency = inputs::random_adjacency(rng, n);
      ASSERT_TRUE(agrees(harness::check_label_components(n, adjacency)));
      std::vector<double> components(static_cast<std::size_t>(n) + 3);
      reference::Rconnex_components(&n, adjacency.data(), components.data());
      const int largest = static_cast<int>(components[n]) - 1;
      const int largest_size = static_cast<int>(components[n + 1]);

      for (int source = 0; source < n; ++source) {
        ASSERT_TRUE(agrees(harness::check_reachable_set(source, n, adjacency)));
        // The reference costs n^3 per start: every start on small graphs only.
        if (n > 24 && source != largest && source != n / 2) continue;
        const int divisor = source == largest ? largest_size : inputs::uniform(rng, -1, n);
        ASSERT_TRUE(agrees(harness::check_characteristic_path_length(source, n, divisor, adjacency)));
      }
      // Nodes outside the matrix on both sides, R's NA (the least int)
      // included, are the boundary's to settle.
      for (int node : {INT_MIN, -1, 0, n + 1, INT_MAX}) {
        ASSERT_TRUE(agrees(harness::check_Rreachable_component(node, n, adjacency)));
        ASSERT_TRUE(agrees(harness::check_Rcharac_path_length(node, n, n, adjacency)));
      }
    }
  }
}

TEST(TypedApi, NodeMeasuresMatchReference) {
  inputs::Engine rng(kSeed + 1);
  for (int n : sizes()) {
    for (int round = 0; round < 12; ++round) {
      SCOPED_TRACE(::testing::Message() << "n " << n << " round " << round);
      const std::vector<int> adjacency = inputs::random_adjacency(rng, n);
      ASSERT_TRUE(agrees(harness::check_degrees(n, adjacency)));
      ASSERT_TRUE(agrees(harness::check_clustering_coefficients(n, adjacency)));
    }
  }
}

TEST(TypedApi, WeightedPathsMatchReference) {
  inputs::Engine rng(kSeed + 2);
  for (int n : sizes()) {
    for (int round = 0; round < rounds_for(n); ++round) {
      SCOPED_TRACE(::testing::Message() << "n " << n << " round " << round);
      const std::vector<int> adjacency = inputs::random_adjacency(rng, n);
      const std::vector<double> weights = inputs::random_weights(rng, n);
      ASSERT_TRUE(agrees(harness::check_mean_path_lengths(n, adjacency, weights)));
      ASSERT_TRUE(agrees(harness::check_efficiency(n, adjacency, weights)));
    }
  }
}

TEST(TypedApi, RingLatticeMatchesReference) {
  inputs::Engine rng(kSeed + 3);
  for (int n : {2, 3, 4, 5, 7, 31, 63, 64, 65, 100, 151, 200}) {
    const int pairs = n * (n - 1) / 2;
    for (int m : {INT_MIN, -1, 0, 1, 2, n - 1, n, n + 1, pairs / 3 + 1, pairs / 2, pairs - 1, pairs,
                  pairs + 1, INT_MAX}) {
      std::vector<int> initial(inputs::square(n));
      for (int& entry : initial) entry = inputs::chance(rng, 0.3) ? 1 : inputs::non_edge(rng);
      ASSERT_TRUE(agrees(harness::check_ring_lattice(n, m, initial)));
    }
  }
}

TEST(TypedApi, RandomGraphMatchesReference) {
  inputs::Engine rng(kSeed + 4);
  for (int n : {2, 3, 4, 5, 7, 31, 63, 64, 65, 100, 151, 200}) {
    const int pairs = n * (n - 1) / 2;
    for (int m : {1, 2, pairs / 3 + 1, pairs / 2, pairs - 1, pairs}) {
      if (m < 1 || m > pairs) continue;
      // Draws over the whole range 0..32767, the one past the last node
      // included; once the script runs out the harness goes on drawing.
      std::vector<int> draws(static_cast<std::size_t>(4 * m));
      for (int& draw : draws) draw = inputs::uniform(rng, 0, 32767);
      harness::DrawScript script(draws);
      ASSERT_TRUE(agrees(harness::check_random_graph(n, m, inputs::random_adjacency(rng, n), script)));
    }
  }
}

}  // namespace
