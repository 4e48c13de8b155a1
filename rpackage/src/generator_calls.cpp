#include <cstddef>

#include "call_arguments.h"
#include "calls.h"
#include "core/host.h"
#include "generators/generators.h"
#include "outcome_errors.h"
#include "rewiring/rewiring.h"

using tessaline::Outcome;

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
  const int n = tessaline_r::integer_scalar(n_nodes, "n", 2, tessaline_r::kMaxNodes);
  const int m = tessaline_r::integer_scalar(edges, "m", 1, static_cast<int>(tessaline::pair_count(n)));
  SEXP result = PROTECT(zero_diagonal_matrix(n));
  int* entries = INTEGER(result);
  const Outcome outcome =
      tessaline::run_caught([&] { tessaline::ring_lattice(tessaline::MutableAdjacencyView(entries, n), m); });
  tessaline_r::raise_unless_done(outcome, n);
  UNPROTECT(1);
  return result;
}

// n >= 2 and 0 <= m <= n(n-1)/2 (a double). Taking R's generator may raise
// an R error on a malformed .Random.seed, so it happens before any C++
// object exists, and the state goes back to R before any error is raised.
// The draws are R_unif_index's, as sample() makes them.
SEXP tl_call_random_graph(SEXP n_nodes, SEXP edges) {
  const int n = tessaline_r::integer_scalar(n_nodes, "n", 2, tessaline_r::kMaxNodes);
  const long long m = tessaline_r::whole_double_scalar(edges, "m", 0, tessaline::pair_count(n));
  SEXP result = PROTECT(zero_diagonal_matrix(n));
  int* entries = INTEGER(result);
  const tessaline::HostHooks& host = tessaline::host_hooks();
  host.take_generator();
  const Outcome outcome = tessaline::run_caught([&] {
    tessaline::HostUniformDraws draws;
    tessaline::uniform_random_graph(tessaline::MutableAdjacencyView(entries, n), m, draws);
  });
  host.hand_back_generator();
  tessaline_r::raise_unless_done(outcome, n);
  UNPROTECT(1);
  return result;
}
