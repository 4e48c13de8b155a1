#include <climits>
#include <cstddef>
#include <cstring>
#include <vector>

#include "adjacency_input.h"
#include "call_arguments.h"
#include "calls.h"
#include "core/row_bits.h"
#include "outcome_errors.h"
#include "resilience/resilience.h"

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

// Whether each of the columns of n 1-based items (nodes or edges) is a
// permutation of 1..n.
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

void check_network(SEXP adj) {
  if (!is_square_int_matrix(adj) || !is_undirected(INTEGER(adj), Rf_nrows(adj))) {
    Rf_error("the network must be a square integer matrix of an undirected graph without loops");
  }
}

void check_threads(SEXP threads) {
  if (TYPEOF(threads) != INTSXP || XLENGTH(threads) != 1 || INTEGER(threads)[0] < 1) {
    Rf_error("'threads' must be a whole number of 1 or more");
  }
}

// The number of edges of an undirected network (after check_network),
// from its upper triangle. The curves of its edges have m + 1 rows in an R
// matrix, whose row count is an int.
int edge_count(SEXP adj) {
  const int n = Rf_nrows(adj);
  const int* adjacency = INTEGER(adj);
  R_xlen_t m = 0;
  for (int j = 0; j < n; ++j) {
    for (int i = 0; i < j; ++i) m += adjacency[static_cast<std::size_t>(i) + static_cast<std::size_t>(j) * n];
  }
  if (m >= INT_MAX) Rf_error("the network has too many edges for a curve of its edges");
  return static_cast<int>(m);
}

// The curves of each of the columns of `items` 1-based removal orders of
// the n-node matrix: list(largest component sizes as an (items+1) x columns
// integer matrix, efficiencies as a double one, all NA when efficiency is
// FALSE), from sizes_of(rows, what, order) and efficiencies_of(rows, what,
// order) of each 0-based order, what = prepare(rows) being what the orders
// number (made once, inside the work, so it is gone before any R error).
template <class Prepare, class Sizes, class Efficiencies>
SEXP curves_of_orders(const int* matrix, int n, int items, int columns, const int* removal,
                      bool with_efficiency, int threads, const Prepare& prepare, const Sizes& sizes_of,
                      const Efficiencies& efficiencies_of) {
  SEXP result = PROTECT(Rf_allocVector(VECSXP, 2));
  SET_VECTOR_ELT(result, 0, Rf_allocMatrix(INTSXP, items + 1, columns));
  SET_VECTOR_ELT(result, 1, Rf_allocMatrix(REALSXP, items + 1, columns));
  int* largest = INTEGER(VECTOR_ELT(result, 0));
  double* curves = REAL(VECTOR_ELT(result, 1));
  const std::size_t steps = static_cast<std::size_t>(items) + 1;
  for (std::size_t k = 0; k < steps * static_cast<std::size_t>(columns); ++k) curves[k] = NA_REAL;
  const Outcome outcome = tessaline::run_caught([&] {
    const tessaline::RowBits rows(tessaline::AdjacencyView(matrix, n), threads);
    const auto what = prepare(rows);
    std::vector<int> order(static_cast<std::size_t>(items));
    for (int c = 0; c < columns; ++c) {
      for (int s = 0; s < items; ++s) order[s] = removal[static_cast<std::size_t>(c) * items + s] - 1;
      const std::vector<int> sizes = sizes_of(rows, what, order);
      std::memcpy(largest + c * steps, sizes.data(), steps * sizeof(int));
      if (!with_efficiency) continue;
      const std::vector<double> values = efficiencies_of(rows, what, order);
      std::memcpy(curves + c * steps, values.data(), steps * sizeof(double));
    }
  });
  tessaline_r::raise_unless_done(outcome, n);
  UNPROTECT(1);
  return result;
}

// The 1-based removal orders of a checked network that once(rows) and
// again(rows) give: list(once, again).
template <class Once, class Again>
SEXP two_orders(SEXP adj, Once&& once, Again&& again) {
  const int n = Rf_nrows(adj);
  SEXP result = PROTECT(Rf_allocVector(VECSXP, 2));
  SET_VECTOR_ELT(result, 0, Rf_allocVector(INTSXP, n));
  SET_VECTOR_ELT(result, 1, Rf_allocVector(INTSXP, n));
  int* first = INTEGER(VECTOR_ELT(result, 0));
  int* second = INTEGER(VECTOR_ELT(result, 1));
  const int* matrix = INTEGER(adj);
  const Outcome outcome = tessaline::run_caught([&] {
    const tessaline::RowBits rows(tessaline::AdjacencyView(matrix, n));
    const std::vector<int> by_first = once(rows);
    const std::vector<int> by_second = again(rows);
    for (int s = 0; s < n; ++s) {
      first[s] = by_first[s] + 1;
      second[s] = by_second[s] + 1;
    }
  });
  tessaline_r::raise_unless_done(outcome, n);
  UNPROTECT(1);
  return result;
}

}  // namespace

// The 1-based removal orders by degree: list(initial degrees, recomputed).
SEXP tl_call_degree_orders(SEXP adj) {
  check_network(adj);
  return two_orders(
      adj, [](const tessaline::RowBits& rows) { return tessaline::degree_order(rows); },
      [](const tessaline::RowBits& rows) { return tessaline::recomputed_degree_order(rows); });
}

