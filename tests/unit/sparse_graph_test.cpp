// The compressed rows: what the checks refuse, what the builders make of an
// edge list (sorted runs, repeats kept once with their least length, both
// directions of an undirected list) and the symmetry tests.
#include "core/sparse_graph.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <vector>

namespace {

using tessaline::SparseGraph;
using tessaline::SparseGraphFault;

TEST(SparseGraph, CheckOfCompressedRowsNamesTheFirstFault) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const double inf = std::numeric_limits<double>::infinity();
  struct Case {
    const char* name;
    long long n;
    std::vector<std::uint64_t> offset;
    std::vector<std::uint32_t> target;
    std::vector<double> length;  // empty: no lengths
    SparseGraphFault want;
  };
  const Case cases[] = {
      {"valid", 3, {0, 2, 3, 3}, {1, 2, 0}, {}, SparseGraphFault::kValid},
      {"valid_with_loop_and_lengths", 2, {0, 2, 2}, {0, 1}, {0.5, 2.0}, SparseGraphFault::kValid},
      {"no_nodes", 0, {0}, {}, {}, SparseGraphFault::kValid},
      {"negative_n", -1, {0}, {}, {}, SparseGraphFault::kNodeCount},
      {"n_too_large", 2147483647LL, {0}, {}, {}, SparseGraphFault::kNodeCount},
      {"first_offset", 2, {1, 1, 1}, {0}, {}, SparseGraphFault::kFirstOffset},
      {"offsets_decrease", 2, {0, 2, 1}, {0, 1}, {}, SparseGraphFault::kOffsetOrder},
      {"last_offset_short", 2, {0, 1, 1}, {0, 1}, {}, SparseGraphFault::kArcCount},
      {"target_is_n", 2, {0, 1, 1}, {2}, {}, SparseGraphFault::kTargetRange},
      {"target_huge", 2, {0, 1, 1}, {0xffffffffu}, {}, SparseGraphFault::kTargetRange},
      {"run_unsorted", 3, {0, 2, 2, 2}, {2, 1}, {}, SparseGraphFault::kTargetOrder},
      {"run_repeats", 3, {0, 2, 2, 2}, {1, 1}, {}, SparseGraphFault::kTargetOrder},
      {"order_across_runs_is_free", 3, {0, 1, 2, 2}, {2, 0}, {}, SparseGraphFault::kValid},
      {"zero_length", 2, {0, 1, 1}, {1}, {0.0}, SparseGraphFault::kLength},
      {"negative_length", 2, {0, 1, 1}, {1}, {-1.0}, SparseGraphFault::kLength},
      {"nan_length", 2, {0, 1, 1}, {1}, {nan}, SparseGraphFault::kLength},
      {"infinite_length", 2, {0, 1, 1}, {1}, {inf}, SparseGraphFault::kLength},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const double* length = c.length.empty() ? nullptr : c.length.data();
    EXPECT_EQ(tessaline::check_sparse_graph(c.n, c.offset.data(), c.target.data(), c.target.size(), length),
              c.want)
        << tessaline::describe(c.want);
  }
}

TEST(SparseGraph, CheckOfEdgeLists) {
  const std::vector<std::int32_t> from = {0, 1, 2};
  const std::vector<std::int32_t> to = {1, 2, 0};
  const std::vector<double> good = {1.0, 2.0, 3.0};
  const std::vector<double> bad = {1.0, 0.0, 3.0};
  EXPECT_EQ(tessaline::check_edge_list(3, from.data(), to.data(), 3, good.data()), SparseGraphFault::kValid);
  EXPECT_EQ(tessaline::check_edge_list(3, from.data(), to.data(), 3, bad.data()), SparseGraphFault::kLength);
  EXPECT_EQ(tessaline::check_edge_list(2, from.data(), to.data(), 3, nullptr),
            SparseGraphFault::kTargetRange);
  const std::vector<std::int32_t> negative = {0, -1};
  EXPECT_EQ(tessaline::check_edge_list(3, negative.data(), to.data(), 2, nullptr),
            SparseGraphFault::kTargetRange);
  EXPECT_EQ(tessaline::check_edge_list(-3, from.data(), to.data(), 0, nullptr), SparseGraphFault::kNodeCount);
}

TEST(SparseGraph, EdgeListsBuildSortedRunsOnceEach) {
  // Out of order, a repeat with two lengths, a loop given twice.
  const std::vector<std::int32_t> from = {2, 0, 2, 1, 3, 2, 3};
  const std::vector<std::int32_t> to = {0, 3, 1, 1, 3, 0, 3};
  const std::vector<double> length = {5.0, 1.0, 2.0, 4.0, 7.0, 3.0, 6.0};
  const SparseGraph directed =
      tessaline::sparse_graph_from_edges(4, from.data(), to.data(), 7, length.data(), false);
  EXPECT_EQ(directed.offset, (std::vector<std::uint64_t>{0, 1, 2, 4, 5}));
  EXPECT_EQ(directed.target, (std::vector<std::uint32_t>{3, 1, 0, 1, 3}));
  EXPECT_EQ(directed.length, (std::vector<double>{1.0, 4.0, 3.0, 2.0, 6.0}));
  EXPECT_FALSE(tessaline::is_symmetric(directed));

  const SparseGraph undirected =
      tessaline::sparse_graph_from_edges(4, from.data(), to.data(), 7, nullptr, true);
  EXPECT_EQ(undirected.offset, (std::vector<std::uint64_t>{0, 2, 4, 6, 8}));
  EXPECT_EQ(undirected.target, (std::vector<std::uint32_t>{2, 3, 1, 2, 0, 1, 0, 3}));
  EXPECT_TRUE(undirected.length.empty());
  EXPECT_TRUE(tessaline::is_symmetric(undirected));
  EXPECT_EQ(tessaline::check_sparse_graph(4, undirected.offset.data(), undirected.target.data(),
                                          undirected.arcs(), nullptr),
            SparseGraphFault::kValid);

  const SparseGraph copy = tessaline::sparse_graph_from_rows(
      4, directed.offset.data(), directed.target.data(), directed.arcs(), directed.length.data());
  EXPECT_EQ(copy.offset, directed.offset);
  EXPECT_EQ(copy.target, directed.target);
  EXPECT_EQ(copy.length, directed.length);

  const SparseGraph none = tessaline::sparse_graph_from_edges(0, nullptr, nullptr, 0, nullptr, true);
  EXPECT_EQ(none.size(), 0);
  EXPECT_EQ(none.arcs(), 0u);
}

