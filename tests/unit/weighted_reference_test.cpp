// Weighted reference graphs: the swaps of the edge-list form, with each edge
// carrying the index of the network's edge it came from, give the graph of
// the row-bits form for the same draws (so the binary analysis keeps its
// bits when weights are asked for), keep the network's weights, and are
// measured as the plain reference measures the same weighted graph.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <stdexcept>
#include <vector>

#include "harness/fixtures.h"
#include "reference/reference.h"
#include "small_world/small_world.h"
#include "unit/graphs.h"

namespace {

using tessaline::ReferenceModel;

// A ring of 40 nodes with 30 chords drawn at random, its edges listed in a
// shuffled order (not the order the swaps draw them in), 1-based.
std::vector<int> shuffled_ends(int n, std::uint64_t seed) {
  harness::SeededDraws draws(seed);
  Graph g = cycle(n);
  for (int added = 0; added < 30;) {
    const int a = static_cast<int>(draws.below(n));
    const int b = static_cast<int>(draws.below(n));
    if (a == b || g.at(a, b) == 1) continue;
    g.at(a, b) = g.at(b, a) = 1;
    ++added;
  }
  std::vector<std::pair<int, int>> edges;
  for (int i = 0; i < n; ++i)
    for (int j = i + 1; j < n; ++j)
      if (g.at(i, j) == 1) {
        if (draws.below(2) == 0)
          edges.emplace_back(i, j);
        else
          edges.emplace_back(j, i);
      }
  for (std::size_t k = edges.size(); k > 1; --k) std::swap(edges[k - 1], edges[draws.below(k)]);
  std::vector<int> ends;
  for (auto [a, b] : edges) {
    ends.push_back(a + 1);
    ends.push_back(b + 1);
  }
  return ends;
}

// Whether the compressed rows hold exactly the rows' bits.
bool same_graph(const tessaline::RowBits& rows, const tessaline::SparseGraph& graph) {
  if (rows.size() != graph.size()) return false;
  for (int i = 0; i < rows.size(); ++i) {
    std::vector<std::uint32_t> row;
    tessaline::for_each_set_bit(rows.row(i), rows.words(),
                                [&row](int k) { row.push_back(static_cast<std::uint32_t>(k)); });
    if (!std::equal(row.begin(), row.end(), graph.arcs_begin(i), graph.arcs_end(i))) return false;
  }
  return true;
}

struct SwapCase {
  ReferenceModel model;
  bool keep_connected;
};

TEST(WeightedReference, SameGraphAsRowBitsAndKeepsEveryEdgeOnce) {
  const int n = 40;
  const std::vector<int> ends = shuffled_ends(n, 7);
  for (const SwapCase c :
       {SwapCase{ReferenceModel::kRewire, false}, SwapCase{ReferenceModel::kRewire, true},
        SwapCase{ReferenceModel::kLatticize, false}, SwapCase{ReferenceModel::kLatticize, true}}) {
    for (const tessaline::RingOrder ring : {tessaline::RingOrder::kRandom, tessaline::RingOrder::kGiven}) {
      tessaline::ReferenceRequest request{n,    ends.data(),      ends.size(), c.model,
                                          2000, c.keep_connected, 200,         ring};
      harness::SeededDraws plain_draws(11);
      harness::SeededDraws weighted_draws(11);
      const tessaline::ReferenceGraph plain = tessaline::build_reference_graph(request, plain_draws);
      const tessaline::WeightedReferenceGraph weighted =
          tessaline::build_weighted_reference_graph(request, weighted_draws);
      SCOPED_TRACE(static_cast<int>(c.model) * 4 + c.keep_connected * 2 + static_cast<int>(ring));
      EXPECT_GT(plain.swaps.accepted, 0);
      EXPECT_TRUE(same_graph(plain.rows, weighted.graph.graph));
      EXPECT_EQ(plain.swaps.attempted, weighted.graph.swaps.attempted);
      EXPECT_EQ(plain.swaps.accepted, weighted.graph.swaps.accepted);
      EXPECT_EQ(plain.swaps.converged, weighted.graph.swaps.converged);
      // Every network edge's index once: its strength and length once each.
      std::vector<double> carried = weighted.edges.weights;
      std::sort(carried.begin(), carried.end());
      ASSERT_EQ(carried.size(), ends.size() / 2);
      for (std::size_t k = 0; k < carried.size(); ++k) EXPECT_EQ(carried[k], static_cast<double>(k));
    }
  }
}

TEST(WeightedReference, GeneratedModelsAreRefused) {
  const std::vector<int> ends = shuffled_ends(40, 3);
  harness::SeededDraws draws(1);
  for (const ReferenceModel model : {ReferenceModel::kGnm, ReferenceModel::kRing}) {
    const tessaline::ReferenceRequest request{40, ends.data(), ends.size(), model};
    EXPECT_THROW(tessaline::build_weighted_reference_graph(request, draws), std::invalid_argument);
  }
}

// The measures of a rewired graph, with strengths and lengths that differ
// per edge, against the plain reference's weighted clustering and search on
// the same dense matrices; their sums run in the same order.
TEST(WeightedReference, MeasuresMatchThePlainReference) {
  const int n = 40;
  const std::vector<int> ends = shuffled_ends(n, 5);
  const std::size_t m = ends.size() / 2;
  std::vector<double> strengths(m), lengths(m);
  for (std::size_t e = 0; e < m; ++e) {
    strengths[e] = 0.05 + static_cast<double>((e * 37) % 19) / 7.0;
    lengths[e] = 1.0 / strengths[e];
  }
  const tessaline::ReferenceRequest request{n, ends.data(), ends.size(), ReferenceModel::kRewire, 1000, true};
  harness::SeededDraws draws(2);
  const tessaline::WeightedReferenceGraph built = tessaline::build_weighted_reference_graph(request, draws);
  const tessaline::GraphMeasures binary = tessaline::measure_graph(built.graph.graph, m, true, 1);
  for (const int threads : {1, 3}) {
    const tessaline::WeightedMeasures got = tessaline::measure_weighted_graph(
        built.edges, tessaline::EdgeWeights{strengths.data(), lengths.data()}, binary, threads);

    Graph g = empty_graph(n);
    std::vector<double> s(static_cast<std::size_t>(n) * n), len(s.size());
    for (std::size_t k = 0; k < m; ++k) {
      const int i = built.edges.ends[2 * k], j = built.edges.ends[2 * k + 1];
      const auto e = static_cast<std::size_t>(built.edges.weights[k]);
      g.at(i, j) = g.at(j, i) = 1;
      s[i + j * n] = s[j + i * n] = strengths[e];
      len[i + j * n] = len[j + i * n] = lengths[e];
    }
    std::vector<double> clustering(n);
    reference::weighted_clustering(n, g.adjacency.data(), s.data(), clustering.data());
    double sum = 0.0;
    for (const double c : clustering) sum += c < 0.0 ? 0.0 : c;
    std::vector<double> means(n), distances(static_cast<std::size_t>(n) * n);
    double efficiency = 0.0;
    reference::Refficiencyfun(&n, g.adjacency.data(), len.data(), means.data(), &efficiency, distances.data(),
                              std::numeric_limits<double>::infinity());
    double path = 0.0;
    for (const double mean : means) path += mean;  // connected: every node is in the largest component

    ASSERT_EQ(binary.components, 1);
    ASSERT_TRUE(got.clustering && got.path_length && got.efficiency);
    EXPECT_TRUE(same_bits(*got.clustering, sum / n));
    EXPECT_TRUE(same_bits(*got.path_length, path / n));
    EXPECT_TRUE(same_bits(*got.efficiency, efficiency));
    EXPECT_FALSE(tessaline::measure_weighted_graph(
                     built.edges, tessaline::EdgeWeights{nullptr, lengths.data()}, binary, threads)
                     .clustering);
  }
}

}  // namespace
