#pragma once

#include <algorithm>
#include <atomic>
#include <exception>
#include <mutex>
#include <thread>
#include <vector>

#include "core/interrupt.h"

namespace tessaline {

// Runs body(item, scratch) for every item in 0..count-1 on up to `threads`
// threads, the calling thread among them, and returns once all are done.
//
// Each item is taken by exactly one thread through one shared counter, so
// which thread runs which item changes from call to call. A body therefore
// writes only the slots of its own item, and whatever combines those slots
// runs after this returns, on one thread and in a fixed order: that is how a
// threaded measure gives the same bits at every thread count.
//
// Every thread makes its own scratch with make_scratch() before its first
// item. Workers are started and joined within the call, nothing outlives it,
// and nothing is shared but the counter, the stop flag and the first error.
//
// The calling thread asks the host about an interrupt between its items.
// When one is pending, or a body or a scratch allocation throws, the stop
// flag goes up: no thread starts another item, each finishes the one it has,
// and after the join the first exception is rethrown here (Interrupted for
// an interrupt). With one thread nothing is started at all.
template <class MakeScratch, class Body>
void parallel_for(int threads, int count, MakeScratch&& make_scratch, Body&& body) {
  if (count <= 0) return;
  threads = std::max(1, std::min(threads, count));
  InterruptPoll poll;
  if (threads == 1) {
    auto scratch = make_scratch();
    for (int item = 0; item < count; ++item) {
      poll.check();
      body(item, scratch);
    }
    return;
  }

  std::atomic<int> next{0};
  std::atomic<bool> stop{false};
  std::exception_ptr error;
  std::mutex error_mutex;
  const auto fail = [&](std::exception_ptr e) {
    const std::lock_guard<std::mutex> lock(error_mutex);
    if (!error) error = e;
    stop.store(true, std::memory_order_relaxed);
  };
  const auto work = [&](bool polls) {
    try {
      auto scratch = make_scratch();
      while (!stop.load(std::memory_order_relaxed)) {
        if (polls) poll.check();
        const int item = next.fetch_add(1, std::memory_order_relaxed);
        if (item >= count) break;
        body(item, scratch);
      }
    } catch (...) {
      fail(std::current_exception());
    }
  };

  std::vector<std::thread> workers;
  workers.reserve(static_cast<std::size_t>(threads - 1));
  try {
    for (int t = 1; t < threads; ++t) workers.emplace_back(work, false);
  } catch (...) {
    // A thread that cannot be started leaves the work to those that were.
  }
  work(true);
  for (std::thread& worker : workers) worker.join();
  if (error) std::rethrow_exception(error);
}

}  // namespace tessaline
