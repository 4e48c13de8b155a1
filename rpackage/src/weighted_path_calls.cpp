#include <cmath>
#include <cstddef>

#include "adjacency_input.h"
#include "call_guard.h"
#include "calls.h"
#include "length_input.h"
#include "weighted_paths/weighted_paths.h"

using tessaline_r::AdjacencyArgument;
using tessaline_r::AdjacencyInts;
using tessaline_r::Lengths;
using tessaline_r::Outcome;

namespace {

// weights is NULL for length 1 on every edge, else a numeric matrix checked
// by the R layer; exponent is the scale it chose (0 for none).
const double* weights_argument(SEXP weights) { return Rf_isNull(weights) ? nullptr : REAL(weights); }

}  // namespace

SEXP tl_call_mean_path_length(SEXP adj, SEXP weights, SEXP exponent, SEXP threads) {
  const AdjacencyArgument argument = tessaline_r::adjacency_argument(adj);
  const int n = argument.n;
  const double* given = weights_argument(weights);
  const int scale = INTEGER(exponent)[0];
  const int thread_count = INTEGER(threads)[0];
  SEXP result = PROTECT(Rf_allocVector(REALSXP, n));
  double* means = REAL(result);
  const Outcome outcome = tessaline_r::run_guarded([&] {
    const AdjacencyInts adjacency(argument, false);
    const Lengths lengths(given, scale, n);
    tessaline::mean_path_lengths(adjacency.view(), lengths.view(), means, thread_count);
  });
  tessaline_r::settle(outcome, n);
  tessaline_r::finish_means(means, n, scale);
  UNPROTECT(1);
  return result;
}

// list(distance matrix, mean path lengths, efficiency); n >= 1. The
// efficiency sums 1 / d, so its scale is the inverse one.
SEXP tl_call_efficiency(SEXP adj, SEXP weights, SEXP exponent, SEXP threads) {
  const AdjacencyArgument argument = tessaline_r::adjacency_argument(adj);
  const int n = argument.n;
  const double* given = weights_argument(weights);
  const int scale = INTEGER(exponent)[0];
  const int thread_count = INTEGER(threads)[0];
  SEXP distances = PROTECT(Rf_allocMatrix(REALSXP, n, n));
  SEXP means = PROTECT(Rf_allocVector(REALSXP, n));
  double* distance = REAL(distances);
  double* mean = REAL(means);
  double efficiency = 0.0;
  const Outcome outcome = tessaline_r::run_guarded([&] {
    const AdjacencyInts adjacency(argument, false);
    const Lengths lengths(given, scale, n);
    efficiency = tessaline::efficiency(adjacency.view(), lengths.view(), mean,
                                       tessaline::DistanceView(distance, n), thread_count);
  });
  tessaline_r::settle(outcome, n);
  tessaline_r::finish_means(mean, n, scale);
  tessaline_r::finish_distances(distance, static_cast<std::size_t>(n) * static_cast<std::size_t>(n), scale);

  SEXP result = PROTECT(Rf_allocVector(VECSXP, 3));
  SET_VECTOR_ELT(result, 0, distances);
  SET_VECTOR_ELT(result, 1, means);
  SET_VECTOR_ELT(result, 2, Rf_ScalarReal(n < 2 ? NA_REAL : std::ldexp(efficiency, -scale)));
  UNPROTECT(3);
  return result;
}
