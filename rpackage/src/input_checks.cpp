#include <cmath>
#include <cstddef>

#include "adjacency_input.h"
#include "call_arguments.h"
#include "calls.h"
#include "core/entry_checks.h"

// One pass over a matrix each (core/entry_checks.h), reporting the first
// offending entry in column-major order (the order of R's which()), so that
// the R layer can name it in its message.

namespace {

// 1-based row and column of the entry at position at, or integer(0).
SEXP entry_at(std::size_t at, std::size_t n) {
  if (n == 0 || at >= n * n) return Rf_allocVector(INTSXP, 0);
  SEXP where = Rf_allocVector(INTSXP, 2);
  INTEGER(where)[0] = static_cast<int>(at % n) + 1;
  INTEGER(where)[1] = static_cast<int>(at / n) + 1;
  return where;
}

}  // namespace

SEXP tl_call_check_adjacency(SEXP adj) {
  const tessaline_r::AdjacencyArgument argument = tessaline_r::adjacency_argument(adj);
  const std::size_t n = static_cast<std::size_t>(argument.n);
  const std::size_t count = n * n;
  const std::size_t at = argument.doubles != nullptr
                             ? tessaline::first_not_zero_or_one(argument.doubles, count)
                             : tessaline::first_not_zero_or_one(argument.ints, count);
  return entry_at(at, n);
}

// The first bad entry as in entry_at.
SEXP tl_call_check_lengths(SEXP adj, SEXP weights, SEXP ceiling) {
  const tessaline_r::AdjacencyArgument argument = tessaline_r::adjacency_argument(adj);
  const double* lengths = tessaline_r::length_matrix(weights, "weights", argument.n);
  if (TYPEOF(ceiling) != REALSXP || XLENGTH(ceiling) != 1 || std::isnan(REAL(ceiling)[0]))
    Rf_error("'ceiling' must be a single number");
  const double most = REAL(ceiling)[0];
  const std::size_t n = static_cast<std::size_t>(argument.n);
  const std::size_t at = argument.doubles != nullptr
                             ? tessaline::first_bad_length(argument.doubles, lengths, n, most)
                             : tessaline::first_bad_length(argument.ints, lengths, n, most);
  return entry_at(at, n);
}
