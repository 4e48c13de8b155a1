#pragma once

#include <atomic>
#include <cstddef>
#include <memory>
#include <new>
#include <vector>

#include "core/physical_memory.h"

namespace tessaline {

// Per-thread scratch made up front, as much as memory allows: make() is
// called up to `wanted` times and the first std::bad_alloc ends the making,
// so a call offered more threads than it can give scratch to runs on those
// it could (at least one; when not even one fits, the bad_alloc is thrown,
// before any output is written). A measure whose bits do not depend on how
// many threads share its items gives the same bits either way. take() hands
// each thread of a parallel_for its own scratch.
//
// A pool told what each scratch takes (bytes_each > 0) also makes no more
// than half the machine's physical memory holds (at least one): past that,
// an overcommitting system grants the memory and later kills the process
// as the threads touch it.
template <class Scratch>
class ScratchPool {
 public:
  template <class Make>
  ScratchPool(int wanted, Make&& make, std::size_t bytes_each = 0) {
    wanted = affordable(wanted, bytes_each, physical_memory_bytes() / 2);
    for (int t = 0; t < wanted; ++t) {
      try {
        scratch_.push_back(std::make_unique<Scratch>(make()));
      } catch (const std::bad_alloc&) {
        if (scratch_.empty()) throw;
        break;
      }
    }
  }

  // How many of `wanted` scratches of bytes_each fit in budget bytes (at
  // least one; every one wanted when either size is 0, unknown).
  static int affordable(int wanted, std::size_t bytes_each, std::size_t budget) {
    if (bytes_each == 0 || budget == 0 || wanted <= 1) return wanted;
    const std::size_t fit = budget / bytes_each;
    return fit < 1 ? 1 : fit < static_cast<std::size_t>(wanted) ? static_cast<int>(fit) : wanted;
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
