#include <climits>
#include <cstddef>
#include <cstdint>
#include <cstring>

#include "call_arguments.h"
#include "calls.h"
#include "core/sparse_graph.h"
#include "node_measures/node_measures.h"
#include "asymmetry_fault.h"
#include "outcome_errors.h"
#include "weighted_paths/weighted_paths.h"

using tessaline::Outcome;
using tessaline::SparseGraph;

namespace {

enum class Measure { kMeanPathLength, kEfficiency, kLocalEfficiency, kClustering };

constexpr const char* kMeasureNames[] = {"mean_path_length", "efficiency", "local_efficiency", "clustering"};

Measure measure_argument(SEXP x) {
  return static_cast<Measure>(tessaline_r::choice_scalar(x, "measure", kMeasureNames, 4));
}

// A value of -1.0 marks a node whose measure is undefined (a mean over no
// reached node, a coefficient below two neighbours); every defined value is
// at least 0, as the R layer refuses negative lengths and strengths.
void mark_undefined(double* values, int n) {
  for (int i = 0; i < n; ++i)
    if (values[i] == -1.0) values[i] = NA_REAL;
}

}  // namespace

// The weighted measures of a graph of n >= 1 nodes given as 0-based edges
// from[e] -> to[e] (also to[e] -> from[e] when symmetric) with lengths[e] (or
// strengths, for the clustering) beside each, or NULL for length 1 on every
// edge (the clustering needs strengths), in O(n + m) memory but for a
// distance matrix asked for. An arc given twice keeps the least of its
// values. As the matrix routines, the searches have no cut-off, and each
// measure gives the bits of its matrix routine on the same graph:
//   mean_path_length: the mean of every node, NA where it reaches none;
//   efficiency: list(distance matrix, means, efficiency) when distances is
//     TRUE, else list(NULL, NULL, efficiency); NA below two nodes;
//   local_efficiency: list(values, mean), by hops without lengths;
//   clustering: Onnela's coefficient, NA below two neighbours.
// The last two need an undirected graph with the same value both ways along
// every edge; for any other they return the integer vector (kind, i, j),
// i and j 1-based, of find_asymmetry's first fault: kind 1 for the edge
// i -> j without j -> i, 2 for values that differ between the two.
SEXP tl_call_sparse_weighted(SEXP measure, SEXP n, SEXP from, SEXP to, SEXP lengths, SEXP symmetric,
                             SEXP threads, SEXP distances) {
  const Measure which = measure_argument(measure);
  const tessaline_r::EdgeListArgument list = tessaline_r::edge_list_argument(n, from, to);
  const int nodes = list.nodes;
  if (!Rf_isNull(lengths) && (TYPEOF(lengths) != REALSXP || XLENGTH(lengths) != XLENGTH(from))) {
    Rf_error("'lengths' must be NULL or a double vector of the length of 'from'");
  }
  if (Rf_isNull(lengths) && which == Measure::kClustering) Rf_error("'lengths' must hold the strengths");
  const bool both_ways = tessaline_r::flag_scalar(symmetric, "symmetric");
  const int thread_count = tessaline_r::thread_scalar(threads);
  const bool with_distances = tessaline_r::flag_scalar(distances, "distances");
  // The values are not checked: any double is safe to search over or sum.
  const double* values = Rf_isNull(lengths) ? nullptr : REAL(lengths);

  // Every result is allocated here, before any C++ object exists; the work
  // only writes into them.
  const bool matrix = which == Measure::kEfficiency && with_distances;
  const bool per_node = which != Measure::kEfficiency || with_distances;
  SEXP distance_matrix = PROTECT(matrix ? Rf_allocMatrix(REALSXP, nodes, nodes) : R_NilValue);
  SEXP per_node_values = PROTECT(per_node ? Rf_allocVector(REALSXP, nodes) : R_NilValue);
  double* out = per_node ? REAL(per_node_values) : nullptr;
  double value = 0.0;
  tessaline::ArcAsymmetry asymmetry;
  const Outcome outcome = tessaline::run_caught([&] {
    SparseGraph graph =
        tessaline::sparse_graph_from_edges(nodes, list.tails, list.heads, list.edges, values, both_ways);
    if (values == nullptr && which != Measure::kLocalEfficiency) graph.length.assign(graph.arcs(), 1.0);
    const auto use = tessaline::ThreadUse::kWhenWorthIt;
    switch (which) {
      case Measure::kMeanPathLength:
        tessaline::mean_path_lengths(graph, out, thread_count, use, tessaline::NO_CUT_OFF);
        return;
      case Measure::kEfficiency: {
        const tessaline::DistanceView view(matrix ? REAL(distance_matrix) : nullptr, nodes);
        value = tessaline::efficiency(graph, out, matrix ? &view : nullptr, thread_count, use,
                                      tessaline::NO_CUT_OFF);
        return;
      }
      case Measure::kLocalEfficiency:
      case Measure::kClustering:
        asymmetry = tessaline::find_asymmetry(graph);
        if (asymmetry.kind != tessaline::ArcAsymmetry::kNone) return;
        if (which == Measure::kClustering) {
          tessaline::weighted_clustering(graph, out, thread_count, use);
        } else {
          value = tessaline::local_efficiency(graph, out, thread_count, use, tessaline::NO_CUT_OFF);
        }
        return;
    }
  });
  tessaline_r::raise_unless_done(outcome, nodes);

  if (asymmetry.kind != tessaline::ArcAsymmetry::kNone) {
    SEXP fault_at = tessaline_r::asymmetry_fault(asymmetry);
    UNPROTECT(2);
    return fault_at;
  }
  SEXP result = per_node_values;
  int protected_results = 0;
  switch (which) {
    case Measure::kMeanPathLength:
    case Measure::kClustering:
      mark_undefined(out, nodes);
      break;
    case Measure::kEfficiency:
      if (per_node) mark_undefined(out, nodes);
      result = PROTECT(Rf_allocVector(VECSXP, 3));
      ++protected_results;
      SET_VECTOR_ELT(result, 0, distance_matrix);
      SET_VECTOR_ELT(result, 1, per_node_values);
      SET_VECTOR_ELT(result, 2, Rf_ScalarReal(nodes < 2 ? NA_REAL : value));
      break;
    case Measure::kLocalEfficiency:
      result = PROTECT(Rf_allocVector(VECSXP, 2));
      ++protected_results;
      SET_VECTOR_ELT(result, 0, per_node_values);
      SET_VECTOR_ELT(result, 1, Rf_ScalarReal(value));
      break;
  }
  UNPROTECT(2 + protected_results);
  return result;
}
