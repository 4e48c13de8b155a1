#include <R.h>
#include <R_ext/Rdynload.h>
#include <R_ext/Visibility.h>
#include <Rinternals.h>

#include "calls.h"
#include "small_world.h"
#include "interface/tessaline.h"

// Registers the library's host entry points for .C, by name and with the
// types of their arguments, so that .C("Rkfun", ..., PACKAGE = "tessaline")
// works as before and refuses a double where an int vector is read; and the
// package's .Call routines. Nothing is found by dynamic lookup.
//
// ij and reachable_component take values, not addresses, so .C cannot call
// them rightly: they are offered to other packages' native code instead,
// through R_GetCCallable("tessaline", "ij") and so on.

namespace {

R_NativePrimitiveArgType kNodeAndMatrixToDoubles[] = {INTSXP, INTSXP, INTSXP, REALSXP};
R_NativePrimitiveArgType kMatrixToDoubles[] = {INTSXP, INTSXP, REALSXP};
R_NativePrimitiveArgType kPathLength[] = {INTSXP, INTSXP, INTSXP, INTSXP, REALSXP};
R_NativePrimitiveArgType kWeightedToDoubles[] = {INTSXP, INTSXP, REALSXP, REALSXP};
R_NativePrimitiveArgType kEfficiency[] = {INTSXP, INTSXP, REALSXP, REALSXP, REALSXP, REALSXP};
R_NativePrimitiveArgType kGenerator[] = {INTSXP, INTSXP, INTSXP};

const R_CMethodDef kCMethods[] = {
    {"Rreachable_component", reinterpret_cast<DL_FUNC>(&Rreachable_component), 4, kNodeAndMatrixToDoubles},
    {"Rconnex_components", reinterpret_cast<DL_FUNC>(&Rconnex_components), 3, kMatrixToDoubles},
    {"Rcharac_path_length", reinterpret_cast<DL_FUNC>(&Rcharac_path_length), 5, kPathLength},
    {"Rkfun", reinterpret_cast<DL_FUNC>(&Rkfun), 3, kMatrixToDoubles},
    {"Rcpfun", reinterpret_cast<DL_FUNC>(&Rcpfun), 3, kMatrixToDoubles},
    {"Rlpfun", reinterpret_cast<DL_FUNC>(&Rlpfun), 4, kWeightedToDoubles},
    {"Refficiencyfun", reinterpret_cast<DL_FUNC>(&Refficiencyfun), 6, kEfficiency},
    {"Rregsim", reinterpret_cast<DL_FUNC>(&Rregsim), 3, kGenerator},
    {"Rrandsim", reinterpret_cast<DL_FUNC>(&Rrandsim), 3, kGenerator},
    {nullptr, nullptr, 0, nullptr}};

const R_CallMethodDef kCallMethods[] = {
    {"check_adjacency", reinterpret_cast<DL_FUNC>(&tl_call_check_adjacency), 1},
    {"check_lengths", reinterpret_cast<DL_FUNC>(&tl_call_check_lengths), 2},
    {"reachable", reinterpret_cast<DL_FUNC>(&tl_call_reachable), 2},
    {"components", reinterpret_cast<DL_FUNC>(&tl_call_components), 1},
    {"path_length", reinterpret_cast<DL_FUNC>(&tl_call_path_length), 3},
    {"degree", reinterpret_cast<DL_FUNC>(&tl_call_degree), 2},
    {"clustering", reinterpret_cast<DL_FUNC>(&tl_call_clustering), 3},
    {"mean_path_length", reinterpret_cast<DL_FUNC>(&tl_call_mean_path_length), 4},
    {"efficiency", reinterpret_cast<DL_FUNC>(&tl_call_efficiency), 4},
    {"ring_lattice", reinterpret_cast<DL_FUNC>(&tl_call_ring_lattice), 2},
    {"random_graph", reinterpret_cast<DL_FUNC>(&tl_call_random_graph), 2},
    {"small_world_measure", reinterpret_cast<DL_FUNC>(&tl_call_small_world_measure), 2},
    {"small_world_reference", reinterpret_cast<DL_FUNC>(&tl_call_small_world_reference), 7},
    {"small_world_generate", reinterpret_cast<DL_FUNC>(&tl_call_small_world_generate), 5},
    {nullptr, nullptr, 0}};

}  // namespace

extern "C" attribute_visible void R_init_tessaline(DllInfo* dll) {
  R_registerRoutines(dll, kCMethods, kCallMethods, nullptr, nullptr);
  R_useDynamicSymbols(dll, FALSE);
  R_RegisterCCallable("tessaline", "ij", reinterpret_cast<DL_FUNC>(&ij));
  R_RegisterCCallable("tessaline", "reachable_component", reinterpret_cast<DL_FUNC>(&reachable_component));
}
