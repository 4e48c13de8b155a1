#pragma once

#include <new>

#include "core/interrupt.h"

namespace tessaline_r {

// How the C++ work inside a .Call routine ended.
enum class Outcome { kDone, kOutOfMemory, kInterrupted, kFailed };

// Runs work() and reports how it ended instead of letting an exception
// leave. Every C++ object of the work is made inside work(), so when this
// returns all of them have been destroyed: the routine may then raise an R
// error or R's interrupt, both of which leave by longjmp, without skipping
// a destructor. work() itself must not call anything of R that can raise.
template <class Work>
Outcome run_guarded(Work&& work) noexcept {
  try {
    work();
    return Outcome::kDone;
  } catch (const std::bad_alloc&) {
    return Outcome::kOutOfMemory;
  } catch (const tessaline::Interrupted&) {
    return Outcome::kInterrupted;
  } catch (...) {
    return Outcome::kFailed;
  }
}

// Hands an outcome other than kDone back to R from the routine's own frame:
// an R error that names n for memory or an unexpected failure, R's own
// interrupt for an interrupt. Returns only for kDone.
void settle(Outcome outcome, int n);

}  // namespace tessaline_r
