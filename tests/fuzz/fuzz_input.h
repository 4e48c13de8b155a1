#pragma once

#include <climits>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "harness/harness.h"
#include "harness/typed_api.h"

// Turns a fuzzer's bytes into the inputs of the exports. Once the bytes run
// out every read gives 0, so any input decodes to a complete call.
namespace fuzz {

class Bytes {
 public:
  Bytes(const std::uint8_t* data, std::size_t size) : data_(data), size_(size) {}

  std::uint8_t byte() { return next_ < size_ ? data_[next_++] : 0; }

  std::uint32_t word() {
    std::uint32_t value = 0;
    for (int k = 0; k < 4; ++k) value = value << 8 | byte();
    return value;
  }

  int integer() { return static_cast<int>(word()); }

  double real() {
    const std::uint64_t bits = static_cast<std::uint64_t>(word()) << 32 | word();
    double value;
    std::memcpy(&value, &bits, sizeof value);
    return value;
  }

  bool exhausted() const { return next_ >= size_; }

 private:
  const std::uint8_t* data_;
  std::size_t size_;
  std::size_t next_ = 0;
};

inline std::size_t square(int n) {
  return n > 0 ? static_cast<std::size_t>(n) * static_cast<std::size_t>(n) : 0;
}

// 0 to 64 nodes mostly, now and then a count of 0 or less. With `large`,
// now and then 257 to 320 nodes: enough that the characteristic path length
// (256 sources per item) and the clustering (64 nodes per item) share their
// work out over threads; the weighted measures do so from 17 nodes on.
inline int node_count(Bytes& bytes, bool large) {
  const std::uint8_t b = bytes.byte();
  if (large && b >= 240 && b < 248) return 257 + bytes.byte() % 64;
  if (b >= 248) {
    const int below[] = {0, -1, -2, -7, -64, -100000, INT_MIN, 1};
    return below[b - 248];
  }
  return b % 65;
}

// The matrix, in one of three encodings: a bit per entry (dense or sparse
// graphs cheaply), a byte per entry from an alphabet of edges and near-edges,
// or a bit per entry mirrored into a symmetric matrix.
inline std::vector<int> adjacency(Bytes& bytes, int n) {
  std::vector<int> matrix(square(n), 0);
  const int mode = bytes.byte() % 3;
  const int alphabet[] = {0, 1, 1, 1, 0, 2, -1, 7};
  std::uint8_t bits = 0;
  int left = 0;
  auto next_bit = [&] {
    if (left == 0) {
      bits = bytes.byte();
      left = 8;
    }
    --left;
    return (bits >> left) & 1;
  };
  for (int j = 0; j < n; ++j) {
    for (int i = 0; i < n; ++i) {
      const std::size_t at =
          static_cast<std::size_t>(i) + static_cast<std::size_t>(j) * static_cast<std::size_t>(n);
      if (mode == 0) {
        matrix[at] = next_bit();
      } else if (mode == 1) {
        matrix[at] = alphabet[bytes.byte() % 8];
      } else if (i <= j) {
        matrix[at] = next_bit();
        matrix[static_cast<std::size_t>(j) + static_cast<std::size_t>(i) * static_cast<std::size_t>(n)] =
            matrix[at];
      }
    }
  }
  return matrix;
}

// Weights: any bit pattern, or from a palette of the values that decide
// ties, rounding, the cut-off and the IEEE special cases; symmetric or not.
inline std::vector<double> weights(Bytes& bytes, int n) {
  std::vector<double> matrix(square(n), 0.0);
  const std::uint8_t mode = bytes.byte();
  const bool raw = mode & 1;
  const bool symmetric = mode & 2;
  const double inf = __builtin_inf();
  const double palette[] = {1.0,     2.0,      3.0,     0.1,  0.2,  0.3,
                            0.0,     -0.0,     -1.0,    inf,  -inf, __builtin_nan(""),
                            99999.5, 100000.0, 60000.0, 1e300};
  for (int j = 0; j < n; ++j) {
    for (int i = symmetric ? j : 0; i < n; ++i) {
      const double w = raw ? bytes.real() : palette[bytes.byte() % 16];
      matrix[static_cast<std::size_t>(i) + static_cast<std::size_t>(j) * static_cast<std::size_t>(n)] = w;
      if (symmetric)
        matrix[static_cast<std::size_t>(j) + static_cast<std::size_t>(i) * static_cast<std::size_t>(n)] = w;
    }
  }
  return matrix;
}

// A 1-based node: in range mostly, else any int.
inline int node(Bytes& bytes, int n) {
  const std::uint8_t b = bytes.byte();
  if (b < 192 && n > 0) return b % n + 1;
  return bytes.integer();
}

inline harness::Leftovers leftovers(Bytes& bytes) {
  const double reals[] = {99.0, -1.0, 0.0, __builtin_nan("")};
  const int integers[] = {7, 0, 1, -1};
  const std::uint8_t b = bytes.byte();
  return harness::Leftovers{reals[b % 4], integers[(b >> 2) % 4]};
}

// Stops the fuzzer with the first disagreement: the input is the reproducer.
inline void require(const harness::Verdict& verdict) {
  if (verdict.ok()) return;
  std::fprintf(stderr, "library and reference differ: %s\n", verdict.detail.c_str());
  std::abort();
}

}  // namespace fuzz
