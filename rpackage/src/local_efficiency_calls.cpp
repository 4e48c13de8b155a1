#include <cmath>

#include "adjacency_input.h"
#include "call_guard.h"
#include "calls.h"
#include "length_input.h"
#include "node_measures/node_measures.h"
#include "weighted_paths/weighted_paths.h"

using tessaline_r::AdjacencyArgument;
using tessaline_r::AdjacencyInts;
using tessaline_r::Lengths;
using tessaline_r::Outcome;

namespace {

// These routines are reached by name from R, so they refuse, before any C++
// object exists, whatever the R layer would never pass: a square matrix of
// 1 to 46340 nodes, a double matrix of its size (or NULL where allowed), and
// single integers in range. Any values inside the matrices are safe.
void check_adjacency(SEXP adj) {
  const int type = TYPEOF(adj);
  if (!Rf_isMatrix(adj) || (type != INTSXP && type != LGLSXP && type != REALSXP) ||
      Rf_nrows(adj) != Rf_ncols(adj) || Rf_nrows(adj) < 1 || Rf_nrows(adj) > 46340)
    Rf_error("'adj' must be a square integer, logical or double matrix of 1 to 46340 nodes");
}

void check_matrix_beside(SEXP values, SEXP adj, bool null_allowed, const char* what) {
  if (null_allowed && Rf_isNull(values)) return;
  if (!Rf_isMatrix(values) || TYPEOF(values) != REALSXP || Rf_nrows(values) != Rf_nrows(adj) ||
      Rf_ncols(values) != Rf_nrows(adj))
    Rf_error("'%s' must be a double matrix of the size of 'adj'", what);
}

int checked_int(SEXP value, int lower, int upper, const char* what) {
  if (TYPEOF(value) != INTSXP || XLENGTH(value) != 1 || INTEGER(value)[0] == NA_INTEGER ||
      INTEGER(value)[0] < lower || INTEGER(value)[0] > upper)
    Rf_error("'%s' must be a single integer from %d to %d", what, lower, upper);
  return INTEGER(value)[0];
}

}  // namespace

// list(local efficiency of every node, their mean); n >= 1, an undirected
// adjacency and, unless NULL, lengths scaled by 2^-exponent (both checked by
// the R layer). With no lengths the hops are counted directly. Scaling the
// lengths by a power of two scales every 1 / d, and so every sum and
// quotient, exactly by its inverse, which ldexp takes back off.
SEXP tl_call_local_efficiency(SEXP adj, SEXP weights, SEXP exponent, SEXP threads) {
  check_adjacency(adj);
  check_matrix_beside(weights, adj, true, "weights");
  const int scale = checked_int(exponent, 0, 2000, "exponent");
  const int thread_count = checked_int(threads, 1, 1024, "threads");
  const AdjacencyArgument argument = tessaline_r::adjacency_argument(adj);
  const double* lengths_given = Rf_isNull(weights) ? nullptr : REAL(weights);
  const int n = argument.n;
  SEXP values = PROTECT(Rf_allocVector(REALSXP, n));
  double* local = REAL(values);
  double mean = 0.0;
  const Outcome outcome = tessaline_r::run_guarded([&] {
    const AdjacencyInts adjacency(argument, false);
    if (lengths_given == nullptr) {
      mean = tessaline::local_efficiency(adjacency.view(), local, thread_count);
      return;
    }
    const Lengths lengths(lengths_given, scale, adjacency.view());
    mean = tessaline::local_efficiency(adjacency.view(), lengths.view(), local, thread_count);
  });
  tessaline_r::settle(outcome, n);
  for (int i = 0; i < n; ++i) local[i] = std::ldexp(local[i], -scale);
  SEXP result = PROTECT(Rf_allocVector(VECSXP, 2));
  SET_VECTOR_ELT(result, 0, values);
  SET_VECTOR_ELT(result, 1, Rf_ScalarReal(std::ldexp(mean, -scale)));
  UNPROTECT(2);
  return result;
}

// Onnela's weighted clustering, NA below two neighbours; the R layer has
// checked the graph undirected and the strengths finite, 0 or more and
// symmetric on its edges. The library leaves loops out itself.
SEXP tl_call_weighted_clustering(SEXP adj, SEXP strengths, SEXP threads) {
  check_adjacency(adj);
  check_matrix_beside(strengths, adj, false, "strengths");
  const int thread_count = checked_int(threads, 1, 1024, "threads");
  const AdjacencyArgument argument = tessaline_r::adjacency_argument(adj);
  const double* strength = REAL(strengths);
  const int n = argument.n;
  SEXP result = PROTECT(Rf_allocVector(REALSXP, n));
  double* clustering = REAL(result);
  const Outcome outcome = tessaline_r::run_guarded([&] {
    const AdjacencyInts adjacency(argument, false);
    tessaline::weighted_clustering(adjacency.view(), tessaline::WeightView(strength, n), clustering,
                                   thread_count);
  });
  tessaline_r::settle(outcome, n);
  // A defined coefficient lies in [0, 1], so -1.0 is only ever the mark.
  for (int i = 0; i < n; ++i) {
    if (clustering[i] == -1.0) clustering[i] = NA_REAL;
  }
  UNPROTECT(1);
  return result;
}
