#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "call_arguments.h"
#include "calls.h"
#include "centrality/centrality.h"
#include "core/sparse_graph.h"
#include "outcome_errors.h"

using tessaline::Outcome;
using tessaline::SparseGraph;

namespace {

// The arc v -> u of a graph whose runs ascend, by binary search.
std::size_t arc_index(const SparseGraph& graph, int v, int u) {
  const std::uint32_t* at =
      std::lower_bound(graph.arcs_begin(v), graph.arcs_end(v), static_cast<std::uint32_t>(u));
  return static_cast<std::size_t>(at - graph.target.data());
}

}  // namespace

// Betweenness of a graph of n >= 1 nodes given as 0-based edges from[e] ->
// to[e] (also to[e] -> from[e] when symmetric) with lengths[e] beside each,
// or NULL for hops; an arc given twice keeps the least length. Returns
// list(node, undirected, from, to, value): the sums over ordered pairs of
// the library (tessaline::betweenness) for every node; whether the graph is
// undirected (directed FALSE and every arc's reverse there with the same
// length); and, when edges is TRUE, the edges 1-based with their sums: for
// an undirected graph each edge once, from < to, its two arcs' sums added,
// else every arc. Loops are left out of the edges (they carry no path).
SEXP tl_call_betweenness(SEXP n, SEXP from, SEXP to, SEXP lengths, SEXP symmetric, SEXP directed, SEXP edges,
                         SEXP threads) {
  const tessaline_r::EdgeListArgument list = tessaline_r::edge_list_argument(n, from, to);
  const int nodes = list.nodes;
  if (!Rf_isNull(lengths) && (TYPEOF(lengths) != REALSXP || XLENGTH(lengths) != XLENGTH(from))) {
    Rf_error("'lengths' must be NULL or a double vector of the length of 'from'");
  }
  const bool both_ways = tessaline_r::flag_scalar(symmetric, "symmetric");
  const bool as_directed = tessaline_r::flag_scalar(directed, "directed");
  const bool with_edges = tessaline_r::flag_scalar(edges, "edges");
  const int thread_count = tessaline_r::thread_scalar(threads);
  const double* values = Rf_isNull(lengths) ? nullptr : REAL(lengths);

  // Every result is allocated here, before any C++ object exists: the edges
  // at their most (every arc), trimmed once the work is done and its objects
  // are gone.
  const R_xlen_t most = with_edges ? static_cast<R_xlen_t>(list.edges) * (both_ways ? 2 : 1) : 0;
  SEXP node = PROTECT(Rf_allocVector(REALSXP, nodes));
  SEXP edge_from = PROTECT(with_edges ? Rf_allocVector(INTSXP, most) : R_NilValue);
  SEXP edge_to = PROTECT(with_edges ? Rf_allocVector(INTSXP, most) : R_NilValue);
  SEXP edge_value = PROTECT(with_edges ? Rf_allocVector(REALSXP, most) : R_NilValue);
  int* tails = with_edges ? INTEGER(edge_from) : nullptr;
  int* heads = with_edges ? INTEGER(edge_to) : nullptr;
  double* shares = with_edges ? REAL(edge_value) : nullptr;
  bool undirected = false;
  R_xlen_t kept = 0;
  const Outcome outcome = tessaline::run_caught([&] {
    const SparseGraph graph =
        tessaline::sparse_graph_from_edges(nodes, list.tails, list.heads, list.edges, values, both_ways);
    undirected = !as_directed && tessaline::find_asymmetry(graph).kind == tessaline::ArcAsymmetry::kNone;
    std::vector<double> arc(with_edges ? graph.arcs() : 0);
    tessaline::betweenness(graph, REAL(node), with_edges ? arc.data() : nullptr, thread_count);
    for (int v = 0; with_edges && v < nodes; ++v) {
      for (std::size_t a = graph.offset[v]; a < graph.offset[static_cast<std::size_t>(v) + 1]; ++a) {
        const int w = static_cast<int>(graph.target[a]);
        if (w == v || (undirected && w < v)) continue;
        tails[kept] = v + 1;
        heads[kept] = w + 1;
        shares[kept] = undirected ? arc[a] + arc[arc_index(graph, w, v)] : arc[a];
        ++kept;
      }
    }
  });
  tessaline_r::raise_unless_done(outcome, nodes);
  int trimmed = 0;
  if (with_edges) {
    edge_from = PROTECT(Rf_xlengthgets(edge_from, kept));
    edge_to = PROTECT(Rf_xlengthgets(edge_to, kept));
    edge_value = PROTECT(Rf_xlengthgets(edge_value, kept));
    trimmed = 3;
  }
  SEXP result = PROTECT(Rf_allocVector(VECSXP, 5));
  SET_VECTOR_ELT(result, 0, node);
  SET_VECTOR_ELT(result, 1, Rf_ScalarLogical(undirected));
  SET_VECTOR_ELT(result, 2, edge_from);
  SET_VECTOR_ELT(result, 3, edge_to);
  SET_VECTOR_ELT(result, 4, edge_value);
  UNPROTECT(5 + trimmed);
  return result;
}
