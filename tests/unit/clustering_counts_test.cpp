// clustering_coefficients counts linked pairs one of several ways, chosen
// by the matrix: triangles through marks (symmetric and sparse), triangles
// with the row bits at hand (symmetric and denser), and node by node over the
// row bits (asymmetric, or too dense to list). Each graph here is built to
// take one of them, with self-loops and values other than 0 and 1, and every
// way must give the reference's bits at every thread count, every call
// shared out over its threads.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "harness/bits.h"
#include "harness/random_inputs.h"
#include "harness/typed_api.h"
#include "node_measures/node_measures.h"
#include "reference/reference.h"

namespace {

struct Shape {
  std::string name;
  int n;
  double density;
  double loops;                   // share of nodes with entry (i, i) = 1
  bool symmetric;                 // in the edges; non-edge values need not be mirrored
  double other_values;            // share of non-edges holding 2, -1 or 7 instead of 0
  bool hide_from_sample = false;  // no edge at the nodes whose columns the density is sampled from
};

void PrintTo(const Shape& s, std::ostream* os) { *os << s.name; }

std::vector<int> graph_of(const Shape& s, inputs::Engine& rng) {
  const int n = s.n;
  std::vector<int> adjacency(inputs::square(n), 0);
  for (int j = 0; j < n; ++j) {
    for (int i = 0; i < j; ++i) {
      if (inputs::chance(rng, s.density)) {
        adjacency[inputs::at(i, j, n)] = 1;
        if (s.symmetric || inputs::chance(rng, 0.9)) adjacency[inputs::at(j, i, n)] = 1;
      } else if (inputs::chance(rng, s.other_values)) {
        adjacency[inputs::at(i, j, n)] = inputs::pick(rng, std::vector<int>{2, -1, 7});
      }
    }
    if (inputs::chance(rng, s.loops)) adjacency[inputs::at(j, j, n)] = 1;
  }
  if (s.hide_from_sample)
    for (int j = 0; j < n; j += n / 64)
      for (int i = 0; i < n; ++i) adjacency[inputs::at(i, j, n)] = adjacency[inputs::at(j, i, n)] = 0;
  return adjacency;
}

class ClusteringCounts : public ::testing::TestWithParam<Shape> {};

TEST_P(ClusteringCounts, EveryWayGivesTheReferenceBits) {
  const Shape& s = GetParam();
  inputs::Engine rng(20261221 + static_cast<unsigned>(s.n));
  for (int round = 0; round < 3; ++round) {
    const std::vector<int> adjacency = graph_of(s, rng);
    int n = s.n;
    std::vector<double> want(static_cast<std::size_t>(n));
    reference::Rcpfun(&n, adjacency.data(), want.data());
    for (int threads : harness::kThreadCounts) {
      std::vector<double> got(static_cast<std::size_t>(n), 99.0);
      tessaline::clustering_coefficients(tessaline::AdjacencyView(adjacency.data(), n), got.data(), threads,
                                         tessaline::ThreadUse::kAlways);
      for (int i = 0; i < n; ++i)
        ASSERT_TRUE(harness::same_value(got[i], want[i]))
            << "round " << round << ", " << threads << " threads, node " << i << ": got "
            << harness::show(got[i]) << ", want " << harness::show(want[i]);
    }
  }
}

// 300 nodes take the vector pass over the columns, 5 words per row; 40 the
// plain one. A mean degree below 5 per word is counted through marks alone,
// up to 7.5 with the row bits, and above that not listed at all. The density
// is sampled from every n/64-th column: a matrix dense only elsewhere is
// listed until its lists pass n*n/16 arcs.
INSTANTIATE_TEST_SUITE_P(Shapes, ClusteringCounts,
                         ::testing::Values(Shape{"sparse_marks", 300, 0.01, 0.0, true, 0.0},
                                           Shape{"sparse_marks_loops", 300, 0.012, 0.3, true, 0.1},
                                           Shape{"denser_with_rows", 300, 0.022, 0.0, true, 0.0},
                                           Shape{"denser_with_rows_loops", 300, 0.022, 0.5, true, 0.2},
                                           Shape{"too_dense_to_list", 300, 0.3, 0.2, true, 0.0},
                                           Shape{"asymmetric_sparse", 300, 0.02, 0.2, false, 0.1},
                                           Shape{"asymmetric_dense", 300, 0.3, 0.2, false, 0.0},
                                           Shape{"dense_where_not_sampled", 300, 0.3, 0.2, true, 0.0, true},
                                           Shape{"small_symmetric", 40, 0.03, 0.0, true, 0.2},
                                           Shape{"small_asymmetric", 40, 0.2, 0.3, false, 0.2}),
                         [](const ::testing::TestParamInfo<Shape>& info) { return info.param.name; });

}  // namespace
