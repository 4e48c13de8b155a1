#pragma once

#include <chrono>
#include <exception>

namespace tessaline {

// A user's request to stop a long call is seen by the host, not by the
// library. The CMake module has no host to ask: its definitions of the two
// host functions below say "never" and do nothing. The R package compiles
// its own (TESSALINE_R_HOST), which ask R under R_ToplevelExec so that R's
// long jump never crosses a C++ frame.

// Thrown from inside a computation when the host holds an interrupt; every
// C++ frame unwinds normally up to the boundary, which then hands the
// interrupt back to the host with host_raise_interrupt().
struct Interrupted : std::exception {
  const char* what() const noexcept override { return "interrupted by the user"; }
};

// True when the host holds an interrupt. Only the thread that entered the
// library may call it.
bool host_interrupt_pending();

// Gives a pending interrupt back to the host from the outermost frame, once
// no C++ frame is left to unwind. In the package this is R's own interrupt
// and does not return; the CMake module never has one to give back.
void host_raise_interrupt();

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
