#include <climits>
#include <cstddef>

#include "call_arguments.h"
#include "calls.h"
#include "core/row_bits.h"
#include "outcome_errors.h"
#include "resilience/resilience.h"

using tessaline::Outcome;

namespace {

// The network's n and its number of edges, or an R error: a square
// integer matrix (of at most kMaxNodes rows, so that its positions fit the
// library's ints) of an undirected graph without loops.
struct Network {
  int n;
  long long edges;
};

Network network_argument(SEXP adj) {
  const char* refusal = "the network must be a square integer matrix of an undirected graph without loops";
  if (TYPEOF(adj) != INTSXP || !Rf_isMatrix(adj) || Rf_nrows(adj) != Rf_ncols(adj) || Rf_nrows(adj) < 1) {
    Rf_error("%s", refusal);
  }
  const int n = Rf_nrows(adj);
  if (n > tessaline_r::kMaxNodes)
    Rf_error("the network has %d nodes; at most %d fit", n, tessaline_r::kMaxNodes);
  const long long edges = tessaline::undirected_edge_count(INTEGER(adj), n);
  if (edges < 0) Rf_error("%s", refusal);
  return {n, edges};
}

// Orders of `length` items as the library reads them, 1-based, or an R
// error naming what they should have been a permutation of.
tessaline::RemovalOrders orders_argument(SEXP orders, int length, R_xlen_t columns, const char* items) {
  if (columns > INT_MAX) Rf_error("there are more removal orders than a matrix of curves holds");
  const tessaline::RemovalOrders read{INTEGER(orders), length, static_cast<std::size_t>(columns), 1};
  // Allocates only length bytes, and an R error could not leave it behind:
  // a failure to have them is refused as the call's memory.
  bool valid = false;
  const Outcome outcome = tessaline::run_caught([&] { valid = tessaline::are_permutations(read); });
  tessaline_r::raise_unless_done(outcome, length);
  if (!valid) Rf_error("each removal order must be a permutation of the %s", items);
  return read;
}

// list(largest component sizes as an (items + 1) x columns integer matrix,
// efficiencies as a double one, all NA when efficiency is FALSE), which
// fill(rows, largest, efficiency or null) writes, the rows built inside
// the work so that they are gone before any R error.
template <class Fill>
SEXP curves(SEXP adj, int n, const tessaline::RemovalOrders& orders, bool with_efficiency, int threads,
            const Fill& fill) {
  const int steps = orders.length + 1;
  const int columns = static_cast<int>(orders.columns);
  SEXP result = PROTECT(Rf_allocVector(VECSXP, 2));
  SET_VECTOR_ELT(result, 0, Rf_allocMatrix(INTSXP, steps, columns));
  SET_VECTOR_ELT(result, 1, Rf_allocMatrix(REALSXP, steps, columns));
  int* largest = INTEGER(VECTOR_ELT(result, 0));
  double* efficiency = REAL(VECTOR_ELT(result, 1));
  const std::size_t cells = static_cast<std::size_t>(steps) * orders.columns;
  for (std::size_t k = 0; k < cells; ++k) efficiency[k] = NA_REAL;
  const int* matrix = INTEGER(adj);
  const Outcome outcome = tessaline::run_caught([&] {
    const tessaline::RowBits rows(tessaline::AdjacencyView(matrix, n), threads);
    fill(rows, largest, with_efficiency ? efficiency : nullptr);
  });
  tessaline_r::raise_unless_done(outcome, n);
  UNPROTECT(1);
  return result;
}

// list(once, recomputed): the 1-based orders of an attack on the nodes.
// Every R vector is allocated before the work, which writes the orders
// into them.
SEXP two_orders(SEXP adj, int n, tessaline::NodeAttack attack, int threads) {
  SEXP result = PROTECT(Rf_allocVector(VECSXP, 2));
  SET_VECTOR_ELT(result, 0, Rf_allocVector(INTSXP, n));
  SET_VECTOR_ELT(result, 1, Rf_allocVector(INTSXP, n));
  int* first = INTEGER(VECTOR_ELT(result, 0));
  int* second = INTEGER(VECTOR_ELT(result, 1));
  const int* matrix = INTEGER(adj);
  const Outcome outcome = tessaline::run_caught([&] {
    const tessaline::RowBits rows(tessaline::AdjacencyView(matrix, n));
    const tessaline::NodeAttackOrders orders = tessaline::node_attack_orders(rows, attack, threads);
    for (int s = 0; s < n; ++s) {
      first[s] = orders.once[s] + 1;
      second[s] = orders.recomputed[s] + 1;
    }
  });
  tessaline_r::raise_unless_done(outcome, n);
  UNPROTECT(1);
  return result;
}

}  // namespace

