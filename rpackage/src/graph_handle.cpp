#include "graph_handle.h"

#include <memory>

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

void build_handle(GraphHandle& handle, const EdgeListArgument& list, bool symmetric) {
  handle.built_symmetric = symmetric;
  handle.rows =
      tessaline::sparse_graph_from_edges(list.nodes, list.tails, list.heads, list.edges, nullptr, symmetric);
  handle.loops = tessaline::has_loops(handle.rows);
  if (handle.loops) handle.loopless_rows = tessaline::without_loops(handle.rows);
  handle.symmetric = tessaline::is_symmetric(handle.rows);
}

const GraphHandle& graph_handle(SEXP pointer, const char* arg) {
  const GraphHandle* handle = address_of(pointer);
  if (handle == nullptr) Rf_error("'%s' must be the native graph of a tl_graph, built in this session", arg);
  return *handle;
}

}  // namespace tessaline_r

// The handle of a graph of n >= 1 nodes given as 0-based edges from[e] ->
// to[e] (also to[e] -> from[e] when symmetric): the list checked by the
// library first, the rows built inside the guarded work, and only then
// handed to R, with the finalizer that frees them (also when R exits).
SEXP tl_call_graph_build(SEXP n, SEXP from, SEXP to, SEXP symmetric) {
  const tessaline_r::EdgeListArgument list = tessaline_r::edge_list_argument(n, from, to);
  const bool both_ways = tessaline_r::flag_scalar(symmetric, "symmetric");
  // The handle notes the vectors it was built from, so that
  // tl_call_graph_live can tell them by identity, and a weak reference keyed
  // on the pointer keeps them as long as the pointer lives, so that no other
  // vector can take their place in memory meanwhile. Nothing refers to the
  // weak reference (R keeps it, as it keeps a finalizer's): no object walk
  // finds a cycle through it, and saveRDS() does not write the edges twice.
  SEXP built_from = PROTECT(Rf_allocVector(VECSXP, 2));
  SET_VECTOR_ELT(built_from, 0, from);
  SET_VECTOR_ELT(built_from, 1, to);
  SEXP pointer = PROTECT(R_MakeExternalPtr(nullptr, tessaline_r::handle_tag(), R_NilValue));
  R_MakeWeakRef(pointer, built_from, R_NilValue, FALSE);
  tessaline_r::GraphHandle* built = nullptr;
  const Outcome outcome = tessaline::run_caught([&] {
    auto handle = std::make_unique<tessaline_r::GraphHandle>();
    tessaline_r::build_handle(*handle, list, both_ways);
    handle->built_from = from;
    handle->built_to = to;
    built = handle.release();
  });
  tessaline_r::raise_unless_done(outcome, list.nodes);
  R_SetExternalPtrAddr(pointer, built);
  R_RegisterCFinalizerEx(pointer, tessaline_r::finalize, TRUE);
  UNPROTECT(2);
  return pointer;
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
  REAL(info)[2] = static_cast<double>(handle.rows.arcs());
  UNPROTECT(1);
  return info;
}
