#include <R.h>
#include <R_ext/Rdynload.h>
#include <R_ext/Visibility.h>
#include <Rinternals.h>

#include "calls.h"
#include "core/host.h"
#include "host_from_r.h"
#include "interface/tessaline.h"
#include "small_world_calls.h"

// Registers the library's host entry points for .C, by name and with the
// types of their arguments, so that .C("Rkfun", ..., PACKAGE = "tessaline")
// works as before and refuses a double where an int vector is read; and the
// package's .Call routines. Nothing is found by dynamic lookup. Before that,
// the library's host hooks: R's interrupt and R's generator.
//
// ij and reachable_component take values, not addresses, so .C cannot call
// them rightly: they are offered to other packages' native code instead,
// through R_GetCCallable("tessaline", "ij") and so on.

namespace {

// R keeps every routine as a DL_FUNC and calls it with its own argument
// list; the cast passes through void (*)(), the type that stands for any
// function.
template <class Function>
DL_FUNC routine(Function* function) {
  return reinterpret_cast<DL_FUNC>(reinterpret_cast<void (*)()>(function));
}

R_NativePrimitiveArgType kNodeAndMatrixToDoubles[] = {INTSXP, INTSXP, INTSXP, REALSXP};
R_NativePrimitiveArgType kMatrixToDoubles[] = {INTSXP, INTSXP, REALSXP};
R_NativePrimitiveArgType kPathLength[] = {INTSXP, INTSXP, INTSXP, INTSXP, REALSXP};
R_NativePrimitiveArgType kWeightedToDoubles[] = {INTSXP, INTSXP, REALSXP, REALSXP};
R_NativePrimitiveArgType kEfficiency[] = {INTSXP, INTSXP, REALSXP, REALSXP, REALSXP, REALSXP};
R_NativePrimitiveArgType kGenerator[] = {INTSXP, INTSXP, INTSXP};

const R_CMethodDef kCMethods[] = {
    {"Rreachable_component", routine(&Rreachable_component), 4, kNodeAndMatrixToDoubles},
    {"Rconnex_components", routine(&Rconnex_components), 3, kMatrixToDoubles},
    {"Rcharac_path_length", routine(&Rcharac_path_length), 5, kPathLength},
    {"Rkfun", routine(&Rkfun), 3, kMatrixToDoubles},
    {"Rcpfun", routine(&Rcpfun), 3, kMatrixToDoubles},
    {"Rlpfun", routine(&Rlpfun), 4, kWeightedToDoubles},
    {"Refficiencyfun", routine(&Refficiencyfun), 6, kEfficiency},
    {"Rregsim", routine(&Rregsim), 3, kGenerator},
    {"Rrandsim", routine(&Rrandsim), 3, kGenerator},
    {nullptr, nullptr, 0, nullptr}};

const R_CallMethodDef kCallMethods[] = {
    {"check_adjacency", routine(&tl_call_check_adjacency), 1},
    {"check_lengths", routine(&tl_call_check_lengths), 3},
    {"reachable", routine(&tl_call_reachable), 2},
    {"components", routine(&tl_call_components), 1},
    {"path_length", routine(&tl_call_path_length), 3},
    {"degree", routine(&tl_call_degree), 2},
    {"clustering", routine(&tl_call_clustering), 3},
    {"mean_path_length", routine(&tl_call_mean_path_length), 3},
    {"efficiency", routine(&tl_call_efficiency), 3},
    {"ring_lattice", routine(&tl_call_ring_lattice), 2},
    {"random_graph", routine(&tl_call_random_graph), 2},
    {"small_world_measure", routine(&tl_call_small_world_measure), 4},
    {"small_world_measure_edges", routine(&tl_call_small_world_measure_edges), 5},
    {"small_world_reference", routine(&tl_call_small_world_reference), 11},
    {"small_world_weighted_reference", routine(&tl_call_small_world_weighted_reference), 14},
    {"small_world_generate", routine(&tl_call_small_world_generate), 7},
    {"small_world_generate_edges", routine(&tl_call_small_world_generate_edges), 7},
    {"small_world_batch", routine(&tl_call_small_world_batch), 21},
    {"threshold", routine(&tl_call_threshold), 5},
    {"degree_orders", routine(&tl_call_degree_orders), 1},
    {"betweenness_orders", routine(&tl_call_betweenness_orders), 2},
    {"resilience", routine(&tl_call_resilience), 5},
    {"edge_orders", routine(&tl_call_edge_orders), 1},
    {"edge_resilience", routine(&tl_call_edge_resilience), 4},
    {"local_efficiency", routine(&tl_call_local_efficiency), 3},
    {"weighted_clustering", routine(&tl_call_weighted_clustering), 3},
    {"threshold_series", routine(&tl_call_threshold_series), 6},
    {"series_correlations", routine(&tl_call_series_correlations), 2},
    {"sparse_measure", routine(&tl_call_sparse_measure), 8},
    {"hop_efficiency", routine(&tl_call_hop_efficiency), 2},
    {"range_counts", routine(&tl_call_range_counts), 8},
    {"combine_ranges", routine(&tl_call_combine_ranges), 2},
    {"sparse_weighted", routine(&tl_call_sparse_weighted), 8},
    {"graph_build", routine(&tl_call_graph_build), 4},
    {"graph_live", routine(&tl_call_graph_live), 5},
    {"graph_info", routine(&tl_call_graph_info), 1},
    {"graph_measure", routine(&tl_call_graph_measure), 5},
    {"limits", routine(&tl_call_limits), 0},
    {"nbs", routine(&tl_call_nbs), 8},
    {"propensity", routine(&tl_call_propensity), 5},
    {"betweenness", routine(&tl_call_betweenness), 8},
    {"modules", routine(&tl_call_modules), 10},
    {"rich_club", routine(&tl_call_rich_club), 4},
    {nullptr, nullptr, 0}};

}  // namespace

// The host hooks go in first, once, before R can call any routine; they are
// only read afterwards.
extern "C" attribute_visible void R_init_tessaline(DllInfo* dll) {
  tessaline::set_host_hooks(tessaline_r::hooks_from_r());
  R_registerRoutines(dll, kCMethods, kCallMethods, nullptr, nullptr);
  R_useDynamicSymbols(dll, FALSE);
  R_RegisterCCallable("tessaline", "ij", routine(&ij));
  R_RegisterCCallable("tessaline", "reachable_component", routine(&reachable_component));
}
