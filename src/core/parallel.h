#pragma once

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <exception>
#include <mutex>
#include <thread>
#include <vector>

#include "core/interrupt.h"

namespace tessaline {

// Work a thread must get before starting it pays, in "steps" of about one to
// three nanoseconds of one core's work (an arc relaxed, a word ANDed and
// counted). Starting and joining threads costs more the more are started,
// so a call that would barely pay for a second thread gains nothing from
// eight; each extra thread must carry several times its own start-up cost.
// bench/README_tuning.md has the timings this figure was set from.
constexpr double kStepsPerThread = 2e6;

// Whether a threaded measure keeps a call too small to gain from threads on
// one thread (what every caller wants), or shares out even the smallest call
// (what a test wants, to run the threaded code on small inputs).
enum class ThreadUse { kWhenWorthIt, kAlways };

// The number of threads a call of `items` items of about steps_per_item
// steps each should use, at most `threads` and never more than there are
// items; for kWhenWorthIt, also no more than its work pays for.
inline int threads_worth_starting(int threads, int items, double steps_per_item, ThreadUse use) {
  int by_work = threads;
  if (use == ThreadUse::kWhenWorthIt) {
    const double worth = static_cast<double>(items) * steps_per_item / kStepsPerThread;
    by_work = worth < 1.0 ? 1 : worth > threads ? threads : static_cast<int>(worth);
  }
  return std::max(1, std::min(by_work, items));
}

// Runs body(item, scratch) for every item in 0..count-1 on up to `threads`
// threads, the calling thread among them, and returns once all are done.
//
// Each item is taken by exactly one thread through one shared counter, so
// which thread runs which item changes from call to call. A body therefore
// writes only the slots of its own item, and whatever combines those slots
// runs after this returns, on one thread and in a fixed order: that is how a
// threaded measure gives the same bits at every thread count.
//
// Every thread makes its own scratch with make_scratch(), and no thread
// starts an item until every thread has its scratch: a scratch allocation
// that fails therefore fails before any item has written an output, at every
// thread count. Workers are started and joined within the call, nothing
// outlives it, and nothing is shared but the counter, the gate, the stop
// flag and the first error. A worker that cannot be started leaves its share
// to the others.
//
// The calling thread asks the host about an interrupt between its items,
// and, once the items are all taken, every InterruptPoll::kInterval while
// it waits for the workers. When one is pending, or a body or a scratch
// allocation throws, the stop flag goes up: no thread starts another item,
// and after the join the first exception is rethrown here (Interrupted for
// an interrupt). The workers run with the stop flag as theirs (see
// StopFlagScope), so a body that polls (a swap loop, a search) ends its item
// at its next poll too, rather than finishing it. With one thread nothing
// is started at all.
//
// CallingThread::kWatches keeps the calling thread out of the items: the
// items run on `threads` workers, and the calling thread only opens the
// gate and polls the host while it waits. That is for items that each run
// for seconds through stretches without a poll (a reference graph of 10^6
// nodes being sorted, built and measured): a calling thread inside such a
// stretch would see an interrupt only at its end, and the workers, which
// may not ask the host, not at all. If no worker can be started, the
// calling thread runs the items itself.
enum class CallingThread { kWorks, kWatches };

template <class MakeScratch, class Body>
void parallel_for(int threads, int count, MakeScratch&& make_scratch, Body&& body,
                  CallingThread calling = CallingThread::kWorks) {
  if (count <= 0) return;
  threads = std::max(1, std::min(threads, count));
  InterruptPoll poll;
  if (threads == 1 && calling == CallingThread::kWorks) {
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
  const auto run_items = [&](auto& scratch, bool polls) {
    while (!stop.load(std::memory_order_relaxed)) {
      if (polls) poll.check();
      const int item = next.fetch_add(1, std::memory_order_relaxed);
      if (item >= count) break;
      body(item, scratch);
    }
  };

  // The gate: workers with their scratch (or its failure) in hand count
  // themselves in and wait; the calling thread opens it once all are in, or
  // at once when its own scratch fails. A failure sets the stop flag before
  // its thread counts itself in, and the mutex orders that before the opening,
  // so every thread sees the flag when it passes.
  std::mutex gate_mutex;
  std::condition_variable gate;
  int ready = 0;
  bool open = false;
  const auto arrive = [&] {
    const std::lock_guard<std::mutex> lock(gate_mutex);
    ++ready;
    gate.notify_all();
  };
  const auto open_gate = [&] {
    const std::lock_guard<std::mutex> lock(gate_mutex);
    open = true;
    gate.notify_all();
  };
  // The workers that have ended, for the calling thread's wait.
  std::mutex done_mutex;
  std::condition_variable done;
  int finished = 0;
  struct Finish {
    std::mutex& mutex;
    std::condition_variable& done;
    int& finished;
    ~Finish() {
      const std::lock_guard<std::mutex> lock(mutex);
      ++finished;
      done.notify_all();
    }
  };
  const auto worker = [&] {
    const Finish finish{done_mutex, done, finished};
    const StopFlagScope as_worker(&stop);
    bool arrived = false;
    try {
      auto scratch = make_scratch();
      arrive();
      arrived = true;
      {
        std::unique_lock<std::mutex> lock(gate_mutex);
        gate.wait(lock, [&] { return open; });
      }
      run_items(scratch, false);
    } catch (...) {
      fail(std::current_exception());
      if (!arrived) arrive();
    }
  };

  const int wanted = calling == CallingThread::kWatches ? threads : threads - 1;
  std::vector<std::thread> workers;
  workers.reserve(static_cast<std::size_t>(wanted));
  try {
    for (int t = 0; t < wanted; ++t) workers.emplace_back(worker);
  } catch (...) {
    // A thread that cannot be started leaves the work to those that were.
  }
  const int started = static_cast<int>(workers.size());
  try {
    if (calling == CallingThread::kWatches && started > 0) {
      std::unique_lock<std::mutex> lock(gate_mutex);
      gate.wait(lock, [&] { return ready == started; });
      lock.unlock();
      open_gate();
    } else {
      auto scratch = make_scratch();
      {
        std::unique_lock<std::mutex> lock(gate_mutex);
        gate.wait(lock, [&] { return ready == started; });
      }
      open_gate();
      run_items(scratch, true);
    }
  } catch (...) {
    fail(std::current_exception());
    open_gate();
  }
  {
    std::unique_lock<std::mutex> lock(done_mutex);
    while (!done.wait_for(lock, InterruptPoll::kInterval, [&] { return finished == started; })) {
      if (stop.load(std::memory_order_relaxed)) continue;
      lock.unlock();
      try {
        poll.check();
      } catch (...) {
        fail(std::current_exception());
      }
      lock.lock();
    }
  }
  for (std::thread& worker_thread : workers) worker_thread.join();
  if (error) std::rethrow_exception(error);
}

}  // namespace tessaline
