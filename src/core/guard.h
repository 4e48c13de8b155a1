#pragma once

#include <new>

#include "core/interrupt.h"

namespace tessaline {

// How the C++ body of a call into the library ended: the eleven C entry
// points and the R package's .Call routines share it.
enum class Outcome { kDone, kOutOfMemory, kInterrupted, kFailed };

// Runs body and catches whatever it throws: the host cannot unwind C++
// exceptions, so none may leave a call into the library. In practice the
// failure is a scratch allocation (std::bad_alloc) or an interrupt. Every
// C++ object of the body is made inside it, so when this returns all of them
// have been destroyed: the caller may then leave by the host's own means (an
// R error or interrupt is a longjmp) without skipping a destructor. The body
// itself must not call anything of the host that can leave that way.
template <class Body>
Outcome run_caught(Body&& body) noexcept {
  try {
    body();
    return Outcome::kDone;
  } catch (const std::bad_alloc&) {
    return Outcome::kOutOfMemory;
  } catch (const Interrupted&) {
    return Outcome::kInterrupted;
  } catch (...) {
    return Outcome::kFailed;
  }
}

// Runs the body of a C entry point. When it does not finish, mark_not_computed
// writes what the call leaves instead of results (NaN in every floating
// output it would have written; nothing for the generators, whose matrix is
// untouched until their scratch is in hand), whatever stopped it. An
// interrupt is handed back to the host only here, after every frame of the
// body has unwound, since the host's way of stopping the call does not run
// C++ destructors.
template <class Body, class MarkNotComputed>
void guarded(Body&& body, MarkNotComputed&& mark_not_computed) noexcept {
  const Outcome outcome = run_caught(body);
  if (outcome == Outcome::kDone) return;
  mark_not_computed();
  if (outcome == Outcome::kInterrupted) host_raise_interrupt();
}

}  // namespace tessaline
