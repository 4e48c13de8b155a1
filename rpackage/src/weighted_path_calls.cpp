#include <cstddef>

#include "adjacency_input.h"
#include "call_arguments.h"
#include "calls.h"
#include "outcome_errors.h"
#include "weighted_paths/weighted_paths.h"

using tessaline::Outcome;
using tessaline_r::AdjacencyArgument;
using tessaline_r::AdjacencyInts;

namespace {

// The arguments of both routines, read before any C++ object exists: the
// adjacency, the lengths (NULL for length 1 on every edge, else a double
// matrix of the adjacency's size) and the number of
// threads.
struct WeightedArguments {
  AdjacencyArgument adjacency;
  const double* weights;
  int threads;
};

// Each part is checked as it is read (call_arguments.h); min_nodes is 1 for
// the efficiency, whose R layer answers n = 0 itself.
WeightedArguments weighted_arguments(SEXP adj, SEXP weights, SEXP threads, int min_nodes) {
  const AdjacencyArgument adjacency = tessaline_r::adjacency_argument(adj, min_nodes);
  const double* lengths =
      Rf_isNull(weights) ? nullptr : tessaline_r::length_matrix(weights, "weights", adjacency.n);
  return WeightedArguments{adjacency, lengths, tessaline_r::thread_scalar(threads)};
}

// The searches run without a cut-off, so every finite path counts and an
// unreached distance is +infinity, which is R's Inf. A mean of -1.0 (the
// node reaches nothing; every other mean is at least 0, as the R layer
// refuses negative lengths) becomes NA.
constexpr double kCutOff = tessaline::NO_CUT_OFF;

void mark_undefined_means(double* means, int n) {
  for (int s = 0; s < n; ++s)
    if (means[s] == -1.0) means[s] = NA_REAL;
}

}  // namespace

SEXP tl_call_mean_path_length(SEXP adj, SEXP weights, SEXP threads) {
  const WeightedArguments a = weighted_arguments(adj, weights, threads, 0);
  const int n = a.adjacency.n;
  SEXP result = PROTECT(Rf_allocVector(REALSXP, n));
  double* means = REAL(result);
  const Outcome outcome = tessaline::run_caught([&] {
    const AdjacencyInts adjacency(a.adjacency, false);
    if (a.weights == nullptr) {
      tessaline::mean_path_lengths(adjacency.view(), means, a.threads, tessaline::ThreadUse::kWhenWorthIt,
                                   kCutOff);
    } else {
      tessaline::mean_path_lengths(adjacency.view(), tessaline::WeightView(a.weights, n), means, a.threads,
                                   tessaline::ThreadUse::kWhenWorthIt, kCutOff);
    }
  });
  tessaline_r::raise_unless_done(outcome, n);
  mark_undefined_means(means, n);
  UNPROTECT(1);
  return result;
}

// list(distance matrix, mean path lengths, efficiency); n >= 1.
SEXP tl_call_efficiency(SEXP adj, SEXP weights, SEXP threads) {
  const WeightedArguments a = weighted_arguments(adj, weights, threads, 1);
  const int n = a.adjacency.n;
  SEXP distances = PROTECT(Rf_allocMatrix(REALSXP, n, n));
  SEXP means = PROTECT(Rf_allocVector(REALSXP, n));
  double* mean = REAL(means);
  const tessaline::DistanceView distance(REAL(distances), n);
  double efficiency = 0.0;
  const Outcome outcome = tessaline::run_caught([&] {
    const AdjacencyInts adjacency(a.adjacency, false);
    efficiency = a.weights == nullptr ? tessaline::efficiency(adjacency.view(), mean, distance, a.threads,
                                                              tessaline::ThreadUse::kWhenWorthIt, kCutOff)
                                      : tessaline::efficiency(
                                            adjacency.view(), tessaline::WeightView(a.weights, n), mean,
                                            distance, a.threads, tessaline::ThreadUse::kWhenWorthIt, kCutOff);
  });
  tessaline_r::raise_unless_done(outcome, n);
  mark_undefined_means(mean, n);

  SEXP result = PROTECT(Rf_allocVector(VECSXP, 3));
  SET_VECTOR_ELT(result, 0, distances);
  SET_VECTOR_ELT(result, 1, means);
  SET_VECTOR_ELT(result, 2, Rf_ScalarReal(n < 2 ? NA_REAL : efficiency));
  UNPROTECT(3);
  return result;
}
