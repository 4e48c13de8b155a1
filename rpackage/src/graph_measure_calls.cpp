#include <climits>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <optional>
#include <type_traits>
#include <vector>

#include "call_arguments.h"
#include "calls.h"
#include "connectivity/connectivity.h"
#include "core/sparse_graph.h"
#include "graph_handle.h"
#include "hop_results.h"
#include "node_measures/node_measures.h"
#include "outcome_errors.h"
#include "small_world/small_world.h"

using tessaline::Outcome;
using tessaline::SparseGraph;

// R's integer vectors are the library's 32-bit node numbers as they stand.
static_assert(std::is_same<int, std::int32_t>::value, "R integers are 32-bit ints");

namespace {

enum class Measure {
  kReachable,
  kComponents,
  kPathLength,
  kDegree,
  kClustering,
  kEfficiency,
  kDirectedClustering
};

constexpr const char* kMeasureNames[] = {"reachable",  "components", "path_length",        "degree",
                                         "clustering", "efficiency", "directed_clustering"};

Measure measure_argument(SEXP x) {
  return static_cast<Measure>(tessaline_r::choice_scalar(x, "measure", kMeasureNames, 7));
}

// The hop and node measures of a graph of n >= 1 nodes, each giving the
// bits of the .C entry point of the same matrix:
//   reachable, components, path_length (node 1-based, or NA for the largest
//   component), degree and clustering (without loops unless loops is TRUE;
//   clustering of compressed rows gives NULL for a graph that is not
//   symmetric, whose coefficients directed_clustering counts over row bits
//   made for the call, n*n/8 bytes, which the R layer allows first; a graph
//   held as row bits is counted whatever it is), and efficiency with every
//   length 1.0 (NA below two nodes).
// The handle was built before (tl_call_graph_build, tl_call_graph_of_matrix),
// so no C++ object is made here that would outlive the guard.
SEXP measure_graph(Measure which, const tessaline_r::GraphHandle& handle, SEXP node, SEXP loops,
                   SEXP threads) {
  const int nodes = handle.size();
  const int given = tessaline_r::node_scalar(node, "node", nodes, which != Measure::kReachable);
  const bool with_loops = tessaline_r::flag_scalar(loops, "loops");
  const int thread_count = tessaline_r::thread_scalar(threads);

  // Every result vector is allocated here, in the routine's frame, before
  // any C++ object exists; the work only writes into them.
  const bool per_node = which == Measure::kReachable || which == Measure::kComponents ||
                        which == Measure::kDegree || which == Measure::kClustering ||
                        which == Measure::kDirectedClustering;
  const SEXPTYPE type = which == Measure::kReachable || which == Measure::kComponents ? INTSXP : REALSXP;
  SEXP values = PROTECT(per_node ? Rf_allocVector(type, nodes) : R_NilValue);
  int* ints = per_node && type == INTSXP ? INTEGER(values) : nullptr;
  double* reals = per_node && type == REALSXP ? REAL(values) : nullptr;
  double value = 0.0;
  bool undefined = false;
  tessaline::Components components;
  const Outcome outcome = tessaline::run_caught([&] {
    // Each measure of the row bits gives the bits of the same measure of the
    // compressed rows (connectivity.h, node_measures.h), so the form the
    // handle holds changes no result.
    const tessaline::RowBits* bits = handle.bits.get();
    const SparseGraph& graph = handle.rows;
    switch (which) {
      case Measure::kReachable:
        value = bits != nullptr ? tessaline::reachable_set(*bits, given - 1, ints)
                                : tessaline::reachable_set(graph, given - 1, ints);
        return;
      case Measure::kComponents:
        components =
            bits != nullptr ? tessaline::label_components(*bits) : tessaline::label_components(graph);
        std::memcpy(ints, components.label.data(), sizeof(int) * static_cast<std::size_t>(nodes));
        components.label = std::vector<int>();
        return;
      case Measure::kPathLength: {
        // The whole graph's: from the seed of the largest component over its
        // size; or from the given node over the size of its reach.
        if (given == NA_INTEGER) {
          const std::optional<double> whole =
              bits != nullptr ? tessaline::largest_component_path_length(
                                    *bits, tessaline::label_components(*bits), thread_count)
                              : tessaline::largest_component_path_length(
                                    graph, tessaline::label_components(graph), thread_count);
          undefined = !whole;
          if (whole) value = *whole;
          return;
        }
        const int source = given - 1;
        int divisor = 0;
        std::vector<int> visited(static_cast<std::size_t>(nodes));
        if (bits != nullptr) {
          tessaline::reachable_set(*bits, source, visited.data());
        } else {
          tessaline::reachable_set(graph, source, visited.data());
        }
        for (const int flag : visited) divisor += flag == 1;
        undefined = divisor <= 1;
        if (undefined) return;
        value = bits != nullptr ? tessaline::characteristic_path_length(*bits, source, divisor, thread_count)
                                : tessaline::characteristic_path_length(graph, source, divisor, thread_count);
        return;
      }
      case Measure::kDegree:
        if (bits != nullptr) {
          tessaline::degrees(with_loops ? *bits : handle.bits_without_loops(), reals);
        } else {
          tessaline::degrees(with_loops ? graph : handle.without_loops(), reals);
        }
        return;
      case Measure::kClustering:
        // The row bits count any graph; the rows only a symmetric one.
        if (bits != nullptr) {
          tessaline::clustering_coefficients(with_loops ? *bits : handle.bits_without_loops(), reals,
                                             thread_count);
          return;
        }
        if (!handle.symmetric) {
          undefined = true;
          return;
        }
        tessaline::clustering_coefficients(with_loops ? graph : handle.without_loops(), reals, thread_count);
        return;
      case Measure::kDirectedClustering:
        if (bits != nullptr) {
          tessaline::clustering_coefficients(with_loops ? *bits : handle.bits_without_loops(), reals,
                                             thread_count);
        } else {
          tessaline::clustering_coefficients(
              tessaline::row_bits_of(with_loops ? graph : handle.without_loops()), reals, thread_count);
        }
        return;
      case Measure::kEfficiency:
        undefined = nodes < 2;
        value = bits != nullptr ? tessaline::unit_length_efficiency(*bits, thread_count)
                                : tessaline::unit_length_efficiency(graph, thread_count);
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
    case Measure::kClustering:
    case Measure::kDirectedClustering: {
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

}  // namespace

// The measures of a graph's native handle: a tl_graph's, built once, or
// that of a dense matrix made for one call.
SEXP tl_call_graph_measure(SEXP graph, SEXP measure, SEXP node, SEXP loops, SEXP threads) {
  const Measure which = measure_argument(measure);
  const tessaline_r::GraphHandle& handle = tessaline_r::graph_handle(graph, "graph");
  return measure_graph(which, handle, node, loops, threads);
}
