#pragma once

#include <atomic>
#include <memory>
#include <new>
#include <vector>

namespace tessaline {

// Per-thread scratch made up front, as much as memory allows: make() is
// called up to `wanted` times and the first std::bad_alloc ends the making,
// so a call offered more threads than it can give scratch to runs on those
// it could (at least one; when not even one fits, the bad_alloc is thrown,
// before any output is written). A measure whose bits do not depend on how
// many threads share its items gives the same bits either way. take() hands
// each thread of a parallel_for its own scratch.
template <class Scratch>
class ScratchPool {
 public:
  template <class Make>
  ScratchPool(int wanted, Make&& make) {
    for (int t = 0; t < wanted; ++t) {
      try {
        scratch_.push_back(std::make_unique<Scratch>(make()));
      } catch (const std::bad_alloc&) {
        if (scratch_.empty()) throw;
        break;
      }
    }
  }

  int size() const { return static_cast<int>(scratch_.size()); }
  Scratch* take() {
    return scratch_[static_cast<std::size_t>(taken_.fetch_add(1, std::memory_order_relaxed))].get();
  }
  Scratch& at(int t) { return *scratch_[static_cast<std::size_t>(t)]; }

 private:
  std::vector<std::unique_ptr<Scratch>> scratch_;
  std::atomic<int> taken_{0};
};

}  // namespace tessaline
