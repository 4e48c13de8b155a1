#include "adjacency_input.h"
#include "call_arguments.h"
#include "calls.h"
#include "connectivity/connectivity.h"
#include "outcome_errors.h"

using tessaline::Outcome;

// The efficiency of a matrix of n >= 1 nodes with every length 1.0, by the
// breadth-first counts per hop (connectivity.h), which give the bits of the
// sparse form of the same graph; NA below two nodes.
SEXP tl_call_hop_efficiency(SEXP adj, SEXP threads) {
  const tessaline_r::AdjacencyArgument argument = tessaline_r::adjacency_argument(adj, 1);
  const int thread_count = tessaline_r::thread_scalar(threads);
  double efficiency = 0.0;
  const Outcome outcome = tessaline::run_caught([&] {
    const tessaline_r::AdjacencyInts adjacency(argument, false);
    efficiency = tessaline::unit_length_efficiency(adjacency.view(), thread_count);
  });
  tessaline_r::raise_unless_done(outcome, argument.n);
  return Rf_ScalarReal(argument.n < 2 ? NA_REAL : efficiency);
}
