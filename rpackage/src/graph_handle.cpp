#include "graph_handle.h"

#include <cstddef>
#include <memory>
#include <utility>

#include "adjacency_input.h"
#include "call_arguments.h"
#include "calls.h"
#include "outcome_errors.h"

using tessaline::Outcome;

namespace tessaline_r {
namespace {

// The tag that tells a handle from any other external pointer.
SEXP handle_tag() { return Rf_install("tessaline_graph"); }

void finalize(SEXP pointer) {
  delete static_cast<GraphHandle*>(R_ExternalPtrAddr(pointer));
  R_ClearExternalPtr(pointer);
}

GraphHandle* address_of(SEXP pointer) {
  if (TYPEOF(pointer) != EXTPTRSXP || R_ExternalPtrTag(pointer) != handle_tag()) return nullptr;
  return static_cast<GraphHandle*>(R_ExternalPtrAddr(pointer));
}

}  // namespace

namespace {

// What a handle keeps beside its form: loops, the form without them, and
// whether every arc has its reverse. That last is read by the clustering
// of the rows, which counts only a symmetric graph, and by R for a tl_graph
// (tl_call_graph_info); the row bits count any graph, so a handle of row
// bits made for one call (with_symmetry false) does without the pass.
void finish_handle(GraphHandle& handle, bool with_symmetry) {
  if (handle.bits != nullptr) {
    handle.loops = tessaline::has_loops(*handle.bits);
    if (handle.loops)
      handle.loopless_bits = std::make_unique<tessaline::RowBits>(tessaline::without_loops(*handle.bits));
    if (with_symmetry) handle.symmetric = tessaline::is_symmetric(*handle.bits);
    return;
  }
  handle.loops = tessaline::has_loops(handle.rows);
  if (handle.loops) handle.loopless_rows = tessaline::without_loops(handle.rows);
  handle.symmetric = tessaline::is_symmetric(handle.rows);
}

}  // namespace

std::size_t GraphHandle::arcs() const {
  if (bits == nullptr) return rows.arcs();
  std::size_t count = 0;
  for (int u = 0; u < nodes; ++u) count += tessaline::set_bit_count(bits->row(u), bits->words());
  return count;
}

void build_handle(GraphHandle& handle, const EdgeListArgument& list, bool symmetric) {
  handle.nodes = list.nodes;
  handle.built_symmetric = symmetric;
  handle.rows =
      tessaline::sparse_graph_from_edges(list.nodes, list.tails, list.heads, list.edges, nullptr, symmetric);
  if (tessaline::row_bits_pay(handle.nodes, handle.rows.arcs())) {
    handle.bits = std::make_unique<tessaline::RowBits>(tessaline::row_bits_of(handle.rows));
    handle.rows = tessaline::SparseGraph();
  }
  finish_handle(handle, true);
}

void build_handle(GraphHandle& handle, int nodes, tessaline::MatrixRows&& form, bool with_symmetry) {
  handle.nodes = nodes;
  handle.bits = std::move(form.bits);
  handle.rows = std::move(form.rows);
  finish_handle(handle, with_symmetry || handle.bits == nullptr);
}

const GraphHandle& graph_handle(SEXP pointer, const char* arg) {
  const GraphHandle* handle = address_of(pointer);
  if (handle == nullptr) Rf_error("'%s' must be the native graph of a tl_graph, built in this session", arg);
  return *handle;
}

}  // namespace tessaline_r

namespace {

// A pointer tagged as a handle's, its address still null, with the
// finalizer that frees whatever handle it comes to hold (also when R exits):
// made before the handle, so that a handle it holds is freed also when a
// later allocation in R fails. For the caller to protect.
SEXP empty_handle_pointer() {
  SEXP pointer = PROTECT(R_MakeExternalPtr(nullptr, tessaline_r::handle_tag(), R_NilValue));
  R_RegisterCFinalizerEx(pointer, tessaline_r::finalize, TRUE);
  UNPROTECT(1);
  return pointer;
}

// Gives pointer the handle that build(handle) fills inside the guarded work,
// only then handed to R; build returns whether there is a handle to keep.
template <class Build>
void fill_handle_pointer(SEXP pointer, int nodes, Build&& build) {
  tessaline_r::GraphHandle* built = nullptr;
  const Outcome outcome = tessaline::run_caught([&] {
    auto handle = std::make_unique<tessaline_r::GraphHandle>();
    if (build(*handle)) built = handle.release();
  });
  tessaline_r::raise_unless_done(outcome, nodes);
  R_SetExternalPtrAddr(pointer, built);
}

// Notes in the handle behind pointer the R vectors from and to of the edge
// list it was built from, so that tl_call_graph_live can tell them by
// identity, and keys a weak reference on the pointer that keeps them as long
// as the pointer lives, so that no other vector can take their place in
// memory meanwhile. Nothing refers to the weak reference (R keeps it, as it
// keeps a finalizer's): no object walk finds a cycle through it, and
// saveRDS() does not write the edges twice.
void keep_edges(SEXP pointer, SEXP from, SEXP to) {
  SEXP built_from = PROTECT(Rf_allocVector(VECSXP, 2));
  SET_VECTOR_ELT(built_from, 0, from);
  SET_VECTOR_ELT(built_from, 1, to);
  R_MakeWeakRef(pointer, built_from, R_NilValue, FALSE);
  UNPROTECT(1);
  tessaline_r::GraphHandle* handle = tessaline_r::address_of(pointer);
  handle->built_from = from;
  handle->built_to = to;
}

}  // namespace

