#include "adjacency_input.h"
#include "call_arguments.h"
#include "calls.h"
#include "node_measures/node_measures.h"
#include "outcome_errors.h"
#include "weighted_paths/weighted_paths.h"

using tessaline::Outcome;
using tessaline_r::AdjacencyArgument;
using tessaline_r::AdjacencyInts;

// Both routines are reached by name from R, so every argument is checked as
// it is read (call_arguments.h), before any C++ object exists; any values
// inside the matrices are safe to read.

// list(local efficiency of every node, their mean); n >= 1 and an
// undirected adjacency (checked by the R layer), with lengths unless NULL.
// With no lengths the hops are counted directly; with lengths the searches
// have no cut-off, as every weighted measure of the package, so every finite
// path counts.
SEXP tl_call_local_efficiency(SEXP adj, SEXP weights, SEXP threads) {
  const AdjacencyArgument argument = tessaline_r::adjacency_argument(adj, 1);
  const int n = argument.n;
  const double* lengths = Rf_isNull(weights) ? nullptr : tessaline_r::length_matrix(weights, "weights", n);
  const int thread_count = tessaline_r::thread_scalar(threads);
  SEXP values = PROTECT(Rf_allocVector(REALSXP, n));
  double* local = REAL(values);
  double mean = 0.0;
  const Outcome outcome = tessaline::run_caught([&] {
    const AdjacencyInts adjacency(argument, false);
    mean = lengths == nullptr ? tessaline::local_efficiency(adjacency.view(), local, thread_count)
                              : tessaline::local_efficiency(
                                    adjacency.view(), tessaline::WeightView(lengths, n), local, thread_count,
                                    tessaline::ThreadUse::kWhenWorthIt, tessaline::NO_CUT_OFF);
  });
  tessaline_r::raise_unless_done(outcome, n);
  SEXP result = PROTECT(Rf_allocVector(VECSXP, 2));
  SET_VECTOR_ELT(result, 0, values);
  SET_VECTOR_ELT(result, 1, Rf_ScalarReal(mean));
  UNPROTECT(2);
  return result;
}

// Onnela's weighted clustering, NA below two neighbours; the R layer has
// checked the graph undirected and the strengths finite, 0 or more and
// symmetric on its edges. The library leaves loops out itself.
SEXP tl_call_weighted_clustering(SEXP adj, SEXP strengths, SEXP threads) {
  const AdjacencyArgument argument = tessaline_r::adjacency_argument(adj, 1);
  const int n = argument.n;
  const double* strength = tessaline_r::length_matrix(strengths, "strengths", n);
  const int thread_count = tessaline_r::thread_scalar(threads);
  SEXP result = PROTECT(Rf_allocVector(REALSXP, n));
  double* clustering = REAL(result);
  const Outcome outcome = tessaline::run_caught([&] {
    const AdjacencyInts adjacency(argument, false);
    tessaline::weighted_clustering(adjacency.view(), tessaline::WeightView(strength, n), clustering,
                                   thread_count);
  });
  tessaline_r::raise_unless_done(outcome, n);
  // A defined coefficient lies in [0, 1], so -1.0 is only ever the mark.
  for (int i = 0; i < n; ++i) {
    if (clustering[i] == -1.0) clustering[i] = NA_REAL;
  }
  UNPROTECT(1);
  return result;
}
