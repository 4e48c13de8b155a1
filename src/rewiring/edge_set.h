#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "rewiring/pair_bits.h"

namespace tessaline {

// The edges of a graph under swaps, for the O(1) test of whether a pair is
// an edge, in O(n + m) memory whatever n is. Up to kTableNodes nodes it is a
// table of pairs, one bit each: at most 2 MiB, read by one load, and the
// fastest form while it stays in cache. Above, it is a hash set of unordered
// pairs: open addressing with linear probing, at most half full, so a test
// reads one or two slots on average, in 16 to 32 bytes per edge; for a
// sparse graph of 10^5 nodes a few megabytes, where the table would take
// 1.2 GB. The two forms answer every test alike, so which one a graph gets
// changes no swap. The number of edges never changes under swaps, so the
// hash set is never rehashed.
class EdgeSet {
 public:
  static constexpr int kTableNodes = 4096;

  // Room for `edges` pairs of nodes in 0..n-1.
  EdgeSet(int n, std::size_t edges);
  EdgeSet() : EdgeSet(0, 0) {}

  bool has(int a, int b) const { return table_ ? pairs_.has(a, b) : has_key(key_of(a, b)); }

  // Adds {a, b}; false when it was there already.
  bool insert(int a, int b) {
    if (!table_) return insert_key(key_of(a, b));
    if (pairs_.has(a, b)) return false;
    pairs_.set(a, b);
    return true;
  }

  // Adds {a, b}, which must not be there: what a swap does, after it has
  // tested the pair, without testing it again.
  void add(int a, int b) {
    if (table_)
      pairs_.set(a, b);
    else
      insert_key(key_of(a, b));
  }

  // Removes {a, b}, which must be there.
  void erase(int a, int b) {
    if (table_)
      pairs_.clear(a, b);
    else
      erase_key(key_of(a, b));
  }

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
  bool has_key(std::uint64_t key) const;
  bool insert_key(std::uint64_t key);
  void erase_key(std::uint64_t key);

  bool table_;
  PairBits pairs_;
  std::vector<std::uint64_t> slots_;
  std::size_t mask_ = 0;
  int shift_ = 64;
};

}  // namespace tessaline