// The handle of a graph of n >= 1 nodes given as 0-based edges from[e] ->
// to[e] (also to[e] -> from[e] when symmetric), the list checked by the
// library first.
SEXP tl_call_graph_build(SEXP n, SEXP from, SEXP to, SEXP symmetric) {
  const tessaline_r::EdgeListArgument list = tessaline_r::edge_list_argument(n, from, to);
  const bool both_ways = tessaline_r::flag_scalar(symmetric, "symmetric");
  SEXP pointer = PROTECT(empty_handle_pointer());
  fill_handle_pointer(pointer, list.nodes, [&](tessaline_r::GraphHandle& handle) {
    tessaline_r::build_handle(handle, list, both_ways);
    return true;
  });
  keep_edges(pointer, from, to);
  UNPROTECT(1);
  return pointer;
}

// The graph of a square integer, logical or numeric matrix of n >= 1 nodes,
// entry (i, k) equal to 1 the arc i -> k: list(from, to, pointer), its arcs
// 0-based in column-major order (those of which(adj == 1)) when edges is
// TRUE, else NULL and NULL, and its handle, read from the matrix itself (a
// graph made for one call needs no edges in R); or, for a matrix with an
// entry that is neither 0 nor 1, that entry's 1-based row and column. The
// library checks the entries in the pass that builds the handle's form
// (tessaline::matrix_rows), and one more pass lists the arcs (with edges),
// so a dense matrix becomes a graph without R's which() and its n^2
// logicals, nor a copy of a numeric matrix.
SEXP tl_call_graph_of_matrix(SEXP adj, SEXP edges) {
  const tessaline_r::AdjacencyArgument argument = tessaline_r::adjacency_argument(adj, 1);
  const bool with_edges = tessaline_r::flag_scalar(edges, "edges");
  const int n = argument.n;
  const std::size_t entries = static_cast<std::size_t>(n) * static_cast<std::size_t>(n);
  SEXP pointer = PROTECT(empty_handle_pointer());
  std::size_t bad = entries;
  // At most n^2 <= kMaxNodes^2 < 2^31 arcs: an R integer vector holds them.
  std::size_t arcs = 0;
  fill_handle_pointer(pointer, n, [&](tessaline_r::GraphHandle& handle) {
    tessaline::MatrixRows form = argument.doubles != nullptr ? tessaline::matrix_rows(argument.doubles, n)
                                                             : tessaline::matrix_rows(argument.ints, n);
    bad = form.first_bad;
    if (bad < entries) return false;
    arcs = form.arcs;
    tessaline_r::build_handle(handle, n, std::move(form), with_edges);
    return true;
  });
  if (bad < entries) {
    SEXP where = PROTECT(Rf_allocVector(INTSXP, 2));
    INTEGER(where)[0] = static_cast<int>(bad % static_cast<std::size_t>(n)) + 1;
    INTEGER(where)[1] = static_cast<int>(bad / static_cast<std::size_t>(n)) + 1;
    UNPROTECT(2);
    return where;
  }
  SEXP result = PROTECT(Rf_allocVector(VECSXP, 3));
  if (with_edges) {
    SEXP from = Rf_allocVector(INTSXP, static_cast<R_xlen_t>(arcs));
    SET_VECTOR_ELT(result, 0, from);
    SEXP to = Rf_allocVector(INTSXP, static_cast<R_xlen_t>(arcs));
    SET_VECTOR_ELT(result, 1, to);
    if (argument.doubles != nullptr) {
      tessaline::matrix_arcs(argument.doubles, n, INTEGER(from), INTEGER(to));
    } else {
      tessaline::matrix_arcs(argument.ints, n, INTEGER(from), INTEGER(to));
    }
    keep_edges(pointer, from, to);
  }
  SET_VECTOR_ELT(result, 2, pointer);
  UNPROTECT(2);
  return result;
}

// Whether pointer is a handle in this session built from these very edge
// vectors (the same R objects, not merely equal ones) with this n and this
// symmetric flag: FALSE after saveRDS() and readRDS(), or in another
// process, where R has cleared its address, and for a list edited by hand.
SEXP tl_call_graph_live(SEXP pointer, SEXP n, SEXP from, SEXP to, SEXP symmetric) {
  const tessaline_r::GraphHandle* handle = tessaline_r::address_of(pointer);
  if (handle == nullptr) return Rf_ScalarLogical(FALSE);
  const bool same = handle->built_from == from && handle->built_to == to && TYPEOF(n) == INTSXP &&
                    XLENGTH(n) == 1 && INTEGER(n)[0] == handle->size() && TYPEOF(symmetric) == LGLSXP &&
                    XLENGTH(symmetric) == 1 && (LOGICAL(symmetric)[0] == TRUE) == handle->built_symmetric;
  return Rf_ScalarLogical(same);
}

// c(symmetric, loops, arcs) of a handle: whether every arc has its reverse,
// whether some node has a loop, and the number of arcs (a double).
SEXP tl_call_graph_info(SEXP pointer) {
  const tessaline_r::GraphHandle& handle = tessaline_r::graph_handle(pointer, "graph");
  SEXP info = PROTECT(Rf_allocVector(REALSXP, 3));
  REAL(info)[0] = handle.symmetric ? 1.0 : 0.0;
  REAL(info)[1] = handle.loops ? 1.0 : 0.0;
  REAL(info)[2] = static_cast<double>(handle.arcs());
  UNPROTECT(1);
  return info;
}
