#pragma once

namespace tessaline {

// Number of unordered pairs of distinct nodes, n(n-1)/2, formed in 64 bits:
// for n near the limit of the matrix positions the product passes 2^31.
constexpr long long pair_count(int n) { return n < 2 ? 0 : static_cast<long long>(n) * (n - 1) / 2; }

}  // namespace tessaline
