#include "heap_meter.h"

#include <atomic>
#include <cstdlib>
#include <new>

namespace {

// The threaded benchmarks allocate on several threads at once.
std::atomic<std::size_t> in_use{0};
std::atomic<std::size_t> peak{0};

// Each block carries its size in a header as wide as the strictest
// fundamental alignment, so that the pointer handed out keeps it.
constexpr std::size_t kHeader = alignof(std::max_align_t);

void* take(std::size_t size) {
  void* block = std::malloc(size + kHeader);
  if (block == nullptr) throw std::bad_alloc();
  *static_cast<std::size_t*>(block) = size;
  const std::size_t now = in_use.fetch_add(size) + size;
  std::size_t seen = peak.load();
  while (now > seen && !peak.compare_exchange_weak(seen, now)) {
  }
  return static_cast<char*>(block) + kHeader;
}

void give(void* pointer) noexcept {
  if (pointer == nullptr) return;
  void* block = static_cast<char*>(pointer) - kHeader;
  in_use.fetch_sub(*static_cast<std::size_t*>(block));
  std::free(block);
}

}  // namespace

std::size_t heap_in_use() { return in_use; }
std::size_t heap_peak() { return peak; }
void reset_heap_peak() { peak = in_use.load(); }

void* operator new(std::size_t size) { return take(size); }
void* operator new[](std::size_t size) { return take(size); }
void operator delete(void* pointer) noexcept { give(pointer); }
void operator delete[](void* pointer) noexcept { give(pointer); }
void operator delete(void* pointer, std::size_t) noexcept { give(pointer); }
void operator delete[](void* pointer, std::size_t) noexcept { give(pointer); }
