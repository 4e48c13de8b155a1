#include <cstddef>

#include "call_guard.h"
#include "calls.h"
#include "generators/generators.h"
#include "rewiring/rewiring.h"
#include "uniform_draws_from_r.h"

using tessaline_r::Outcome;

namespace {

// An n-by-n integer matrix with a zero diagonal; the generators write every
// entry off it.
SEXP zero_diagonal_matrix(int n) {
  SEXP result = Rf_allocMatrix(INTSXP, n, n);
  int* entries = INTEGER(result);
  const std::size_t step = static_cast<std::size_t>(n) + 1;
  for (std::size_t at = 0; at < static_cast<std::size_t>(n) * static_cast<std::size_t>(n); at += step) {
    entries[at] = 0;
  }
  return result;
}

}  // namespace

// n >= 2 and 1 <= m <= n(n-1)/2, as the R layer settles.
SEXP tl_call_ring_lattice(SEXP n_nodes, SEXP edges) {
  const int n = INTEGER(n_nodes)[0];
  const int m = INTEGER(edges)[0];
  SEXP result = PROTECT(zero_diagonal_matrix(n));
  int* entries = INTEGER(result);
  const Outcome outcome = tessaline_r::run_guarded(
      [&] { tessaline::ring_lattice(tessaline::MutableAdjacencyView(entries, n), m); });
  tessaline_r::settle(outcome, n);
  UNPROTECT(1);
  return result;
}

// n >= 2 and 0 <= m <= n(n-1)/2. GetRNGstate may raise an R error on a
// malformed .Random.seed, so it runs before any C++ object exists, and the
// state goes back to R before any error is raised.
SEXP tl_call_random_graph(SEXP n_nodes, SEXP edges) {
  const int n = INTEGER(n_nodes)[0];
  const long long m = static_cast<long long>(REAL(edges)[0]);
  SEXP result = PROTECT(zero_diagonal_matrix(n));
  int* entries = INTEGER(result);
  GetRNGstate();
  const Outcome outcome = tessaline_r::run_guarded([&] {
    tessaline_r::UniformDrawsFromR draws;
    tessaline::uniform_random_graph(tessaline::MutableAdjacencyView(entries, n), m, draws);
  });
  PutRNGstate();
  tessaline_r::settle(outcome, n);
  UNPROTECT(1);
  return result;
}
