#include <climits>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <type_traits>
#include <vector>

#include "call_arguments.h"
#include "calls.h"
#include "connectivity/connectivity.h"
#include "core/sparse_graph.h"
#include "hop_results.h"
#include "node_measures/node_measures.h"
#include "outcome_errors.h"

using tessaline::Outcome;
using tessaline::SparseGraph;

// R's integer vectors are the library's 32-bit node numbers as they stand.
static_assert(std::is_same<int, std::int32_t>::value, "R integers are 32-bit ints");

namespace {

enum class Measure { kReachable, kComponents, kPathLength, kDegree, kClustering, kEfficiency };

constexpr const char* kMeasureNames[] = {"reachable", "components", "path_length",
                                         "degree",    "clustering", "efficiency"};

Measure measure_argument(SEXP x) {
  return static_cast<Measure>(tessaline_r::choice_scalar(x, "measure", kMeasureNames, 6));
}

// Takes every loop u -> u out of the graph in place: the runs stay
// ascending, and each node's degree drops by exactly the one loop it had.
void drop_loops(SparseGraph& graph) {
  const int n = graph.size();
  std::uint64_t kept = 0;
  std::uint64_t begin = graph.offset[0];
  for (int u = 0; u < n; ++u) {
    const std::uint64_t end = graph.offset[static_cast<std::size_t>(u) + 1];
    for (std::uint64_t at = begin; at < end; ++at) {
      if (graph.target[at] != static_cast<std::uint32_t>(u)) graph.target[kept++] = graph.target[at];
    }
    begin = end;
    graph.offset[static_cast<std::size_t>(u) + 1] = kept;
  }
  graph.target.resize(kept);
}

}  // namespace

// The hop and node measures of a graph of n >= 1 nodes given as 0-based
// edges from[e] -> to[e] (also to[e] -> from[e] when symmetric), in O(n + m)
// memory: the edge list is checked by the library before anything else, and
// the compressed rows built from it inside the guarded work. Each measure
// returns what its matrix routine returns, to the bit:
//   reachable, components, path_length (node 1-based, or NA for the largest
//   component), degree and clustering (without loops unless loops is TRUE;
//   clustering gives NULL for a graph that is not symmetric, which only the
//   matrix form measures), and efficiency with every length 1.0 (NA below
//   two nodes).
SEXP tl_call_sparse_measure(SEXP measure, SEXP n, SEXP from, SEXP to, SEXP symmetric, SEXP node, SEXP loops,
                            SEXP threads) {
  const Measure which = measure_argument(measure);
  const tessaline_r::EdgeListArgument list = tessaline_r::edge_list_argument(n, from, to);
  const int nodes = list.nodes;
  const bool both_ways = tessaline_r::flag_scalar(symmetric, "symmetric");
  const int given = tessaline_r::node_scalar(node, "node", nodes, which != Measure::kReachable);
  const bool with_loops = tessaline_r::flag_scalar(loops, "loops");
  const int thread_count = tessaline_r::thread_scalar(threads);

  // Every result vector is allocated here, in the routine's frame, before
  // any C++ object exists; the work only writes into them.
  const bool per_node = which == Measure::kReachable || which == Measure::kComponents ||
                        which == Measure::kDegree || which == Measure::kClustering;
  const SEXPTYPE type = which == Measure::kReachable || which == Measure::kComponents ? INTSXP : REALSXP;
  SEXP values = PROTECT(per_node ? Rf_allocVector(type, nodes) : R_NilValue);
  int* ints = per_node && type == INTSXP ? INTEGER(values) : nullptr;
  double* reals = per_node && type == REALSXP ? REAL(values) : nullptr;
  double value = 0.0;
  bool undefined = false;
  tessaline::Components components;
  const Outcome outcome = tessaline::run_caught([&] {
    SparseGraph graph =
        tessaline::sparse_graph_from_edges(nodes, list.tails, list.heads, list.edges, nullptr, both_ways);
    switch (which) {
      case Measure::kReachable:
        value = tessaline::reachable_set(graph, given - 1, ints);
        return;
      case Measure::kComponents:
        components = tessaline::label_components(graph);
        std::memcpy(ints, components.label.data(), sizeof(int) * static_cast<std::size_t>(nodes));
        components.label = std::vector<int>();
        return;
      case Measure::kPathLength: {
        // The matrix routine's rule: from the given node over the size of
        // its reach, or from the seed of the largest component over its size.
        int source = 0;
        int divisor = 0;
        if (given == NA_INTEGER) {
          const tessaline::Components parts = tessaline::label_components(graph);
          source = parts.largest_label - 1;
          divisor = parts.largest_size;
        } else {
          source = given - 1;
          std::vector<int> visited(static_cast<std::size_t>(nodes));
          tessaline::reachable_set(graph, source, visited.data());
          for (const int flag : visited) divisor += flag == 1;
        }
        undefined = divisor <= 1;
        if (!undefined) value = tessaline::characteristic_path_length(graph, source, divisor, thread_count);
        return;
      }
      case Measure::kDegree:
        if (!with_loops) drop_loops(graph);
        tessaline::degrees(graph, reals);
        return;
      case Measure::kClustering:
        if (!tessaline::is_symmetric(graph)) {
          undefined = true;
          return;
        }
        if (!with_loops) drop_loops(graph);
        tessaline::clustering_coefficients(graph, reals, thread_count);
        return;
      case Measure::kEfficiency:
        undefined = nodes < 2;
        value = tessaline::unit_length_efficiency(graph, thread_count);
        return;
    }
  });
  tessaline_r::raise_unless_done(outcome, nodes);

  SEXP result = R_NilValue;
  switch (which) {
    case Measure::kReachable:
      result = tessaline_r::reached_list(ints, nodes, value);
      break;
    case Measure::kComponents:
      result = tessaline_r::components_list(values, components);
      break;
    case Measure::kPathLength:
    case Measure::kEfficiency:
      result = Rf_ScalarReal(undefined ? NA_REAL : value);
      break;
    case Measure::kDegree:
      result = values;
      break;
    case Measure::kClustering: {
      if (undefined) break;
      // A defined coefficient lies in [0, 1], so -1.0 is only ever the mark.
      for (int i = 0; i < nodes; ++i) {
        if (reals[i] == -1.0) reals[i] = NA_REAL;
      }
      result = values;
      break;
    }
  }
  UNPROTECT(1);
  return result;
}
