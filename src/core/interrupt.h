#pragma once

#include <chrono>
#include <exception>

#include "core/host.h"

namespace tessaline {

// A user's request to stop a long call is seen by the host, not by the
// library, which asks through the host's hooks (core/host.h). The CMake
// module has no host to ask: its hooks say "never" and do nothing.

// Thrown from inside a computation when the host holds an interrupt; every
// C++ frame unwinds normally up to the boundary, which then hands the
// interrupt back to the host with host_raise_interrupt().
struct Interrupted : std::exception {
  const char* what() const noexcept override { return "interrupted by the user"; }
};

// True when the host holds an interrupt. Only the thread that entered the
// library may call it.
inline bool host_interrupt_pending() { return host_hooks().interrupt_pending(); }

// Gives a pending interrupt back to the host from the outermost frame, once
// no C++ frame is left to unwind. In the package this is R's own interrupt
// and does not return; the CMake module never has one to give back.
inline void host_raise_interrupt() { host_hooks().raise_interrupt(); }

// Asks the host at most every kInterval, however often it is called, so that
// a loop can call it between small items of work. One per call, owned by the
// thread that entered the library.
class InterruptPoll {
 public:
  // Throws Interrupted when the host holds an interrupt.
  void check() {
    const auto now = std::chrono::steady_clock::now();
    if (now < next_) return;
    next_ = now + kInterval;
    if (host_interrupt_pending()) throw Interrupted();
  }

 private:
  static constexpr std::chrono::milliseconds kInterval{50};
  std::chrono::steady_clock::time_point next_{};
};

}  // namespace tessaline
