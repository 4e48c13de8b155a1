#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <new>
#include <utility>

namespace tessaline {

// A zeroed array of 64-bit words for state that a search reads and writes
// at scattered places: aligned to a cache line, so that a node's run of 8
// words is one line and never two, and, once the array spans a few huge
// pages, aligned to 2 MiB with the kernel asked for transparent huge pages
// before any page is touched, so that scattered reads over hundreds of
// megabytes do not each miss the page tables' cache. The hint changes only
// where the words lie, never their values. Allocates through the aligned
// operator new (std::bad_alloc when it cannot).
class AlignedWords {
 public:
  explicit AlignedWords(std::size_t count);

  std::uint64_t* data() { return words_.get(); }
  const std::uint64_t* data() const { return words_.get(); }
  std::size_t size() const { return count_; }
  void swap(AlignedWords& other) noexcept {
    words_.swap(other.words_);
    std::swap(count_, other.count_);
  }

 private:
  struct Release {
    std::size_t alignment;
    void operator()(std::uint64_t* words) const { ::operator delete(words, std::align_val_t(alignment)); }
  };
  std::unique_ptr<std::uint64_t, Release> words_;
  std::size_t count_;
};

}  // namespace tessaline
