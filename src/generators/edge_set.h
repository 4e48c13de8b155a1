#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace tessaline {

// The edges of a graph under swaps as a hash set of unordered pairs: open
// addressing with linear probing, at most half full, so a test of whether a
// pair is an edge reads one or two slots on average. It takes 16 to 32
// bytes per edge, whatever n is, where a table of pairs takes n*n/8 bytes:
// for a sparse graph of 10^5 nodes, a few megabytes instead of a gigabyte.
// The capacity is fixed at construction; the swaps never change the number
// of edges, so nothing is ever rehashed.
class EdgeSet {
 public:
  // Room for `edges` pairs.
  explicit EdgeSet(std::size_t edges = 0);

  bool has(int a, int b) const {
    const std::uint64_t key = key_of(a, b);
    for (std::size_t i = home(key);; i = (i + 1) & mask_) {
      if (slots_[i] == key) return true;
      if (slots_[i] == kEmpty) return false;
    }
  }

  // Adds {a, b}; false when it was there already.
  bool insert(int a, int b);

  // Removes {a, b}, which must be there.
  void erase(int a, int b);

 private:
  // Node indices are non-negative ints, so no pair has all bits set.
  static constexpr std::uint64_t kEmpty = ~std::uint64_t{0};

  static std::uint64_t key_of(int a, int b) {
    const auto lo = static_cast<std::uint64_t>(a < b ? a : b);
    const auto hi = static_cast<std::uint64_t>(a < b ? b : a);
    return lo << 32 | hi;
  }
  // Fibonacci hashing: the top bits of the key times 2^64 / phi.
  std::size_t home(std::uint64_t key) const {
    return static_cast<std::size_t>((key * 0x9E3779B97F4A7C15ull) >> shift_);
  }

  std::vector<std::uint64_t> slots_;
  std::size_t mask_;
  int shift_;
};

}  // namespace tessaline
