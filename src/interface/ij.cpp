#include "interface/tessaline.h"

// Wraps on overflow like the 32-bit arithmetic callers expect, instead of
// invoking undefined behaviour for out-of-contract arguments.
int ij(int i, int j, int n) noexcept {
  const unsigned product = static_cast<unsigned>(j) * static_cast<unsigned>(n);
  return static_cast<int>(product + static_cast<unsigned>(i));
}
