#include <cmath>
#include <limits>
#include <vector>

#include "interface/tessaline.h"
#include "unit/graphs.h"

namespace {

const double kThird4 = 4.0 / 3.0;

TEST(Ij, ColumnMajorPosition) {
  EXPECT_EQ(ij(2, 3, 4), 14);
  EXPECT_EQ(ij(0, 0, 7), 0);
  EXPECT_EQ(ij(6, 6, 7), 48);
}

struct HopCase {
  const char* name;
  Graph graph;
  int source;
  std::vector<int> visited;
  double mean;
};

class HopSearch : public ::testing::TestWithParam<HopCase> {};

TEST_P(HopSearch, ReachedSetAndMean) {
  const HopCase& c = GetParam();
  // The caller's leftovers in visited must not matter.
  std::vector<int> visited(c.visited.size(), 7);
  double mean = 123.0;
  reachable_component(c.source, c.graph.n, c.graph.adjacency.data(), visited.data(), &mean);
  EXPECT_EQ(visited, c.visited);
  EXPECT_TRUE(same_bits(mean, c.mean));
}

INSTANTIATE_TEST_SUITE_P(
    Tables, HopSearch,
    ::testing::Values(
        HopCase{"path_from_end", path(4), 0, {1, 1, 1, 1}, 2.0},
        HopCase{"path_from_inner", path(4), 1, {1, 1, 1, 1}, kThird4},
        HopCase{"star_from_hub", star(4, 0), 0, {1, 1, 1, 1}, 1.0},
        HopCase{"star_from_leaf", star(4, 0), 1, {1, 1, 1, 1}, 5.0 / 3.0},
        HopCase{"cycle", cycle(5), 0, {1, 1, 1, 1, 1}, 1.5},
        HopCase{"two_components_hub", undirected(5, {{0, 1}, {2, 3}, {2, 4}}), 2, {0, 0, 1, 1, 1}, 1.0},
        HopCase{"two_components_leaf", undirected(5, {{0, 1}, {2, 3}, {2, 4}}), 3, {0, 0, 1, 1, 1}, 1.5},
        HopCase{"two_components_pair", undirected(5, {{0, 1}, {2, 3}, {2, 4}}), 0, {1, 1, 0, 0, 0}, 1.0},
        HopCase{"isolated_node", undirected(4, {{0, 1}, {1, 2}}), 3, {0, 0, 0, 1}, -1.0},
        HopCase{"single_node", empty_graph(1), 0, {1}, -1.0},
        HopCase{"single_node_loop", from_rows({{1}}), 0, {1}, -1.0},
        HopCase{"directed_forward", directed(2, {{0, 1}}), 0, {1, 1}, 1.0},
        HopCase{"directed_backward", directed(2, {{0, 1}}), 1, {0, 1}, -1.0},
        HopCase{"directed_fan", directed(4, {{0, 1}, {2, 0}, {2, 3}}), 2, {1, 1, 1, 1}, kThird4},
        HopCase{"directed_fan_from_0", directed(4, {{0, 1}, {2, 0}, {2, 3}}), 0, {1, 1, 0, 0}, 1.0},
        HopCase{"entries_of_2_are_no_edge", from_rows({{0, 2}, {2, 0}}), 0, {1, 0}, -1.0},
        HopCase{"entries_of_minus_1", from_rows({{0, -1}, {-1, 0}}), 0, {1, 0}, -1.0},
        HopCase{"source_below_range", path(3), -1, {0, 0, 0}, -1.0},
        HopCase{"source_above_range", path(3), 3, {0, 0, 0}, -1.0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(HopSearch, EmptyGraphWritesOnlyTheMean) {
  int visited = 42;
  double mean = 0.0;
  reachable_component(0, 0, nullptr, &visited, &mean);
  EXPECT_EQ(visited, 42);
  EXPECT_TRUE(same_bits(mean, -1.0));
}

struct ReachCase {
  const char* name;
  Graph graph;
  int node;
  std::vector<double> result;
};

class HostReachable : public ::testing::TestWithParam<ReachCase> {};

TEST_P(HostReachable, FlagsThenMean) {
  const ReachCase& c = GetParam();
  const int n = c.graph.n;
  auto got = guarded_result(c.result.size(), [&](double* out) {
    Rreachable_component(&c.node, &n, c.graph.adjacency.data(), out);
  });
  EXPECT_TRUE(same_bits(got, c.result));
}

INSTANTIATE_TEST_SUITE_P(
    Tables, HostReachable,
    ::testing::Values(
        ReachCase{"path_node1", path(4), 1, {1, 1, 1, 1, 2.0}},
        ReachCase{"path_node2", path(4), 2, {1, 1, 1, 1, kThird4}},
        ReachCase{"two_components_node4", undirected(5, {{0, 1}, {2, 3}, {2, 4}}), 4, {0, 0, 1, 1, 1, 1.5}},
        ReachCase{"two_components_node1", undirected(5, {{0, 1}, {2, 3}, {2, 4}}), 1, {1, 1, 0, 0, 0, 1.0}},
        ReachCase{"isolated_node", undirected(4, {{0, 1}, {1, 2}}), 4, {0, 0, 0, 1, -1.0}},
        ReachCase{"single_node", from_rows({{1}}), 1, {1, -1.0}},
        ReachCase{"directed", directed(4, {{0, 1}, {2, 0}, {2, 3}}), 1, {1, 1, 0, 0, 1.0}},
        ReachCase{"node_0_reaches_nothing", path(3), 0, {0, 0, 0, -1.0}},
        ReachCase{"node_past_n_reaches_nothing", path(3), 4, {0, 0, 0, -1.0}},
        ReachCase{"empty_graph", empty_graph(0), 1, {-1.0}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(HostReachable, NegativeCountWritesNothing) {
  const int node = 1, n = -3;
  auto got = guarded_result(0, [&](double* out) { Rreachable_component(&node, &n, nullptr, out); });
  EXPECT_TRUE(got.empty());
}

struct ComponentCase {
  const char* name;
  Graph graph;
  std::vector<double> result;
};

class HostComponents : public ::testing::TestWithParam<ComponentCase> {};

TEST_P(HostComponents, LabelsLargestSizeCount) {
  const ComponentCase& c = GetParam();
  const int n = c.graph.n;
  auto got = guarded_result(c.result.size(), [&](double* out) {
    // A leftover -1.0 in every slot must change nothing.
    for (std::size_t k = 0; k < c.result.size(); ++k) out[k] = -1.0;
    Rconnex_components(&n, c.graph.adjacency.data(), out);
  });
  EXPECT_TRUE(same_bits(got, c.result));
}

INSTANTIATE_TEST_SUITE_P(
    Tables, HostComponents,
    ::testing::Values(
        ComponentCase{"path", path(4), {1, 1, 1, 1, 1, 4, 1}},
        ComponentCase{"second_larger", undirected(5, {{0, 1}, {2, 3}, {2, 4}}), {1, 1, 3, 3, 3, 3, 3, 2}},
        ComponentCase{"isolated_node", undirected(4, {{0, 1}, {1, 2}}), {1, 1, 1, 4, 1, 3, 2}},
        ComponentCase{"tie_keeps_first_seed",
                      undirected(6, {{0, 3}, {3, 5}, {1, 2}, {2, 4}}),
                      {1, 2, 2, 1, 2, 1, 1, 3, 2}},
        ComponentCase{"single_node", from_rows({{1}}), {1, 1, 1, 1}},
        ComponentCase{"directed_relabels", directed(4, {{0, 1}, {2, 0}, {2, 3}}), {3, 3, 3, 3, 3, 4, 2}},
        ComponentCase{"all_isolated", empty_graph(3), {1, 2, 3, 1, 1, 3}},
        // Whatever the caller left in slot 0, an empty graph has no component.
        ComponentCase{"empty_graph", empty_graph(0), {-1.0, 0.0, 0.0}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(HostComponents, NegativeCountWritesNothing) {
  const int n = -1;
  auto got = guarded_result(0, [&](double* out) { Rconnex_components(&n, nullptr, out); });
  EXPECT_TRUE(got.empty());
}

struct PathLengthCase {
  const char* name;
  Graph graph;
  int node;
  int component_size;
  double result;
};

class HostPathLength : public ::testing::TestWithParam<PathLengthCase> {};

TEST_P(HostPathLength, SumOfMeansOverDivisor) {
  const PathLengthCase& c = GetParam();
  const int n = c.graph.n;
  auto got = guarded_result(1, [&](double* out) {
    Rcharac_path_length(&c.node, &n, &c.component_size, c.graph.adjacency.data(), out);
  });
  EXPECT_TRUE(same_bits(got[0], c.result));
}

const double kInf = std::numeric_limits<double>::infinity();

INSTANTIATE_TEST_SUITE_P(
    Tables, HostPathLength,
    ::testing::Values(
        PathLengthCase{"path", path(4), 1, 4, 1.6666666666666665},
        // The order of the sum decides the last bit.
        PathLengthCase{"star_hub_first", star(4, 0), 1, 4, 1.5000000000000002},
        PathLengthCase{"star_leaf_first", star(4, 2), 1, 4, 1.5000000000000002},
        PathLengthCase{"star_hub_last", star(4, 2), 4, 4, 1.5},
        PathLengthCase{"triangle", undirected(3, {{0, 1}, {1, 2}, {0, 2}}), 1, 3, 1.0},
        PathLengthCase{"cycle", cycle(5), 1, 5, 1.5},
        PathLengthCase{"larger_component", undirected(5, {{0, 1}, {2, 3}, {2, 4}}), 3, 3, 1.3333333333333333},
        PathLengthCase{"smaller_component", undirected(5, {{0, 1}, {2, 3}, {2, 4}}), 1, 2, 1.0},
        PathLengthCase{"with_isolated_node", undirected(4, {{0, 1}, {1, 2}}), 1, 3, kThird4},
        PathLengthCase{"isolated_start", undirected(4, {{0, 1}, {1, 2}}), 4, 1, -1.0},
        PathLengthCase{"isolated_start_halved", undirected(4, {{0, 1}, {1, 2}}), 4, 2, -0.5},
        PathLengthCase{"isolated_start_zero_divisor", undirected(4, {{0, 1}, {1, 2}}), 4, 0, -kInf},
        PathLengthCase{"zero_divisor", path(4), 1, 0, kInf},
        // Dead ends of a directed graph add nothing rather than -1.0 each.
        PathLengthCase{"directed_dead_ends", directed(4, {{0, 1}, {2, 0}, {2, 3}}), 3, 4, 0.5833333333333333},
        PathLengthCase{"empty_graph", empty_graph(0), 1, 1, -1.0},
        PathLengthCase{"node_out_of_range", path(4), 9, 4, -0.25},
        PathLengthCase{"node_zero", path(4), 0, 2, -0.5}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(HostPathLength, EmptyGraphWithZeroDivisorIsMinusInfinity) {
  const int node = 1, n = 0, size = 0;
  double result = 0.0;
  Rcharac_path_length(&node, &n, &size, nullptr, &result);
  EXPECT_TRUE(std::isinf(result) && result < 0);
}

}  // namespace
