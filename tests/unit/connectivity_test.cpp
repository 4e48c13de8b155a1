/*
 * Checks the connectivity exports against worked examples, comparing results bit for bit. Each
 * parameterized suite loads the table rows for one export, rebuilds the graph from the row, and
 * passes the call to guarded_result with the expected output length. The index rule ij is checked
 * directly, as the matrices depend on it.
 */
#include <vector>

#include "interface/tessaline.h"
#include "unit/case_table.h"
#include "unit/graphs.h"

namespace {

TEST(Ij, ColumnMajorPosition) {
  // Row 2 of column 3, with 4 entries per column: 2 + 3 * 4 = 14. Swapping row and column would
  // give 11.
  EXPECT_EQ(ij(2, 3, 4), 14);
  EXPECT_EQ(ij(0, 0, 7), 0);
  EXPECT_EQ(ij(6, 6, 7), 48);
}

// The worked examples of tests/cases/connectivity.tsv, one suite per export.

class HostReachable : public ::testing::TestWithParam<CaseRow> {};

// Rreachable_component, and for n of 0 or more the search behind it, from
// the 0-based source node - 1: the same flags and mean, whatever the caller
// left in visited, and nothing written past its n slots.
TEST_P(HostReachable, FlagsThenMean) {
  const CaseRow& c = GetParam();
  const Graph graph = c.graph();
  const int node = c.integer("arguments");
  const std::vector<double> want = c.numbers("result");
  auto got = guarded_result(
      want.size(), [&](double* out) { Rreachable_component(&node, &graph.n, graph.adjacency.data(), out); });
  EXPECT_TRUE(same_bits(got, want));
  // The direct call needs a buffer of n flags plus a sentinel, which a negative n cannot size.
  // With n = 0 the sentinel is the sole slot.
  if (graph.n < 0) return;

  std::vector<int> visited(static_cast<std::size_t>(graph.n) + 1, 7);
  visited.back() = 42;
  double mean = 123.0;
  reachable_component(node - 1, graph.n, graph.adjacency.data(), visited.data(), &mean);
  EXPECT_EQ(visited.back(), 42);
  // Dropping the sentinel leaves n flags, to match the expected values without their last element,
  // the mean.
  visited.pop_back();
  EXPECT_EQ(std::vector<double>(visited.begin(), visited.end()),
            std::vector<double>(want.begin(), want.end() - 1));
  EXPECT_TRUE(same_bits(mean, want.back()));
}

INSTANTIATE_TEST_SUITE_P(Tables, HostReachable,
                         ::testing::ValuesIn(read_cases("connectivity", "Rreachable_component")), CaseName());

class HostComponents : public ::testing::TestWithParam<CaseRow> {};

TEST_P(HostComponents, LabelsLargestSizeCount) {
  const CaseRow& c = GetParam();
  const Graph graph = c.graph();
  const std::vector<double> want = c.numbers("result");
  auto got = guarded_result(want.size(), [&](double* out) {
    // A leftover -1.0 in every slot must change nothing.
    for (std::size_t k = 0; k < want.size(); ++k) out[k] = -1.0;
    // The output is n labels followed by the summary values, so the expected row also sets the
    // buffer length.
    Rconnex_components(&graph.n, graph.adjacency.data(), out);
  });
  EXPECT_TRUE(same_bits(got, want));
}

INSTANTIATE_TEST_SUITE_P(Tables, HostComponents,
                         ::testing::ValuesIn(read_cases("connectivity", "Rconnex_components")), CaseName());

class HostPathLength : public ::testing::TestWithParam<CaseRow> {};

TEST_P(HostPathLength, SumOfMeansOverDivisor) {
  const CaseRow& c = GetParam();
  const Graph graph = c.graph();
  const std::vector<int> arguments = c.integers("arguments");
  // Stops the test before arguments[0] and arguments[1] are read from a shorter list.
  ASSERT_EQ(arguments.size(), 2u) << "node and size";
  auto got = guarded_result(1, [&](double* out) {
    Rcharac_path_length(&arguments[0], &graph.n, &arguments[1], graph.adjacency.data(), out);
  });
  EXPECT_TRUE(same_bits(got, c.numbers("result")));
}

INSTANTIATE_TEST_SUITE_P(Tables, HostPathLength,
                         ::testing::ValuesIn(read_cases("connectivity", "Rcharac_path_length")), CaseName());

}  // namespace
