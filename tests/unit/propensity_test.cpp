// The small-world propensity's regular reference on worked examples, and
// its measures against the plain reference's, bit for bit.
#include "propensity/propensity.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <vector>

#include "harness/bits.h"
#include "harness/random_inputs.h"
#include "reference/reference.h"

namespace {

TEST(Propensity, DealtRingLattice) {
  struct Case {
    int n;
    std::vector<double> upper;  // upper.tri() order: (0,1) (0,2) (1,2) (0,3) (1,3) (2,3) ...
    std::vector<double> lattice;
  };
  const std::vector<Case> cases = {
      // Six weights on 4 nodes: radius 2; ring 1 takes 6 5 4 3 in node
      // order, ring 2 is the half ring of opposite pairs, 2 and 1.
      {4, {1, 2, 3, 4, 5, 6}, {6, 2, 5, 3, 1, 4}},
      // Binary, 7 edges on 5 nodes: the ring, then {0,2} and {1,3}, as the
      // ring lattice of 7 edges; the zeros go unused.
      {5, {1, 1, 1, 1, 1, 1, 1, 0, 0, 0}, {1, 1, 1, 0, 1, 1, 1, 0, 0, 1}},
      // Ties and zeros: 2 edges on 4 nodes fill part of ring 1.
      {4, {0, 0.5, 0, 0, 0.5, 0}, {0.5, 0, 0.5, 0, 0, 0}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(tessaline::dealt_ring_lattice(c.n, c.upper.data()), c.lattice) << "n " << c.n;
  }
}

TEST(Propensity, MeasuresMatchReference) {
  inputs::Engine rng(20261223);
  for (int n = 2; n <= 30; ++n) {
    const std::size_t pairs = static_cast<std::size_t>(n) * (n - 1) / 2;
    std::vector<double> upper(pairs);
    const double p = inputs::uniform(rng, 1, 9) / 10.0;
    for (double& w : upper)
      w = inputs::chance(rng, p) ? inputs::pick(rng, std::vector<double>{0.5, 1, 2.5}) : 0.0;
    std::vector<int> adjacency(static_cast<std::size_t>(n) * n, 0);
    std::vector<double> strengths(static_cast<std::size_t>(n) * n, 0.0);
    std::size_t e = 0;
    for (int j = 1; j < n; ++j) {
      for (int i = 0; i < j; ++i, ++e) {
        if (upper[e] == 0.0) continue;
        adjacency[inputs::at(i, j, n)] = adjacency[inputs::at(j, i, n)] = 1;
        strengths[inputs::at(i, j, n)] = strengths[inputs::at(j, i, n)] = upper[e];
      }
    }
    const reference::GraphMeasures binary = reference::graph_measures(n, adjacency.data(), false);
    for (const int threads : {1, 3}) {
      const tessaline::PropensityMeasures got =
          tessaline::propensity_measures(n, upper.data(), false, threads);
      EXPECT_TRUE(harness::same_value(got.clustering, binary.clustering_all)) << "n " << n;
      EXPECT_TRUE(harness::same_value(got.path_length.value_or(NAN), binary.path_length)) << "n " << n;
      std::vector<double> onnela(static_cast<std::size_t>(n));
      reference::weighted_clustering(n, adjacency.data(), strengths.data(), onnela.data());
      double sum = 0.0;
      for (const double c : onnela) sum += c < 0.0 ? 0.0 : c;
      const tessaline::PropensityMeasures weighted =
          tessaline::propensity_measures(n, upper.data(), true, threads);
      EXPECT_TRUE(harness::same_value(weighted.clustering, sum / n)) << "n " << n;
    }
  }
}

}  // namespace
