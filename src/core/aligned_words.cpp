/*
 * Allocates zeroed words at an alignment chosen from the array's size, which the pointer's deleter
 * keeps because the aligned delete must be given the same value.
 */
#include "core/aligned_words.h"

#include <cstring>

#if defined(__linux__)
#include <sys/mman.h>
#endif

namespace tessaline {
namespace {

constexpr std::size_t kLine = 64;
constexpr std::size_t kHugePage = std::size_t{2} << 20;

}  // namespace

AlignedWords::AlignedWords(std::size_t count)
    : words_(nullptr, Release{count * sizeof(std::uint64_t) >= 4 * kHugePage ? kHugePage : kLine}),
      count_(count) {
  const std::size_t alignment = words_.get_deleter().alignment;
  // Rounds up to whole alignment units: 9 words are 72 bytes and take 128.
  const std::size_t bytes = (count * sizeof(std::uint64_t) + alignment - 1) / alignment * alignment;
  void* block = ::operator new(bytes == 0 ? alignment : bytes, std::align_val_t(alignment));
#if defined(__linux__) && defined(MADV_HUGEPAGE)
  // A hint only: refused or not, the memory is the same.
  if (alignment == kHugePage) (void)madvise(block, bytes, MADV_HUGEPAGE);
#endif
  // Zeroing is the first touch of the pages, so it has to follow the madvise hint.
  std::memset(block, 0, bytes == 0 ? alignment : bytes);
  words_.reset(static_cast<std::uint64_t*>(block));
}

}  // namespace tessaline
