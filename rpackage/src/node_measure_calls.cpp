#include <cstddef>

#include "adjacency_input.h"
#include "call_arguments.h"
#include "calls.h"
#include "node_measures/node_measures.h"
#include "outcome_errors.h"

using tessaline::Outcome;
using tessaline_r::AdjacencyArgument;
using tessaline_r::AdjacencyInts;

// Entries equal to 1 in every row. Without loops a diagonal 1 is taken off
// again: the count is whole, so the subtraction is exact.
SEXP tl_call_degree(SEXP adj, SEXP loops) {
  const AdjacencyArgument argument = tessaline_r::adjacency_argument(adj);
  const int n = argument.n;
  const bool with_loops = tessaline_r::flag_scalar(loops, "loops");
  SEXP result = PROTECT(Rf_allocVector(REALSXP, n));
  double* degree = REAL(result);
  const Outcome outcome = tessaline::run_caught([&] {
    const AdjacencyInts adjacency(argument, false);
    const tessaline::AdjacencyView view = adjacency.view();
    tessaline::degrees(view, degree);
    if (!with_loops) {
      for (int i = 0; i < n; ++i) degree[i] -= tessaline::is_edge(view, i, i) ? 1.0 : 0.0;
    }
  });
  tessaline_r::raise_unless_done(outcome, n);
  UNPROTECT(1);
  return result;
}

// Clustering coefficients, NA below two neighbours. Without loops the
// library reads a copy whose diagonal is 0, made only if it holds a 1.
SEXP tl_call_clustering(SEXP adj, SEXP loops, SEXP threads) {
  const AdjacencyArgument argument = tessaline_r::adjacency_argument(adj);
  const int n = argument.n;
  const bool with_loops = tessaline_r::flag_scalar(loops, "loops");
  const int thread_count = tessaline_r::thread_scalar(threads);
  SEXP result = PROTECT(Rf_allocVector(REALSXP, n));
  double* clustering = REAL(result);
  const Outcome outcome = tessaline::run_caught([&] {
    const AdjacencyInts adjacency(argument, !with_loops);
    tessaline::clustering_coefficients(adjacency.view(), clustering, thread_count);
  });
  tessaline_r::raise_unless_done(outcome, n);
  // A defined coefficient lies in [0, 1], so -1.0 is only ever the mark.
  for (int i = 0; i < n; ++i) {
    if (clustering[i] == -1.0) clustering[i] = NA_REAL;
  }
  UNPROTECT(1);
  return result;
}
