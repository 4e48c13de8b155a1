#pragma once

#include <cstdint>

namespace tessaline {
namespace modules_detail {

// The splitmix64 generator of Steele, Lea and Flood (2014): a 64-bit
// counter advanced by the golden-ratio increment and mixed. Small, fast and
// fully determined by its seed, which is all Louvain's node orders need;
// private to this family.
class SplitMix64 {
 public:
  explicit SplitMix64(std::uint64_t seed) : state_(seed) {}

  std::uint64_t next() {
    std::uint64_t z = (state_ += 0x9e3779b97f4a7c15ULL);
    z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ULL;
    z = (z ^ (z >> 27)) * 0x94d049bb133111ebULL;
    return z ^ (z >> 31);
  }

  // A uniform draw in 0..range-1 (range >= 1), by rejection of the draws
  // below 2^64 mod range, so that every value has the same number of draws.
  std::uint64_t below(std::uint64_t range) {
    const std::uint64_t floor = (0 - range) % range;
    for (;;) {
      const std::uint64_t x = next();
      if (x >= floor) return x % range;
    }
  }

 private:
  std::uint64_t state_;
};

}  // namespace modules_detail
}  // namespace tessaline
