#include <cstddef>
#include <cstring>
#include <vector>

#include "adjacency_input.h"
#include "calls.h"
#include "core/row_bits.h"
#include "resilience/resilience.h"
#include "settle.h"

using tessaline::Outcome;

namespace {

bool is_square_int_matrix(SEXP x) {
  return TYPEOF(x) == INTSXP && Rf_isMatrix(x) && Rf_nrows(x) == Rf_ncols(x) && Rf_nrows(x) >= 1;
}

// Whether the n*n ints are an undirected 0/1 graph without loops.
bool is_undirected(const int* adjacency, int n) {
  for (int j = 0; j < n; ++j) {
    for (int i = 0; i < n; ++i) {
      const int x = adjacency[static_cast<std::size_t>(i) + static_cast<std::size_t>(j) * n];
      const int y = adjacency[static_cast<std::size_t>(j) + static_cast<std::size_t>(i) * n];
      if ((x != 0 && x != 1) || x != y || (i == j && x != 0)) return false;
    }
  }
  return true;
}

// Whether each of the columns of n 1-based nodes is a permutation of 1..n.
bool are_permutations(const int* orders, int n, R_xlen_t columns) {
  std::vector<char> seen(static_cast<std::size_t>(n));
  for (R_xlen_t c = 0; c < columns; ++c) {
    std::fill(seen.begin(), seen.end(), 0);
    for (int s = 0; s < n; ++s) {
      const int node = orders[static_cast<std::size_t>(c) * n + s];
      if (node < 1 || node > n || seen[node - 1] != 0) return false;
      seen[node - 1] = 1;
    }
  }
  return true;
}

}  // namespace

// The 1-based removal orders by degree: list(initial degrees, recomputed).
SEXP tl_call_degree_orders(SEXP adj) {
  if (!is_square_int_matrix(adj) || !is_undirected(INTEGER(adj), Rf_nrows(adj))) {
    Rf_error("the network must be a square integer matrix of an undirected graph without loops");
  }
  const int n = Rf_nrows(adj);
  SEXP result = PROTECT(Rf_allocVector(VECSXP, 2));
  SET_VECTOR_ELT(result, 0, Rf_allocVector(INTSXP, n));
  SET_VECTOR_ELT(result, 1, Rf_allocVector(INTSXP, n));
  int* initial = INTEGER(VECTOR_ELT(result, 0));
  int* recomputed = INTEGER(VECTOR_ELT(result, 1));
  const int* matrix = INTEGER(adj);
  const Outcome outcome = tessaline::run_caught([&] {
    const tessaline::RowBits rows(tessaline::AdjacencyView(matrix, n));
    const std::vector<int> by_degree = tessaline::degree_order(rows);
    const std::vector<int> by_recomputed = tessaline::recomputed_degree_order(rows);
    for (int s = 0; s < n; ++s) {
      initial[s] = by_degree[s] + 1;
      recomputed[s] = by_recomputed[s] + 1;
    }
  });
  tessaline_r::settle(outcome, n);
  UNPROTECT(1);
  return result;
}

// For each column of orders (n 1-based nodes), the curves of steps 0..n:
// list(largest component sizes as an (n+1) x columns integer matrix,
// efficiencies as a double one, NaN where undefined, all NA when efficiency
// is FALSE). remaining picks the normaliser m*(m-1) over n*(n-1).
SEXP tl_call_resilience(SEXP adj, SEXP orders, SEXP efficiency, SEXP remaining, SEXP threads) {
  if (!is_square_int_matrix(adj) || !is_undirected(INTEGER(adj), Rf_nrows(adj))) {
    Rf_error("the network must be a square integer matrix of an undirected graph without loops");
  }
  const int n = Rf_nrows(adj);
  if (TYPEOF(orders) != INTSXP || XLENGTH(orders) % n != 0 ||
      !are_permutations(INTEGER(orders), n, XLENGTH(orders) / n)) {
    Rf_error("each removal order must be a permutation of the nodes");
  }
  for (SEXP flag : {efficiency, remaining}) {
    if (TYPEOF(flag) != LGLSXP || XLENGTH(flag) != 1 || LOGICAL(flag)[0] == NA_LOGICAL) {
      Rf_error("the efficiency flags must be TRUE or FALSE");
    }
  }
  if (TYPEOF(threads) != INTSXP || XLENGTH(threads) != 1 || INTEGER(threads)[0] < 1) {
    Rf_error("'threads' must be a whole number of 1 or more");
  }
  const R_xlen_t columns = XLENGTH(orders) / n;
  const bool with_efficiency = LOGICAL(efficiency)[0] == 1;
  const auto normaliser = LOGICAL(remaining)[0] == 1 ? tessaline::EfficiencyNormaliser::kRemaining
                                                     : tessaline::EfficiencyNormaliser::kOriginal;
  const int thread_count = INTEGER(threads)[0];
  const int* matrix = INTEGER(adj);
  const int* removal = INTEGER(orders);
  SEXP result = PROTECT(Rf_allocVector(VECSXP, 2));
  SET_VECTOR_ELT(result, 0, Rf_allocMatrix(INTSXP, n + 1, static_cast<int>(columns)));
  SET_VECTOR_ELT(result, 1, Rf_allocMatrix(REALSXP, n + 1, static_cast<int>(columns)));
  int* largest = INTEGER(VECTOR_ELT(result, 0));
  double* curves = REAL(VECTOR_ELT(result, 1));
  const std::size_t steps = static_cast<std::size_t>(n) + 1;
  for (std::size_t k = 0; k < steps * static_cast<std::size_t>(columns); ++k) curves[k] = NA_REAL;
  const Outcome outcome = tessaline::run_caught([&] {
    const tessaline::RowBits rows(tessaline::AdjacencyView(matrix, n), thread_count);
    std::vector<int> order(static_cast<std::size_t>(n));
    for (R_xlen_t c = 0; c < columns; ++c) {
      for (int s = 0; s < n; ++s) order[s] = removal[static_cast<std::size_t>(c) * n + s] - 1;
      const std::vector<int> sizes = tessaline::largest_component_curve(rows, order);
      std::memcpy(largest + c * steps, sizes.data(), steps * sizeof(int));
      if (!with_efficiency) continue;
      const std::vector<double> values = tessaline::efficiency_curve(rows, order, normaliser, thread_count);
      std::memcpy(curves + c * steps, values.data(), steps * sizeof(double));
    }
  });
  tessaline_r::settle(outcome, n);
  UNPROTECT(1);
  return result;
}
