#pragma once

#include <atomic>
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

// The stop flag of the parallel loop a worker thread runs items of, or
// null on the thread that entered the library. Only that thread may ask
// the host; a worker instead reads the flag, which the entering thread (or
// a worker that failed) raises, so every poll below works on every thread.
// It is thread-local rather than passed down because the polls sit deep in
// the families (a swap loop, a search inside a measure of a reference
// graph built on a worker), and each thread has exactly one loop it works
// for at a time. StopFlagScope sets it for as long as the worker runs.
inline const std::atomic<bool>*& worker_stop_flag() {
  thread_local const std::atomic<bool>* flag = nullptr;
  return flag;
}

class StopFlagScope {
 public:
  explicit StopFlagScope(const std::atomic<bool>* flag) : outer_(worker_stop_flag()) {
    worker_stop_flag() = flag;
  }
  ~StopFlagScope() { worker_stop_flag() = outer_; }
  StopFlagScope(const StopFlagScope&) = delete;
  StopFlagScope& operator=(const StopFlagScope&) = delete;

 private:
  const std::atomic<bool>* outer_;
};

// Asks the host at most every kInterval, however often it is called, so that
// a loop can call it between small items of work. On a worker thread of a
// parallel loop it reads the loop's stop flag instead (one relaxed load), at
// every call: so a worker stops at its next poll once the entering thread
// has seen the interrupt, on whatever thread the loop runs.
class InterruptPoll {
 public:
  // Throws Interrupted when the host holds an interrupt, or, on a worker,
  // when its loop has been told to stop.
  void check() {
    if (const std::atomic<bool>* stop = worker_stop_flag()) {
      if (stop->load(std::memory_order_relaxed)) throw Interrupted();
      return;
    }
    const auto now = std::chrono::steady_clock::now();
    if (now < next_) return;
    next_ = now + kInterval;
    if (host_interrupt_pending()) throw Interrupted();
  }

  static constexpr std::chrono::milliseconds kInterval{50};

 private:
  std::chrono::steady_clock::time_point next_{};
};

}  // namespace tessaline
