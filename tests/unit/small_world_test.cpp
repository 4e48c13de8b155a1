// The small-world family: the measures of small graphs worked out by hand,
// the model names, and the edge lists that the reference graphs refuse. The
// differential suite holds the measures and every model's graph to the
// reference on random inputs.
#include "small_world/small_world.h"

#include <gtest/gtest.h>

#include <climits>
#include <stdexcept>
#include <string>
#include <vector>

#include "harness/fixtures.h"
#include "unit/graphs.h"

namespace {

using tessaline::ReferenceModel;

tessaline::GraphMeasures measures_of(Graph g) {
  return tessaline::measure_network(tessaline::AdjacencyView(g.adjacency.data(), g.n), 1);
}

// A triangle 0-1-2 with node 3 hung on 0: C is 1/3 at node 0, 1 at nodes 1
// and 2, undefined at node 3; the hop distances sum to 3, 4, 4 and 5 from
// the four nodes; four pairs are adjacent and two are two hops apart.
TEST(SmallWorldMeasures, PendantTriangleByHand) {
  const tessaline::GraphMeasures m = measures_of(undirected(4, {{0, 1}, {0, 2}, {1, 2}, {0, 3}}));
  EXPECT_DOUBLE_EQ(m.clustering_all, (1.0 / 3 + 2) / 4);
  ASSERT_TRUE(m.clustering_defined);
  EXPECT_DOUBLE_EQ(*m.clustering_defined, (1.0 / 3 + 2) / 3);
  // One triangle, closing 3 of the 3 + 1 + 1 connected triples.
  ASSERT_TRUE(m.transitivity);
  EXPECT_TRUE(same_bits(*m.transitivity, 3.0 / 5));
  ASSERT_TRUE(m.path_length);
  EXPECT_DOUBLE_EQ(*m.path_length, (1.0 + 4.0 / 3 + 4.0 / 3 + 5.0 / 3) / 4);
  ASSERT_TRUE(m.efficiency);
  EXPECT_DOUBLE_EQ(*m.efficiency, (4 + 2 * 0.5) / 6);
  EXPECT_EQ(m.components, 1);
  EXPECT_EQ(m.largest_size, 4);
  EXPECT_EQ(m.edges, 4);
  // E_loc only when asked: node 0's neighbours hold one edge of their three
  // pairs, nodes 1 and 2 see theirs linked, node 3 has one neighbour.
  EXPECT_FALSE(m.local_efficiency);
  const Graph g = undirected(4, {{0, 1}, {0, 2}, {1, 2}, {0, 3}});
  const tessaline::GraphMeasures with_local =
      tessaline::measure_network(tessaline::AdjacencyView(g.adjacency.data(), g.n), 1, true);
  ASSERT_TRUE(with_local.local_efficiency);
  EXPECT_DOUBLE_EQ(*with_local.local_efficiency, (1.0 / 3 + 2) / 4);
}

// L is taken on the first largest component only; a node without
// neighbours has no C; with no pair of nodes there is no E.
TEST(SmallWorldMeasures, UndefinedValuesAreAbsent) {
  struct Case {
    const char* name;
    Graph graph;
    bool clustering_defined, path_length, efficiency;  // the transitivity is there with C_defined
    int components, largest_size, largest_label;
  };
  const Case cases[] = {
      {"no node", empty_graph(0), false, false, false, 0, 0, -1},
      {"one node", empty_graph(1), false, false, false, 1, 1, 1},
      {"two isolated", empty_graph(2), false, false, true, 2, 1, 1},
      {"path and triangle", undirected(6, {{0, 1}, {2, 3}, {3, 4}, {4, 2}}), true, true, true, 3, 3, 3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const tessaline::GraphMeasures m = measures_of(c.graph);
    EXPECT_EQ(m.clustering_defined.has_value(), c.clustering_defined);
    EXPECT_EQ(m.transitivity.has_value(), c.clustering_defined);
    EXPECT_EQ(m.path_length.has_value(), c.path_length);
    EXPECT_EQ(m.efficiency.has_value(), c.efficiency);
    EXPECT_EQ(m.components, c.components);
    EXPECT_EQ(m.largest_size, c.largest_size);
    EXPECT_EQ(m.largest_label, c.largest_label);
  }
  // The triangle's L, on its own: every node one hop from the other two.
  const tessaline::GraphMeasures split = measures_of(undirected(6, {{0, 1}, {2, 3}, {3, 4}, {4, 2}}));
  EXPECT_TRUE(same_bits(*split.path_length, 1.0));
}

TEST(SmallWorldModels, ParseRefusesUnknownNames) {
  EXPECT_EQ(tessaline::parse_reference_model("rewire"), ReferenceModel::kRewire);
  EXPECT_EQ(tessaline::parse_reference_model("latticize"), ReferenceModel::kLatticize);
  EXPECT_EQ(tessaline::parse_reference_model("gnm"), ReferenceModel::kGnm);
  EXPECT_EQ(tessaline::parse_reference_model("ring"), ReferenceModel::kRing);
  EXPECT_EQ(tessaline::parse_reference_model("given"), ReferenceModel::kGiven);
  for (const char* name : {"", "Rewire", "rewire ", "lattice", "none", "random"})
    EXPECT_FALSE(tessaline::parse_reference_model(name)) << '"' << name << '"';
}

// Draws that must never be taken.
struct NoDraws final : tessaline::UniformDraws {
  std::int64_t below(std::int64_t) override {
    ADD_FAILURE() << "drew for a refused edge list";
    return 0;
  }
};

TEST(SmallWorldReferenceGraph, RefusesEdgeListsBeforeAnyDraw) {
  struct Case {
    int n;
    std::vector<int> ends;
    const char* says;
  };
  const Case cases[] = {
      {5, {1, 1000000000, 3, 4}, "outside 1..5"},
      {5, {1, 2000000, 3, 4}, "outside 1..5"},
      {5, {1, 2, 0, 3}, "edge 2 has an end outside"},
      {5, {1, 2, 3, INT_MIN}, "outside"},
      {5, {1, 2, 3, 6}, "outside"},
      {5, {2, 2}, "joins node 2 to itself"},
      {5, {1, 2, 3, 4, 2, 1}, "{1, 2} is given twice"},
      // Two pairs repeated: the least is named, on the small graphs' table
      // of pairs and on the sort of the large ones alike.
      {5, {3, 4, 1, 2, 4, 3, 2, 1}, "{1, 2} is given twice"},
      {2000, {1900, 1950, 1500, 1501, 1950, 1900, 1501, 1500}, "{1500, 1501} is given twice"},
      {5, {1, 2, 3}, "odd length 3"},
      {-1, {}, "negative"},
      {0, {1, 2}, "outside 1..0"},
  };
  for (const ReferenceModel model : {ReferenceModel::kRewire, ReferenceModel::kLatticize,
                                     ReferenceModel::kGnm, ReferenceModel::kRing, ReferenceModel::kGiven}) {
    for (const Case& c : cases) {
      const tessaline::ReferenceRequest request{c.n, c.ends.data(), c.ends.size(), model, 10, true};
      EXPECT_NE(tessaline::edge_list_problem(request).find(c.says), std::string::npos)
          << tessaline::edge_list_problem(request);
      NoDraws draws;
      EXPECT_THROW(tessaline::build_reference_graph(request, draws), std::invalid_argument);
      EXPECT_THROW(tessaline::build_sparse_reference_graph(request, draws), std::invalid_argument);
      EXPECT_THROW(tessaline::measure_edge_list(c.n, c.ends.data(), c.ends.size(), true, 1),
                   std::invalid_argument);
      std::vector<int> matrix(static_cast<std::size_t>(c.n > 0 ? c.n * c.n : 0), 7);
      EXPECT_THROW(tessaline::write_reference_graph(
                       request, draws, tessaline::MutableAdjacencyView(matrix.data(), c.n > 0 ? c.n : 0)),
                   std::invalid_argument);
      EXPECT_EQ(matrix, std::vector<int>(matrix.size(), 7)) << "a refused request wrote the matrix";
    }
  }
  // Accepted: every edge once, in any order and orientation, and no edge at all.
  for (const std::vector<int>& ends : {std::vector<int>{2, 1, 3, 5, 1, 3}, std::vector<int>{}}) {
    const tessaline::ReferenceRequest request{5, ends.data(), ends.size(), ReferenceModel::kRewire, 0, false};
    EXPECT_EQ(tessaline::edge_list_problem(request), "");
  }
}

// A network given by its edges is measured as its matrix is, to the bit,
// E only when asked; a triangle with a pendant beside a separate edge and an
// isolated node, so L, the labels and the undefined C all come into it.
TEST(SmallWorldMeasures, EdgeListNetworkIsMeasuredAsItsMatrix) {
  const std::vector<int> ends = {2, 1, 1, 3, 3, 2, 4, 1, 6, 5};
  Graph g = empty_graph(7);
  for (std::size_t e = 0; e < ends.size(); e += 2) g.link(ends[e] - 1, ends[e + 1] - 1);
  for (const bool efficiency : {true, false}) {
    const tessaline::GraphMeasures want =
        tessaline::measure_network(tessaline::AdjacencyView(g.adjacency.data(), g.n), 1, true, efficiency);
    const tessaline::GraphMeasures got =
        tessaline::measure_edge_list(7, ends.data(), ends.size(), efficiency, 2, true);
    EXPECT_EQ(got.efficiency.has_value(), efficiency);
    EXPECT_EQ(want.efficiency.has_value(), efficiency);
    for (const tessaline::MeasureField& field : tessaline::kMeasureFields) {
      const std::optional<double> a = field.value(got);
      const std::optional<double> b = field.value(want);
      ASSERT_EQ(a.has_value(), b.has_value()) << field.name;
      if (a) {
        EXPECT_TRUE(same_bits(*a, *b)) << field.name;
      }
    }
    EXPECT_EQ(got.labels, want.labels);
  }
}

// Every model gives a graph of the network's edge count, and only the swap
// models attempt swaps.
TEST(SmallWorldReferenceGraph, KeepsTheEdgeCount) {
  const std::vector<int> ends = {1, 2, 2, 3, 3, 4, 4, 5, 5, 6, 6, 1, 1, 4};
  for (const ReferenceModel model : {ReferenceModel::kRewire, ReferenceModel::kLatticize,
                                     ReferenceModel::kGnm, ReferenceModel::kRing, ReferenceModel::kGiven}) {
    harness::SeededDraws draws(4);
    const tessaline::ReferenceGraph g =
        tessaline::build_reference_graph({6, ends.data(), ends.size(), model, 50, true}, draws);
    std::size_t bits = 0;
    for (int i = 0; i < 6; ++i) bits += tessaline::set_bit_count(g.rows.row(i), g.rows.words());
    EXPECT_EQ(bits, ends.size()) << static_cast<int>(model);
    EXPECT_EQ(g.swaps.attempted,
              model == ReferenceModel::kRewire || model == ReferenceModel::kLatticize ? 50 : 0);
  }
}

// A graph written as an edge list and given back is the same graph, and a
// list of the wrong length is refused without a write past its end.
TEST(SmallWorldReferenceGraph, EdgeListRoundTrip) {
  const std::vector<int> ends = {1, 2, 2, 3, 3, 4, 4, 5, 5, 6, 6, 1, 1, 4, 2, 5};
  const long long m = static_cast<long long>(ends.size() / 2);
  harness::SeededDraws draws(9);
  const tessaline::ReferenceGraph rewired = tessaline::build_reference_graph(
      {6, ends.data(), ends.size(), ReferenceModel::kRewire, 40, true}, draws);
  std::vector<int> first(static_cast<std::size_t>(m) + 1, -7), second(static_cast<std::size_t>(m) + 1, -7);
  tessaline::write_edge_list(rewired.rows, first.data(), second.data(), m);
  EXPECT_EQ(first[static_cast<std::size_t>(m)], -7);
  std::vector<int> listed;
  for (long long e = 0; e < m; ++e) {
    const auto at = static_cast<std::size_t>(e);
    EXPECT_LT(first[at], second[at]);
    if (e > 0) {
      EXPECT_LE(first[at - 1], first[at]);
    }
    listed.push_back(first[at]);
    listed.push_back(second[at]);
  }
  NoDraws none;
  const tessaline::ReferenceGraph given = tessaline::build_reference_graph(
      {6, listed.data(), listed.size(), ReferenceModel::kGiven, 40, true}, none);
  for (int i = 0; i < 6; ++i)
    for (int j = 0; j < 6; ++j)
      EXPECT_EQ(tessaline::bit_is_set(given.rows.row(i), j), tessaline::bit_is_set(rewired.rows.row(i), j));
  EXPECT_EQ(given.swaps.attempted, 0);
  EXPECT_THROW(tessaline::write_edge_list(rewired.rows, first.data(), second.data(), m - 1),
               std::length_error);
  EXPECT_EQ(first[static_cast<std::size_t>(m)], -7);
  EXPECT_THROW(tessaline::write_edge_list(rewired.rows, first.data(), second.data(), m + 1),
               std::length_error);
}

}  // namespace
