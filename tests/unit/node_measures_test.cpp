#include <string>
#include <vector>

#include "interface/tessaline.h"
#include "unit/graphs.h"

namespace {

Graph with_entry(Graph g, int i, int j, int value) {
  g.at(i, j) = value;
  return g;
}

// Triangle 0-1-2 with node 3 hanging from node 0.
Graph triangle_pendant() { return undirected(4, {{0, 1}, {0, 2}, {1, 2}, {0, 3}}); }

struct NodeCase {
  const char* name;
  Graph graph;
  std::vector<double> degree;
  std::vector<double> clustering;
};

class NodeMeasures : public ::testing::TestWithParam<NodeCase> {};

TEST_P(NodeMeasures, DegreeAndClustering) {
  const NodeCase& c = GetParam();
  const int n = c.graph.n;
  const int* adjacency = c.graph.adjacency.data();
  EXPECT_TRUE(
      same_bits(guarded_result(c.degree.size(), [&](double* out) { Rkfun(&n, adjacency, out); }), c.degree));
  EXPECT_TRUE(same_bits(guarded_result(c.clustering.size(), [&](double* out) { Rcpfun(&n, adjacency, out); }),
                        c.clustering));
}

INSTANTIATE_TEST_SUITE_P(
    Tables, NodeMeasures,
    ::testing::Values(
        NodeCase{"triangle_pendant", triangle_pendant(), {3, 2, 2, 1}, {0.3333333333333333, 1.0, 1.0, -1.0}},
        NodeCase{"star", star(5, 0), {4, 1, 1, 1, 1}, {0.0, -1.0, -1.0, -1.0, -1.0}},
        // A self-loop makes a node its own neighbour: k grows by one and, in a
        // symmetric matrix, links by the former k.
        NodeCase{"self_loop_on_hub",
                 with_entry(triangle_pendant(), 0, 0, 1),
                 {4, 2, 2, 1},
                 {0.6666666666666666, 1.0, 1.0, -1.0}},
        NodeCase{"self_loop_on_pendant",
                 with_entry(triangle_pendant(), 3, 3, 1),
                 {3, 2, 2, 2},
                 {0.3333333333333333, 1.0, 1.0, 1.0}},
        // A neighbour's own loop is never read as a link of node 0's pairs.
        NodeCase{"self_loop_on_neighbour",
                 with_entry(triangle_pendant(), 1, 1, 1),
                 {3, 3, 2, 1},
                 {0.3333333333333333, 1.0, 1.0, -1.0}},
        NodeCase{"single_node", empty_graph(1), {0}, {-1.0}},
        NodeCase{"single_node_loop", from_rows({{1}}), {1}, {-1.0}},
        // Pair {1, 2} of node 0 is read at entry (2, 1) alone.
        NodeCase{"entry_above_diagonal_ignored",
                 from_rows({{0, 1, 1}, {0, 0, 1}, {0, 0, 0}}),
                 {2, 1, 0},
                 {0.0, -1.0, -1.0}},
        NodeCase{"entry_below_diagonal_decides",
                 from_rows({{0, 1, 1}, {0, 0, 0}, {0, 1, 0}}),
                 {2, 0, 1},
                 {1.0, -1.0, -1.0}},
        NodeCase{
            "only_1_is_an_edge", from_rows({{0, 2, 1}, {1, 0, 1}, {1, 1, 0}}), {1, 2, 2}, {-1.0, 1.0, 1.0}},
        NodeCase{"minus_1_is_no_edge",
                 from_rows({{0, -1, 1}, {1, 0, 1}, {-1, 1, 0}}),
                 {1, 2, 1},
                 {-1.0, 0.0, -1.0}},
        NodeCase{"complete_4",
                 undirected(4, {{0, 1}, {0, 2}, {0, 3}, {1, 2}, {1, 3}, {2, 3}}),
                 {3, 3, 3, 3},
                 {1.0, 1.0, 1.0, 1.0}},
        NodeCase{"path_4", path(4), {1, 2, 2, 1}, {-1.0, 0.0, 0.0, -1.0}},
        // k = 5 with 3 links: one division gives 0.3; 3 * (1 / 10) would not.
        NodeCase{"hub_of_five",
                 undirected(6, {{0, 1}, {0, 2}, {0, 3}, {0, 4}, {0, 5}, {1, 2}, {2, 3}, {4, 5}}),
                 {5, 2, 3, 2, 2, 2},
                 {0.3, 1.0, 0.6666666666666666, 1.0, 1.0, 1.0}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(NodeMeasures, NoNodesWriteNothing) {
  for (const int n : {0, -1, -40000}) {
    EXPECT_TRUE(guarded_result(0, [&](double* out) { Rkfun(&n, nullptr, out); }).empty());
    EXPECT_TRUE(guarded_result(0, [&](double* out) { Rcpfun(&n, nullptr, out); }).empty());
  }
}

}  // namespace
