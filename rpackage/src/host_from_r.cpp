#include "host_from_r.h"

#include <R.h>
#include <R_ext/Random.h>
#include <Rinterface.h>
#include <Rinternals.h>

#include "generators/generators.h"
#include "uniform_draws_from_r.h"

namespace tessaline_r {
namespace {

void check_for_interrupt(void*) { R_CheckUserInterrupt(); }

// R_CheckUserInterrupt leaves by longjmp when an interrupt is pending.
// Under R_ToplevelExec that jump ends at R_ToplevelExec's own frame, which
// then returns FALSE, so no C++ frame between here and the .Call routine is
// jumped over. The interrupt is consumed by that; raise_interrupt() raises
// it again once the C++ frames have unwound.
bool interrupt_pending() { return !R_ToplevelExec(check_for_interrupt, nullptr); }

// Called from the routine's own frame with no C++ object alive: R's
// interrupt, which a tryCatch(interrupt = ) in R code sees, and which at the
// prompt returns to it.
void raise_interrupt() { Rf_onintr(); }

// R's generator state is read once for the whole call and written back after
// it, so the next draw in R continues after the library's. A malformed
// .Random.seed makes GetRNGstate raise an R error, which leaves by longjmp;
// the library takes the generator before it owns anything that needs
// unwinding.
void take_generator() { GetRNGstate(); }
void hand_back_generator() { PutRNGstate(); }

// A uniform in [0, 1) scaled to the 15-bit range of C's rand(); the clamp
// keeps a generator that can return 1.0 inside that range.
int fifteen_bit_draw() {
  const int draw = static_cast<int>(unif_rand() * (tessaline::kMaxDraw + 1.0));
  return draw < tessaline::kMaxDraw ? draw : tessaline::kMaxDraw;
}

// method is an RngGrid the package handed out (0, kNone, for R_unif_index).
std::int64_t uniform_below(int method, std::int64_t bound) {
  return UniformDrawsFromR(static_cast<RngGrid>(method)).below(bound);
}

}  // namespace

tessaline::HostHooks hooks_from_r() {
  return tessaline::HostHooks{&interrupt_pending,   &raise_interrupt,  &take_generator,
                              &hand_back_generator, &fifteen_bit_draw, &uniform_below};
}

}  // namespace tessaline_r
