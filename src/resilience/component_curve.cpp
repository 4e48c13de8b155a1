#include <algorithm>
#include <cstddef>
#include <vector>

#include "core/disjoint_sets.h"
#include "resilience/resilience.h"

namespace tessaline {

std::vector<int> largest_component_curve(const RowBits& rows, const std::vector<int>& order) {
  const int n = rows.size();
  std::vector<int> largest(static_cast<std::size_t>(n) + 1, 0);
  std::vector<char> present(static_cast<std::size_t>(n), 0);
  DisjointSets sets(n);
  int best = 0;
  for (int s = n - 1; s >= 0; --s) {
    const int node = order[s];
    present[node] = 1;
    for_each_set_bit(rows.row(node), rows.words(), [&](int k) {
      if (present[k] != 0) sets.join(node, k);
    });
    best = std::max(best, sets.size_of(node));
    largest[s] = best;
  }
  return largest;
}

}  // namespace tessaline