// A graph is symmetric when every arc has its reverse; the test must see a
// missing reverse anywhere, a reverse that only one of two arcs has, and
// loops, which are their own reverse.
// is_symmetric, and the fault find_asymmetry names: each way a reverse can be
// missing (the run of the target done, or past the source; an earlier
// node's row without the arc back; a run left over at the end) and
// lengths that differ, a NaN differing from itself.
TEST(SparseGraph, Symmetry) {
  using tessaline::ArcAsymmetry;
  const double nan = std::numeric_limits<double>::quiet_NaN();
  struct Case {
    const char* name;
    std::vector<std::uint64_t> offset;
    std::vector<std::uint32_t> target;
    std::vector<double> length;
    bool symmetric;
    ArcAsymmetry want;
  };
  const ArcAsymmetry none;
  const auto missing = [](int from, int to) { return ArcAsymmetry{ArcAsymmetry::kMissingReverse, from, to}; };
  const auto different = [](int from, int to) {
    return ArcAsymmetry{ArcAsymmetry::kDifferentLength, from, to};
  };
  const Case cases[] = {
      {"edgeless", {0, 0, 0}, {}, {}, true, none},
      {"loop_only", {0, 1, 1}, {0}, {}, true, none},
      {"pair", {0, 1, 2}, {1, 0}, {}, true, none},
      {"one_way", {0, 1, 1}, {1}, {}, false, missing(0, 1)},
      {"reverse_of_other_arc", {0, 2, 3, 3}, {1, 2, 0}, {}, false, missing(0, 2)},
      {"earlier_row_lacks_it", {0, 0, 1, 3}, {2, 0, 1}, {}, false, missing(2, 0)},
      {"last_node_extra", {0, 1, 2, 3}, {1, 0, 0}, {}, false, missing(2, 0)},
      {"triangle", {0, 2, 4, 6}, {1, 2, 0, 2, 0, 1}, {}, true, none},
      {"triangle_lengths", {0, 2, 4, 6}, {1, 2, 0, 2, 0, 1}, {1, 2, 1, 3, 2, 3}, true, none},
      {"lengths_differ", {0, 2, 4, 6}, {1, 2, 0, 2, 0, 1}, {1, 2, 1, 3, 2, 4}, true, different(1, 2)},
      {"nan_lengths", {0, 1, 2}, {1, 0}, {nan, nan}, true, different(0, 1)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SparseGraph g;
    g.offset = c.offset;
    g.target = c.target;
    g.length = c.length;
    EXPECT_EQ(tessaline::is_symmetric(g), c.symmetric);
    const ArcAsymmetry got = tessaline::find_asymmetry(g);
    EXPECT_EQ(got.kind, c.want.kind);
    EXPECT_EQ(got.from, c.want.from);
    EXPECT_EQ(got.to, c.want.to);
  }
}

}  // namespace

// Loops found in any row, first, middle or last of its run, and taken out
// with their lengths while every other arc keeps its place.
TEST(SparseGraph, LoopsTakenOut) {
  struct Case {
    const char* name;
    std::vector<std::uint64_t> offset;
    std::vector<std::uint32_t> target;
    std::vector<double> length;
    bool loops;
    std::vector<std::uint64_t> kept_offset;
    std::vector<std::uint32_t> kept_target;
    std::vector<double> kept_length;
  };
  const Case cases[] = {
      {"edgeless", {0, 0, 0}, {}, {}, false, {0, 0, 0}, {}, {}},
      {"no_loop", {0, 1, 2}, {1, 0}, {}, false, {0, 1, 2}, {1, 0}, {}},
      {"loop_first_last_middle",
       {0, 2, 5, 7},
       {0, 2, 0, 1, 2, 0, 2},
       {1, 2, 3, 4, 5, 6, 7},
       true,
       {0, 1, 3, 4},
       {2, 0, 2, 0},
       {2, 3, 5, 6}},
      {"only_loops", {0, 1, 2}, {0, 1}, {}, true, {0, 0, 0}, {}, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SparseGraph graph;
    graph.offset = c.offset;
    graph.target = c.target;
    graph.length = c.length;
    EXPECT_EQ(tessaline::has_loops(graph), c.loops);
    const SparseGraph kept = tessaline::without_loops(graph);
    EXPECT_EQ(kept.offset, c.kept_offset);
    EXPECT_EQ(kept.target, c.kept_target);
    EXPECT_EQ(kept.length, c.kept_length);
    EXPECT_FALSE(tessaline::has_loops(kept));
  }
}
