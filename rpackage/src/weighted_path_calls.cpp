#include <cmath>
#include <cstddef>

#include "adjacency_input.h"
#include "call_arguments.h"
#include "calls.h"
#include "length_input.h"
#include "settle.h"
#include "weighted_paths/weighted_paths.h"

using tessaline::Outcome;
using tessaline_r::AdjacencyArgument;
using tessaline_r::AdjacencyInts;
using tessaline_r::Lengths;

namespace {

// Scaling by 2^-exponent, and back, is exact for an exponent the R layer
// chooses; a larger one would only flush every length to 0.
constexpr int kMaxExponent = 2100;

// The arguments of both routines, read before any C++ object exists: the
// adjacency, the lengths (NULL for length 1 on every edge, else a numeric
// matrix checked by the R layer), the power of two the R layer scales them
// by (0 for none) and the number of threads.
struct WeightedArguments {
  AdjacencyArgument adjacency;
  const double* weights;
  int exponent;
  int threads;
};

// Each part is checked as it is read (call_arguments.h); min_nodes is 1 for
// the efficiency, whose R layer answers n = 0 itself.
WeightedArguments weighted_arguments(SEXP adj, SEXP weights, SEXP exponent, SEXP threads, int min_nodes) {
  const AdjacencyArgument adjacency = tessaline_r::adjacency_argument(adj, min_nodes);
  const double* lengths =
      Rf_isNull(weights) ? nullptr : tessaline_r::length_matrix(weights, "weights", adjacency.n);
  return WeightedArguments{adjacency, lengths,
                           tessaline_r::integer_scalar(exponent, "exponent", 0, kMaxExponent),
                           tessaline_r::thread_scalar(threads)};
}

}  // namespace

SEXP tl_call_mean_path_length(SEXP adj, SEXP weights, SEXP exponent, SEXP threads) {
  const WeightedArguments a = weighted_arguments(adj, weights, exponent, threads, 0);
  const int n = a.adjacency.n;
  SEXP result = PROTECT(Rf_allocVector(REALSXP, n));
  double* means = REAL(result);
  const Outcome outcome = tessaline::run_caught([&] {
    const AdjacencyInts adjacency(a.adjacency, false);
    const Lengths lengths(a.weights, a.exponent, adjacency.view());
    tessaline::mean_path_lengths(adjacency.view(), lengths.view(), means, a.threads);
  });
  tessaline_r::settle(outcome, n);
  tessaline_r::finish_means(means, n, a.exponent);
  UNPROTECT(1);
  return result;
}

// list(distance matrix, mean path lengths, efficiency); n >= 1. The
// efficiency sums 1 / d, so its scale is the inverse one.
SEXP tl_call_efficiency(SEXP adj, SEXP weights, SEXP exponent, SEXP threads) {
  const WeightedArguments a = weighted_arguments(adj, weights, exponent, threads, 1);
  const int n = a.adjacency.n;
  SEXP distances = PROTECT(Rf_allocMatrix(REALSXP, n, n));
  SEXP means = PROTECT(Rf_allocVector(REALSXP, n));
  double* distance = REAL(distances);
  double* mean = REAL(means);
  double efficiency = 0.0;
  const Outcome outcome = tessaline::run_caught([&] {
    const AdjacencyInts adjacency(a.adjacency, false);
    const Lengths lengths(a.weights, a.exponent, adjacency.view());
    efficiency = tessaline::efficiency(adjacency.view(), lengths.view(), mean,
                                       tessaline::DistanceView(distance, n), a.threads);
  });
  tessaline_r::settle(outcome, n);
  tessaline_r::finish_means(mean, n, a.exponent);
  tessaline_r::finish_distances(distance, static_cast<std::size_t>(n) * static_cast<std::size_t>(n),
                                a.exponent);

  SEXP result = PROTECT(Rf_allocVector(VECSXP, 3));
  SET_VECTOR_ELT(result, 0, distances);
  SET_VECTOR_ELT(result, 1, means);
  SET_VECTOR_ELT(result, 2, Rf_ScalarReal(n < 2 ? NA_REAL : std::ldexp(efficiency, -a.exponent)));
  UNPROTECT(3);
  return result;
}
