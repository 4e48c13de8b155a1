#include <string>
#include <vector>

#include "interface/tessaline.h"
#include "unit/case_table.h"
#include "unit/graphs.h"

namespace {

// The worked examples of tests/cases/node_measures.tsv; n of 0 or less
// writes nothing, which the guarded empty results check.
class NodeMeasures : public ::testing::TestWithParam<CaseRow> {};

TEST_P(NodeMeasures, DegreeAndClustering) {
  const CaseRow& c = GetParam();
  const Graph graph = c.graph();
  const int n = graph.n;
  const int* adjacency = graph.adjacency.data();
  const std::vector<double> degree = c.numbers("degree"), clustering = c.numbers("clustering");
  EXPECT_TRUE(
      same_bits(guarded_result(degree.size(), [&](double* out) { Rkfun(&n, adjacency, out); }), degree));
  EXPECT_TRUE(same_bits(guarded_result(clustering.size(), [&](double* out) { Rcpfun(&n, adjacency, out); }),
                        clustering));
}

INSTANTIATE_TEST_SUITE_P(Tables, NodeMeasures, ::testing::ValuesIn(read_cases("node_measures")), CaseName());

}  // namespace
