#pragma once

#include <cstddef>
#include <vector>

#include "core/row_bits.h"

namespace harness {

// The order of an attack that recomputes degrees, by the scan the
// library's bucket queue replaced: each step looks through the remaining
// nodes for a strictly higher degree (so the lowest node wins a tie), then
// lowers the degrees of the removed node's remaining neighbours. O(n*n).
// The test of the bucket queue holds it to this, and its benchmark times
// the two side by side.
inline std::vector<int> scanned_recomputed_degree_order(const tessaline::RowBits& rows) {
  const int n = rows.size();
  std::vector<int> degree(static_cast<std::size_t>(n));
  for (int i = 0; i < n; ++i)
    degree[i] = static_cast<int>(tessaline::set_bit_count(rows.row(i), rows.words()));
  std::vector<char> removed(static_cast<std::size_t>(n), 0);
  std::vector<int> order;
  order.reserve(static_cast<std::size_t>(n));
  for (int step = 0; step < n; ++step) {
    int pick = -1;
    for (int k = 0; k < n; ++k) {
      if (removed[k] == 0 && (pick < 0 || degree[k] > degree[pick])) pick = k;
    }
    removed[pick] = 1;
    order.push_back(pick);
    tessaline::for_each_set_bit(rows.row(pick), rows.words(), [&](int k) {
      if (removed[k] == 0) --degree[k];
    });
  }
  return order;
}

}  // namespace harness
