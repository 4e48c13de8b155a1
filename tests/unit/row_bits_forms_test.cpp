// The measures taken from row bits against their matrix forms: clustering,
// components, the characteristic path length and the unit-length efficiency
// of a graph held as row bits must be the matrix forms' results to the bit,
// on symmetric and directed graphs (loops, noise entries, every density), at
// one thread and at three. Beside them, the forms a graph of a matrix is
// held in: its compressed rows and row bits, built from the matrix or from
// each other, and its arcs in R's order.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "connectivity/connectivity.h"
#include "core/entry_checks.h"
#include "core/row_bits.h"
#include "core/sparse_graph.h"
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

    // The graph's native forms from the matrix: its compressed rows, the
    // row bits of those rows, its arcs in R's order, and loops and symmetry
    // read from either form.
    const tessaline::SparseGraph graph = tessaline::sparse_graph_of_matrix(view);
    std::vector<int> binary(adjacency.size());
    for (std::size_t e = 0; e < adjacency.size(); ++e) binary[e] = adjacency[e] == 1;
    std::size_t arcs = 0;
    const std::size_t entries = binary.size();
    ASSERT_EQ(tessaline::first_not_zero_or_one(binary.data(), entries, arcs), entries);
    ASSERT_EQ(arcs, graph.arcs());
    std::vector<double> doubles(binary.begin(), binary.end());
    std::size_t double_arcs = 0;
    ASSERT_EQ(tessaline::first_not_zero_or_one(doubles.data(), entries, double_arcs), entries);
    EXPECT_EQ(double_arcs, arcs);
    std::vector<std::int32_t> from(arcs), to(arcs), want_from, want_to;
    tessaline::matrix_arcs(binary.data(), n, from.data(), to.data());
    for (int k = 0; k < n; ++k)
      for (int i = 0; i < n; ++i)
        if (adjacency[inputs::at(i, k, n)] == 1) {
          want_from.push_back(i);
          want_to.push_back(k);
        }
    EXPECT_EQ(from, want_from);
    EXPECT_EQ(to, want_to);
    const tessaline::SparseGraph listed =
        tessaline::sparse_graph_from_edges(n, from.data(), to.data(), arcs, nullptr, false);
    EXPECT_EQ(graph.offset, listed.offset);
    EXPECT_EQ(graph.target, listed.target);
    const RowBits bits = tessaline::row_bits_of(graph);
    const RowBits loopless = tessaline::without_loops(rows);
    const RowBits want_loopless = tessaline::row_bits_of(tessaline::without_loops(graph));
    for (int i = 0; i < n; ++i)
      for (int w = 0; w < rows.words(); ++w) {
        ASSERT_EQ(bits.row(i)[w], rows.row(i)[w]);
        ASSERT_EQ(loopless.row(i)[w], want_loopless.row(i)[w]);
      }
    EXPECT_EQ(tessaline::has_loops(rows), tessaline::has_loops(graph));
    EXPECT_EQ(tessaline::is_symmetric(rows), tessaline::is_symmetric(graph));
    std::vector<double> dense_degree(static_cast<std::size_t>(n)), row_degree(static_cast<std::size_t>(n));
    tessaline::degrees(view, dense_degree.data());
    tessaline::degrees(rows, row_degree.data());
    EXPECT_TRUE(same_bits(row_degree, dense_degree));
    if (n > 0) {
      std::vector<int> dense_reached(static_cast<std::size_t>(n)), row_reached(static_cast<std::size_t>(n));
      const int source = n - 1;
      EXPECT_TRUE(same_bits(tessaline::reachable_set(rows, source, row_reached.data()),
                            tessaline::reachable_set(view, source, dense_reached.data())));
      EXPECT_EQ(row_reached, dense_reached);
    }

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
