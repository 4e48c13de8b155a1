#pragma once

#include <cinttypes>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>

// The one rule by which every test compares floating-point results.
namespace harness {

inline std::uint64_t bits_of(double x) {
  std::uint64_t bits;
  std::memcpy(&bits, &x, sizeof bits);
  return bits;
}

// Equal by bit pattern (so -0.0 differs from 0.0), except that any NaN
// matches any NaN. Which NaN an operation returns (its sign and payload) is
// not fixed by IEEE 754 and changes with operand order and constant folding,
// so the library's NaN results are defined only as "a NaN".
inline bool same_value(double a, double b) {
  if (std::isnan(a) || std::isnan(b)) return std::isnan(a) && std::isnan(b);
  return bits_of(a) == bits_of(b);
}

// The value to the last digit and its bit pattern, for failure messages.
inline std::string show(double x) {
  char buffer[64];
  std::snprintf(buffer, sizeof buffer, "%.17g [0x%016" PRIx64 "]", x, bits_of(x));
  return buffer;
}

}  // namespace harness
