#include <climits>
#include <cstddef>

#include "call_arguments.h"
#include "calls.h"
#include "core/row_bits.h"
#include "core/sparse_graph.h"
#include "graph_handle.h"
#include "outcome_errors.h"
#include "resilience/resilience.h"

using tessaline::Outcome;
using tessaline_r::GraphHandle;

namespace {

// The graph behind a tl_graph's handle as the removal routines read it, or
// an R error: undirected (every arc beside its reverse), of at most
// kMaxNodes nodes, so that the positions of its row bits and its edges fit
// the library's ints. Its loops are left out (the routines read the forms
// without them), as a matrix's diagonal always was. A handle of row bits
// made for one call may not have looked at its symmetry, so its bits are
// asked when it says no; the pass reads each set bit once and allocates
// nothing.
const GraphHandle& undirected_graph(SEXP graph) {
  const GraphHandle& handle = tessaline_r::graph_handle(graph, "graph");
  if (handle.size() > tessaline_r::kMaxNodes)
    Rf_error("the network has %d nodes; at most %d fit", handle.size(), tessaline_r::kMaxNodes);
  const bool symmetric =
      handle.symmetric || (handle.bits != nullptr && tessaline::is_symmetric(*handle.bits));
  if (!symmetric) Rf_error("the network must be an undirected graph: an arc lacks its reverse");
  return handle;
}

// The number of edges of the graph without its loops: half its arcs.
int edge_count(const GraphHandle& handle) {
  std::size_t arcs = 0;
  if (handle.bits != nullptr) {
    const tessaline::RowBits& rows = handle.bits_without_loops();
    for (int u = 0; u < rows.size(); ++u) arcs += tessaline::set_bit_count(rows.row(u), rows.words());
  } else {
    arcs = handle.without_loops().arcs();
  }
  // n <= kMaxNodes keeps this below n * n / 2 < INT_MAX, the rows of an R matrix.
  return static_cast<int>(arcs / 2);
}

// Calls work(graph) with the form the handle holds, without loops: its row
// bits or its compressed rows. For the orders by degree, which give the
// same on both.
template <class Work>
void with_held_form(const GraphHandle& handle, const Work& work) {
  if (handle.bits != nullptr) {
    work(handle.bits_without_loops());
  } else {
    work(handle.without_loops());
  }
}

// Calls work(rows) with the graph's row bits without loops: those the
// handle holds, or those of its compressed rows, made here (n*n/8 bytes,
// freed when work returns). For guarded work only: the bits may throw
// std::bad_alloc.
template <class Work>
void with_row_bits(const GraphHandle& handle, const Work& work) {
  if (handle.bits != nullptr) {
    work(handle.bits_without_loops());
  } else {
    const tessaline::RowBits rows = tessaline::row_bits_of(handle.without_loops());
    work(rows);
  }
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
// fill(rows, largest, efficiency or null) writes, any row bits made for it
// inside the work so that they are gone before any R error.
template <class Fill>
SEXP curves(const GraphHandle& handle, const tessaline::RemovalOrders& orders, bool with_efficiency,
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
  const Outcome outcome = tessaline::run_caught([&] {
    with_row_bits(handle, [&](const tessaline::RowBits& rows) {
      fill(rows, largest, with_efficiency ? efficiency : nullptr);
    });
  });
  tessaline_r::raise_unless_done(outcome, handle.size());
  UNPROTECT(1);
  return result;
}

// list(once, recomputed): the 1-based orders of an attack on the nodes,
// which order(graph) gives as NodeAttackOrders. Every R vector is
// allocated before the work, which writes the orders into them.
template <class Order>
SEXP two_orders(const GraphHandle& handle, const Order& order) {
  const int n = handle.size();
  SEXP result = PROTECT(Rf_allocVector(VECSXP, 2));
  SET_VECTOR_ELT(result, 0, Rf_allocVector(INTSXP, n));
  SET_VECTOR_ELT(result, 1, Rf_allocVector(INTSXP, n));
  int* first = INTEGER(VECTOR_ELT(result, 0));
  int* second = INTEGER(VECTOR_ELT(result, 1));
  const Outcome outcome = tessaline::run_caught([&] {
    const tessaline::NodeAttackOrders orders = order();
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

// The number of edges of the graph, its loops left out, as the removal
// routines number them.
SEXP tl_call_resilience_edges(SEXP graph) { return Rf_ScalarInteger(edge_count(undirected_graph(graph))); }

// The 1-based removal orders by degree: list(initial degrees, recomputed),
// of whichever form the handle holds.
SEXP tl_call_degree_orders(SEXP graph) {
  const GraphHandle& handle = undirected_graph(graph);
  return two_orders(handle, [&] {
    tessaline::NodeAttackOrders orders;
    with_held_form(handle, [&](const auto& form) {
      orders = {tessaline::degree_order(form), tessaline::recomputed_degree_order(form)};
    });
    return orders;
  });
}

// The 1-based removal orders by betweenness: list(of the whole graph,
// recomputed), the betweenness on up to threads threads (the same orders at
// any count).
SEXP tl_call_betweenness_orders(SEXP graph, SEXP threads) {
  const GraphHandle& handle = undirected_graph(graph);
  const int thread_count = tessaline_r::thread_scalar(threads);
  return two_orders(handle, [&] {
    tessaline::NodeAttackOrders orders;
    with_row_bits(handle, [&](const tessaline::RowBits& rows) {
      orders = tessaline::node_attack_orders(rows, tessaline::NodeAttack::kBetweenness, thread_count);
    });
    return orders;
  });
}

// For each column of orders (n 1-based nodes), the curves of steps 0..n:
// list(largest component sizes as an (n+1) x columns integer matrix,
// efficiencies as a double one, NaN where undefined, all NA when efficiency
// is FALSE). remaining picks the normaliser m*(m-1) over n*(n-1).
SEXP tl_call_resilience(SEXP graph, SEXP orders, SEXP efficiency, SEXP remaining, SEXP threads) {
  const GraphHandle& handle = undirected_graph(graph);
  const int n = handle.size();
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
  return curves(handle, read, LOGICAL(efficiency)[0] == 1,
                [&](const tessaline::RowBits& rows, int* largest, double* values) {
                  tessaline::node_removal_curves(rows, read, normaliser, largest, values, thread_count);
                });
}

// The edges and their 1-based removal orders: list(edges as an m x 2
// integer matrix of 1-based ends, low before high, in ascending order of
// (low, high); the order by the product of end degrees; that product
// recomputed), of whichever form the handle holds.
SEXP tl_call_edge_orders(SEXP graph) {
  const GraphHandle& handle = undirected_graph(graph);
  const int m = edge_count(handle);
  SEXP result = PROTECT(Rf_allocVector(VECSXP, 3));
  SET_VECTOR_ELT(result, 0, Rf_allocMatrix(INTSXP, m, 2));
  SET_VECTOR_ELT(result, 1, Rf_allocVector(INTSXP, m));
  SET_VECTOR_ELT(result, 2, Rf_allocVector(INTSXP, m));
  int* ends = INTEGER(VECTOR_ELT(result, 0));
  int* initial = INTEGER(VECTOR_ELT(result, 1));
  int* recomputed = INTEGER(VECTOR_ELT(result, 2));
  const Outcome outcome = tessaline::run_caught([&] {
    tessaline::EdgeAttackOrders orders;
    with_held_form(handle, [&](const auto& form) { orders = tessaline::edge_attack_orders(form); });
    for (int e = 0; e < m; ++e) {
      ends[e] = orders.edges[e].low + 1;
      ends[static_cast<std::size_t>(m) + e] = orders.edges[e].high + 1;
      initial[e] = orders.once[e] + 1;
      recomputed[e] = orders.recomputed[e] + 1;
    }
  });
  tessaline_r::raise_unless_done(outcome, handle.size());
  UNPROTECT(1);
  return result;
}

// For each column of the m x columns matrix of orders (1-based edges in
// the numbering of tl_call_edge_orders), the curves of steps 0..m, as
// tl_call_resilience gives them for nodes (every node remains, so there is
// one normaliser).
SEXP tl_call_edge_resilience(SEXP graph, SEXP orders, SEXP efficiency, SEXP threads) {
  const GraphHandle& handle = undirected_graph(graph);
  const int m = edge_count(handle);
  if (TYPEOF(orders) != INTSXP || !Rf_isMatrix(orders) || Rf_nrows(orders) != m) {
    Rf_error("each removal order must be a permutation of the edges");
  }
  if (TYPEOF(efficiency) != LGLSXP || XLENGTH(efficiency) != 1 || LOGICAL(efficiency)[0] == NA_LOGICAL) {
    Rf_error("the efficiency flag must be TRUE or FALSE");
  }
  const int thread_count = tessaline_r::thread_scalar(threads);
  const tessaline::RemovalOrders read = orders_argument(orders, m, Rf_ncols(orders), "edges");
  return curves(handle, read, LOGICAL(efficiency)[0] == 1,
                [&](const tessaline::RowBits& rows, int* largest, double* values) {
                  tessaline::edge_removal_curves(rows, tessaline::edges_of(rows), read, largest, values,
                                                 thread_count);
                });
}
