#pragma once

#include "core/interrupt.h"

namespace tessaline {

// How the body of a C entry point ended.
enum class Outcome { kDone, kFailed, kInterrupted };

// Runs body and catches whatever it throws: the host cannot unwind C++
// exceptions, so none may leave an entry point. In practice the failure is a
// scratch allocation (std::bad_alloc) or an interrupt.
template <class Body>
Outcome run_caught(Body&& body) noexcept {
  try {
    body();
    return Outcome::kDone;
  } catch (const Interrupted&) {
    return Outcome::kInterrupted;
  } catch (...) {
    return Outcome::kFailed;
  }
}

// Runs the body of a C entry point. When it does not finish, mark_not_computed
// writes what the call leaves instead of results (NaN in every floating
// output it would have written; nothing for the generators, whose matrix is
// untouched until their scratch is in hand). An interrupt is handed back to
// the host only here, after every frame of the body has unwound, since the
// host's way of stopping the call does not run C++ destructors.
template <class Body, class MarkNotComputed>
void guarded(Body&& body, MarkNotComputed&& mark_not_computed) noexcept {
  const Outcome outcome = run_caught(body);
  if (outcome == Outcome::kDone) return;
  mark_not_computed();
  if (outcome == Outcome::kInterrupted) host_raise_interrupt();
}

}  // namespace tessaline
