// The measures taken from row bits against their matrix forms: clustering,
// components, the characteristic path length and the unit-length efficiency
// of a graph held as row bits must be the matrix forms' results to the bit,
// on symmetric and directed graphs (loops, noise entries, every density), at
// one thread and at three.
#include <gtest/gtest.h>

#include <vector>

#include "connectivity/connectivity.h"
#include "core/row_bits.h"
#include "harness/random_inputs.h"
#include "node_measures/node_measures.h"
#include "unit/graphs.h"

namespace {

using tessaline::AdjacencyView;
using tessaline::RowBits;
using tessaline::ThreadUse;

TEST(RowBitsForms, SameBitsAsTheMatrixForms) {
  inputs::Engine rng(20261221);
  int symmetric_sparse = 0;
  for (int round = 0; round < 24; ++round) {
    const int n = std::vector<int>{1, 2, 9, 64, 130, 300, 700}[round % 7];
    std::vector<int> adjacency = inputs::random_adjacency(rng, n);
    // Every third graph is made a sparse symmetric one, the kind the
    // triangle count takes.
    if (round % 3 == 0) {
      for (int i = 0; i < n; ++i)
        for (int j = 0; j < i; ++j) {
          const int value = inputs::chance(rng, 0.03) ? 1 : 0;
          adjacency[inputs::at(i, j, n)] = value;
          adjacency[inputs::at(j, i, n)] = value;
        }
      ++symmetric_sparse;
    }
    const AdjacencyView view(adjacency.data(), n);
    const RowBits rows(view);
    SCOPED_TRACE(::testing::Message() << "round " << round << ", n " << n);

    const tessaline::Components want = tessaline::label_components(view);
    const tessaline::Components got = tessaline::label_components(rows);
    EXPECT_EQ(got.label, want.label);
    EXPECT_EQ(got.largest_label, want.largest_label);
    EXPECT_EQ(got.largest_size, want.largest_size);
    EXPECT_EQ(got.searches, want.searches);

    for (int threads : {1, 3}) {
      SCOPED_TRACE(::testing::Message() << threads << " threads");
      std::vector<double> dense_clustering(static_cast<std::size_t>(n));
      std::vector<double> row_clustering(static_cast<std::size_t>(n));
      tessaline::clustering_coefficients(view, dense_clustering.data(), threads, ThreadUse::kAlways);
      tessaline::clustering_coefficients(rows, row_clustering.data(), threads, ThreadUse::kAlways);
      EXPECT_TRUE(same_bits(row_clustering, dense_clustering));

      const int source = want.largest_label - 1;
      EXPECT_TRUE(same_bits(
          tessaline::characteristic_path_length(rows, source, want.largest_size, threads, ThreadUse::kAlways),
          tessaline::characteristic_path_length(view, source, want.largest_size, threads,
                                                ThreadUse::kAlways)));
      EXPECT_TRUE(same_bits(tessaline::unit_length_efficiency(rows, threads, ThreadUse::kAlways),
                            tessaline::unit_length_efficiency(view, threads, ThreadUse::kAlways)));
    }
  }
  EXPECT_EQ(symmetric_sparse, 8);
}

}  // namespace
