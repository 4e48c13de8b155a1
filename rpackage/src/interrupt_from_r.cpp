#include <R.h>
#include <Rinterface.h>
#include <Rinternals.h>

#include "core/interrupt.h"

// The library's two host functions over R's own interrupt handling, built
// into the package only (TESSALINE_R_HOST); the CMake module keeps the
// definitions that never see an interrupt.

namespace tessaline {
namespace {

void check_for_interrupt(void*) { R_CheckUserInterrupt(); }

}  // namespace

// R_CheckUserInterrupt leaves by longjmp when an interrupt is pending.
// Under R_ToplevelExec that jump ends at R_ToplevelExec's own frame, which
// then returns FALSE, so no C++ frame between here and the .Call routine is
// jumped over. The interrupt is consumed by that; host_raise_interrupt()
// raises it again once the C++ frames have unwound.
bool host_interrupt_pending() { return !R_ToplevelExec(check_for_interrupt, nullptr); }

// Called from the .Call routine's own frame with no C++ object alive: R's
// interrupt, which a tryCatch(interrupt = ) in R code sees, and which at the
// prompt returns to it.
void host_raise_interrupt() { Rf_onintr(); }

}  // namespace tessaline