// The 1-based removal orders by betweenness: list(of the whole graph,
// recomputed), the betweenness on up to threads threads (the same orders at
// any count).
SEXP tl_call_betweenness_orders(SEXP adj, SEXP threads) {
  check_network(adj);
  const int thread_count = tessaline_r::thread_scalar(threads);
  return two_orders(
      adj, [&](const tessaline::RowBits& rows) { return tessaline::betweenness_order(rows, thread_count); },
      [&](const tessaline::RowBits& rows) {
        return tessaline::recomputed_betweenness_order(rows, thread_count);
      });
}

// For each column of orders (n 1-based nodes), the curves of steps 0..n:
// list(largest component sizes as an (n+1) x columns integer matrix,
// efficiencies as a double one, NaN where undefined, all NA when efficiency
// is FALSE). remaining picks the normaliser m*(m-1) over n*(n-1).
SEXP tl_call_resilience(SEXP adj, SEXP orders, SEXP efficiency, SEXP remaining, SEXP threads) {
  check_network(adj);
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
  check_threads(threads);
  const R_xlen_t columns = XLENGTH(orders) / n;
  const bool with_efficiency = LOGICAL(efficiency)[0] == 1;
  const auto normaliser = LOGICAL(remaining)[0] == 1 ? tessaline::EfficiencyNormaliser::kRemaining
                                                     : tessaline::EfficiencyNormaliser::kOriginal;
  const int thread_count = INTEGER(threads)[0];
  return curves_of_orders(
      INTEGER(adj), n, n, static_cast<int>(columns), INTEGER(orders), with_efficiency, thread_count,
      [](const tessaline::RowBits&) { return 0; },
      [](const tessaline::RowBits& rows, int, const std::vector<int>& order) {
        return tessaline::largest_component_curve(rows, order);
      },
      [&](const tessaline::RowBits& rows, int, const std::vector<int>& order) {
        return tessaline::efficiency_curve(rows, order, normaliser, thread_count);
      });
}

// The edges and their 1-based removal orders: list(edges as an m x 2
// integer matrix of 1-based ends, low before high, in ascending order of
// (low, high); the order by the product of end degrees; that product
// recomputed).
SEXP tl_call_edge_orders(SEXP adj) {
  check_network(adj);
  const int n = Rf_nrows(adj);
  const int* matrix = INTEGER(adj);
  const int m = edge_count(adj);
  SEXP result = PROTECT(Rf_allocVector(VECSXP, 3));
  SET_VECTOR_ELT(result, 0, Rf_allocMatrix(INTSXP, m, 2));
  SET_VECTOR_ELT(result, 1, Rf_allocVector(INTSXP, m));
  SET_VECTOR_ELT(result, 2, Rf_allocVector(INTSXP, m));
  int* ends = INTEGER(VECTOR_ELT(result, 0));
  int* initial = INTEGER(VECTOR_ELT(result, 1));
  int* recomputed = INTEGER(VECTOR_ELT(result, 2));
  const Outcome outcome = tessaline::run_caught([&] {
    const tessaline::RowBits rows(tessaline::AdjacencyView(matrix, n));
    const std::vector<tessaline::UndirectedEdge> edges = tessaline::edges_of(rows);
    const std::vector<int> by_product = tessaline::edge_degree_order(rows, edges);
    const std::vector<int> by_recomputed = tessaline::recomputed_edge_degree_order(rows, edges);
    for (int e = 0; e < m; ++e) {
      ends[e] = edges[e].low + 1;
      ends[static_cast<std::size_t>(m) + e] = edges[e].high + 1;
      initial[e] = by_product[e] + 1;
      recomputed[e] = by_recomputed[e] + 1;
    }
  });
  tessaline_r::raise_unless_done(outcome, n);
  UNPROTECT(1);
  return result;
}

// For each column of the m x columns matrix of orders (1-based edges in
// the numbering of tl_call_edge_orders), the curves of steps 0..m, as
// tl_call_resilience gives them for nodes (every node remains, so there is
// one normaliser).
SEXP tl_call_edge_resilience(SEXP adj, SEXP orders, SEXP efficiency, SEXP threads) {
  check_network(adj);
  const int n = Rf_nrows(adj);
  const int* matrix = INTEGER(adj);
  const int m = edge_count(adj);
  if (TYPEOF(orders) != INTSXP || !Rf_isMatrix(orders) || Rf_nrows(orders) != m ||
      !are_permutations(INTEGER(orders), m, Rf_ncols(orders))) {
    Rf_error("each removal order must be a permutation of the edges");
  }
  if (TYPEOF(efficiency) != LGLSXP || XLENGTH(efficiency) != 1 || LOGICAL(efficiency)[0] == NA_LOGICAL) {
    Rf_error("the efficiency flag must be TRUE or FALSE");
  }
  check_threads(threads);
  using Edges = std::vector<tessaline::UndirectedEdge>;
  const int thread_count = INTEGER(threads)[0];
  return curves_of_orders(
      matrix, n, m, Rf_ncols(orders), INTEGER(orders), LOGICAL(efficiency)[0] == 1, thread_count,
      [](const tessaline::RowBits& rows) { return tessaline::edges_of(rows); },
      [n](const tessaline::RowBits&, const Edges& edges, const std::vector<int>& order) {
        return tessaline::largest_component_curve_of_edges(n, edges, order);
      },
      [thread_count](const tessaline::RowBits& rows, const Edges& edges, const std::vector<int>& order) {
        return tessaline::edge_efficiency_curve(rows, edges, order, thread_count);
      });
}
