/*
 * Replaces the binary's global operator new and delete so that a test can make chosen allocations
 * fail. Every form of new goes through take or take_aligned, which first ask should_fail and throw
 * std::bad_alloc when it says yes; otherwise the C heap serves the request. A FailingAllocations
 * object holds no state of its own: its constructors fill the file-scope settings and counters and
 * then arm them, and its destructor disarms them. Since that state is shared, only one such object
 * should be alive at a time.
 */
#include "allocation/failing_new.h"

#include <atomic>
#include <cstdlib>
#include <new>

namespace allocation {
namespace {

// operator new has no context to carry the arming in, so it lives at file
// scope; a test arms it only around the call under test. Atomics, because
// the library's worker threads allocate too.
std::atomic<bool> armed{false};
std::atomic<long> attempts_made{0};
std::atomic<long> failures_made{0};
long first_failure = 0;
FailingAllocations::Mode failure_mode = FailingAllocations::Mode::kNever;
// For the heap short of large blocks: large ones granted so far and the size
// that counts as large (0 when that heap is not in use).
std::atomic<long> large_granted{0};
std::size_t large_bytes = 0;

bool should_fail(std::size_t size) {
  // Acquire pairs with the release store that ends each constructor, so a thread that sees the
  // flag set also sees the plain settings written before it.
  if (!armed.load(std::memory_order_acquire)) return false;
  if (large_bytes != 0) {
    // Small requests leave before the counter, so under this heap attempts() counts large ones
    // only.
    if (size < large_bytes) return false;
    attempts_made.fetch_add(1, std::memory_order_relaxed);
    // fetch_sub returns the value before the decrement: with 2 granted, successive large requests
    // see 2, 1, 0, and the third is the first to fail.
    if (large_granted.fetch_sub(1, std::memory_order_relaxed) > 0) return false;
    failures_made.fetch_add(1, std::memory_order_relaxed);
    return true;
  }
  // fetch_add hands each caller a distinct number starting at 0, even when several threads
  // allocate at once.
  const long number = attempts_made.fetch_add(1, std::memory_order_relaxed);
  const bool fail = failure_mode == FailingAllocations::Mode::kOnly         ? number == first_failure
                    : failure_mode == FailingAllocations::Mode::kFromThenOn ? number >= first_failure
                                                                            : false;
  if (fail) failures_made.fetch_add(1, std::memory_order_relaxed);
  return fail;
}

}  // namespace

FailingAllocations::FailingAllocations(long granted, unsigned long large) {
  large_granted.store(granted, std::memory_order_relaxed);
  // Must not be 0, since should_fail reads 0 as the sign to number the allocations instead.
  large_bytes = large;
  attempts_made.store(0, std::memory_order_relaxed);
  failures_made.store(0, std::memory_order_relaxed);
  armed.store(true, std::memory_order_release);
}

FailingAllocations::FailingAllocations(long first, Mode mode) {
  // Clears what an earlier object may have left here; a size still set would keep should_fail in
  // its large-block branch and ignore first and mode.
  large_bytes = 0;
  first_failure = first;
  failure_mode = mode;
  attempts_made.store(0, std::memory_order_relaxed);
  failures_made.store(0, std::memory_order_relaxed);
  // Arming comes last, so no allocation is judged by half-written settings or counted before the
  // reset.
  armed.store(true, std::memory_order_release);
}

FailingAllocations::~FailingAllocations() { armed.store(false, std::memory_order_release); }

long FailingAllocations::attempts() const { return attempts_made.load(std::memory_order_relaxed); }
long FailingAllocations::failures() const { return failures_made.load(std::memory_order_relaxed); }

}  // namespace allocation

namespace {

void* take(std::size_t size) {
  if (allocation::should_fail(size)) throw std::bad_alloc();
  // malloc(0) may return null, which would pass for exhaustion here, so an empty request asks for
  // one byte.
  if (void* block = std::malloc(size == 0 ? 1 : size)) return block;
  throw std::bad_alloc();
}

void* take_aligned(std::size_t size, std::align_val_t alignment) {
  if (allocation::should_fail(size)) throw std::bad_alloc();
  const auto align = static_cast<std::size_t>(alignment);
  // C11 aligned_alloc wants a size that is a multiple of the alignment: 100 bytes at 64 become 163
  // / 64 * 64 = 128. Size 0 rounds to 0 and takes one whole alignment unit below.
  const std::size_t rounded = (size + align - 1) / align * align;
  if (void* block = std::aligned_alloc(align, rounded == 0 ? align : rounded)) return block;
  throw std::bad_alloc();
}

template <class Take>
void* take_or_null(Take take_block) noexcept {
  // The nothrow forms share the throwing path, so they are counted and failed alike; the exception
  // must stop here because the callers are noexcept.
  try {
    return take_block();
  } catch (const std::bad_alloc&) {
    return nullptr;
  }
}

}  // namespace

// Every replaceable form, not just the plain one: a sanitizer's runtime
// defines each form itself, and a form left out would neither fail nor pair
// with these deletes.
void* operator new(std::size_t size) { return take(size); }
void* operator new[](std::size_t size) { return take(size); }
void* operator new(std::size_t size, std::align_val_t alignment) { return take_aligned(size, alignment); }
void* operator new[](std::size_t size, std::align_val_t alignment) { return take_aligned(size, alignment); }
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
  return take_or_null([=] { return take(size); });
}
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept {
  return take_or_null([=] { return take(size); });
}
void* operator new(std::size_t size, std::align_val_t alignment, const std::nothrow_t&) noexcept {
  return take_or_null([=] { return take_aligned(size, alignment); });
}
void* operator new[](std::size_t size, std::align_val_t alignment, const std::nothrow_t&) noexcept {
  return take_or_null([=] { return take_aligned(size, alignment); });
}

// Blocks from malloc and aligned_alloc are both released by free, so every delete form can ignore
// its size and alignment.
void operator delete(void* block) noexcept { std::free(block); }
void operator delete[](void* block) noexcept { std::free(block); }
void operator delete(void* block, std::size_t) noexcept { std::free(block); }
void operator delete[](void* block, std::size_t) noexcept { std::free(block); }
void operator delete(void* block, std::align_val_t) noexcept { std::free(block); }
void operator delete[](void* block, std::align_val_t) noexcept { std::free(block); }
void operator delete(void* block, std::size_t, std::align_val_t) noexcept { std::free(block); }
void operator delete[](void* block, std::size_t, std::align_val_t) noexcept { std::free(block); }
void operator delete(void* block, const std::nothrow_t&) noexcept { std::free(block); }
void operator delete[](void* block, const std::nothrow_t&) noexcept { std::free(block); }
void operator delete(void* block, std::align_val_t, const std::nothrow_t&) noexcept { std::free(block); }
void operator delete[](void* block, std::align_val_t, const std::nothrow_t&) noexcept { std::free(block); }
