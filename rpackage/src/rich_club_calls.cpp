#include <cstddef>
#include <vector>

#include "call_arguments.h"
#include "calls.h"
#include "core/sparse_graph.h"
#include "rich_club/rich_club.h"
#include "asymmetry_fault.h"
#include "outcome_errors.h"

using tessaline::Outcome;

// The rich-club coefficients phi(k), k = 0..largest degree, of an undirected
// graph of n >= 1 nodes given as 0-based edges from[e] -> to[e] (also
// to[e] -> from[e] when symmetric); loops left out, NaN where fewer than two
// nodes have degree above k. There are at most n of them (no degree exceeds
// n - 1), so the result is allocated as n doubles before the work, of which
// the first count hold the coefficients: list(values, count). A graph with
// an edge i -> j but not j -> i gives the integer vector (1, i, j), i and j
// 1-based.
SEXP tl_call_rich_club(SEXP n, SEXP from, SEXP to, SEXP symmetric) {
  const tessaline_r::EdgeListArgument list = tessaline_r::edge_list_argument(n, from, to);
  const bool both_ways = tessaline_r::flag_scalar(symmetric, "symmetric");
  SEXP out = PROTECT(Rf_allocVector(VECSXP, 2));
  SET_VECTOR_ELT(out, 0, Rf_allocVector(REALSXP, list.nodes));
  double* values = REAL(VECTOR_ELT(out, 0));
  int count = 0;
  tessaline::ArcAsymmetry asymmetry;
  const Outcome outcome = tessaline::run_caught([&] {
    const tessaline::SparseGraph graph = tessaline::sparse_graph_from_edges(
        list.nodes, list.tails, list.heads, list.edges, nullptr, both_ways);
    asymmetry = tessaline::find_asymmetry(graph);
    if (asymmetry.kind != tessaline::ArcAsymmetry::kNone) return;
    const std::vector<double> phi = tessaline::rich_club_coefficients(graph);
    count = static_cast<int>(phi.size());
    for (int k = 0; k < count; ++k) values[k] = phi[k];
  });
  tessaline_r::raise_unless_done(outcome, list.nodes);
  if (asymmetry.kind != tessaline::ArcAsymmetry::kNone) {
    SEXP fault_at = tessaline_r::asymmetry_fault(asymmetry);
    UNPROTECT(1);
    return fault_at;
  }
  SET_VECTOR_ELT(out, 1, Rf_ScalarInteger(count));
  UNPROTECT(1);
  return out;
}
