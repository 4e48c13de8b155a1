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

// The number of arguments R passes to a routine, from its declaration.
template <class... Arguments>
constexpr int arity(SEXP (*)(Arguments...)) {
  return static_cast<int>(sizeof...(Arguments));
}

const R_CallMethodDef kCallMethods[] = {
#define TL_CALL(name, arguments) {#name, routine(&tl_call_##name), arity(&tl_call_##name)},
#include "routine_list.h"
#undef TL_CALL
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