// The 1-based removal orders by degree: list(initial degrees, recomputed).
SEXP tl_call_degree_orders(SEXP adj) {
  return two_orders(adj, network_argument(adj).n, tessaline::NodeAttack::kDegree, 1);
}

// The 1-based removal orders by betweenness: list(of the whole graph,
// recomputed), the betweenness on up to threads threads (the same orders at
// any count).
SEXP tl_call_betweenness_orders(SEXP adj, SEXP threads) {
  const int n = network_argument(adj).n;
  return two_orders(adj, n, tessaline::NodeAttack::kBetweenness, tessaline_r::thread_scalar(threads));
}

// For each column of orders (n 1-based nodes), the curves of steps 0..n:
// list(largest component sizes as an (n+1) x columns integer matrix,
// efficiencies as a double one, NaN where undefined, all NA when efficiency
// is FALSE). remaining picks the normaliser m*(m-1) over n*(n-1).
SEXP tl_call_resilience(SEXP adj, SEXP orders, SEXP efficiency, SEXP remaining, SEXP threads) {
  const int n = network_argument(adj).n;
  if (TYPEOF(orders) != INTSXP || XLENGTH(orders) % n != 0) {
    Rf_error("each removal order must be a permutation of the nodes");
  }
  for (SEXP flag : {efficiency, remaining}) {
    if (TYPEOF(flag) != LGLSXP || XLENGTH(flag) != 1 || LOGICAL(flag)[0] == NA_LOGICAL) {
      Rf_error("the efficiency flags must be TRUE or FALSE");
    }
  }
  const int thread_count = tessaline_r::thread_scalar(threads);
  const tessaline::RemovalOrders read = orders_argument(orders, n, XLENGTH(orders) / n, "nodes");
  const auto normaliser = LOGICAL(remaining)[0] == 1 ? tessaline::EfficiencyNormaliser::kRemaining
                                                     : tessaline::EfficiencyNormaliser::kOriginal;
  return curves(adj, n, read, LOGICAL(efficiency)[0] == 1, thread_count,
                [&](const tessaline::RowBits& rows, int* largest, double* values) {
                  tessaline::node_removal_curves(rows, read, normaliser, largest, values, thread_count);
                });
}

// The edges and their 1-based removal orders: list(edges as an m x 2
// integer matrix of 1-based ends, low before high, in ascending order of
// (low, high); the order by the product of end degrees; that product
// recomputed).
SEXP tl_call_edge_orders(SEXP adj) {
  const Network network = network_argument(adj);
  const int n = network.n;
  // n <= kMaxNodes keeps m below n * n / 2 < INT_MAX, the rows of an R matrix.
  const int m = static_cast<int>(network.edges);
  SEXP result = PROTECT(Rf_allocVector(VECSXP, 3));
  SET_VECTOR_ELT(result, 0, Rf_allocMatrix(INTSXP, m, 2));
  SET_VECTOR_ELT(result, 1, Rf_allocVector(INTSXP, m));
  SET_VECTOR_ELT(result, 2, Rf_allocVector(INTSXP, m));
  int* ends = INTEGER(VECTOR_ELT(result, 0));
  int* initial = INTEGER(VECTOR_ELT(result, 1));
  int* recomputed = INTEGER(VECTOR_ELT(result, 2));
  const int* matrix = INTEGER(adj);
  const Outcome outcome = tessaline::run_caught([&] {
    const tessaline::RowBits rows(tessaline::AdjacencyView(matrix, n));
    const tessaline::EdgeAttackOrders orders = tessaline::edge_attack_orders(rows);
    for (int e = 0; e < m; ++e) {
      ends[e] = orders.edges[e].low + 1;
      ends[static_cast<std::size_t>(m) + e] = orders.edges[e].high + 1;
      initial[e] = orders.once[e] + 1;
      recomputed[e] = orders.recomputed[e] + 1;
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
  const Network network = network_argument(adj);
  const int m = static_cast<int>(network.edges);
  if (TYPEOF(orders) != INTSXP || !Rf_isMatrix(orders) || Rf_nrows(orders) != m) {
    Rf_error("each removal order must be a permutation of the edges");
  }
  if (TYPEOF(efficiency) != LGLSXP || XLENGTH(efficiency) != 1 || LOGICAL(efficiency)[0] == NA_LOGICAL) {
    Rf_error("the efficiency flag must be TRUE or FALSE");
  }
  const int thread_count = tessaline_r::thread_scalar(threads);
  const tessaline::RemovalOrders read = orders_argument(orders, m, Rf_ncols(orders), "edges");
  return curves(adj, network.n, read, LOGICAL(efficiency)[0] == 1, thread_count,
                [&](const tessaline::RowBits& rows, int* largest, double* values) {
                  tessaline::edge_removal_curves(rows, tessaline::edges_of(rows), read, largest, values,
                                                 thread_count);
                });
}
