#include "interface/row_bits.h"

#include <algorithm>

namespace tessaline {
namespace {

// ORs bit `shift` into block[i] for every row i whose entry in this column
// equals 1. The column is contiguous and the block (one word per row) stays
// in cache, so the pass streams the matrix once, as a plain count would.
void or_column(const int* column, int n, unsigned shift, std::uint32_t* block) {
  for (int i = 0; i < n; ++i) block[i] |= static_cast<std::uint32_t>(column[i] == 1) << shift;
}

}  // namespace

RowBits::RowBits(const AdjacencyView& adjacency) : n_(adjacency.size()), words_(words_for(adjacency.size())) {
  const std::size_t n = static_cast<std::size_t>(n_);
  bits_.assign(n * static_cast<std::size_t>(words_), 0);
  // 32 columns at a time into 32-bit lanes, the width of the entries, then
  // two such halves into each 64-bit word of every row.
  std::vector<std::uint32_t> low(n), high(n);
  for (int word = 0; word < words_; ++word) {
    const int first = word * 64;
    for (int half = 0; half < 2; ++half) {
      std::vector<std::uint32_t>& block = half == 0 ? low : high;
      std::fill(block.begin(), block.end(), 0u);
      const int begin = first + 32 * half;
      const int end = std::min(begin + 32, n_);
      for (int j = begin; j < end; ++j)
        or_column(adjacency.data() + static_cast<std::size_t>(j) * n, n_, static_cast<unsigned>(j - begin),
                  block.data());
    }
    for (std::size_t i = 0; i < n; ++i)
      bits_[i * static_cast<std::size_t>(words_) + static_cast<std::size_t>(word)] =
          static_cast<std::uint64_t>(low[i]) | static_cast<std::uint64_t>(high[i]) << 32;
  }
}

}  // namespace tessaline
