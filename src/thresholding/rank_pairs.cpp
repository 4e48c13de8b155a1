#include <algorithm>
#include <cmath>
#include <cstddef>
#include <vector>

#include "thresholding/thresholding.h"

namespace tessaline {

bool ranks_before(const RankedPair& a, const RankedPair& b) {
  if (a.key != b.key) return a.key > b.key;
  if (a.first != b.first) return a.first < b.first;
  return a.second < b.second;
}

// The pairs are read column by column (i < j in column j), the order the
// matrix is stored in; the sort then settles the order alone, since no two
// pairs tie under ranks_before. A pair of key 0 is left out here, so that
// no selection below can keep it.
std::vector<RankedPair> rank_pairs(const WeightView& similarity, bool signed_keys) {
  const int n = similarity.size();
  std::vector<RankedPair> ranked;
  ranked.reserve(static_cast<std::size_t>(n) * static_cast<std::size_t>(n - 1) / 2);
  for (int j = 1; j < n; ++j) {
    const double* column = similarity.column(j);
    for (int i = 0; i < j; ++i) {
      const RankedPair pair{signed_keys ? column[i] : std::fabs(column[i]), i, j};
      if (has_strength(pair)) ranked.push_back(pair);
    }
  }
  std::sort(ranked.begin(), ranked.end(), ranks_before);
  return ranked;
}

}  // namespace tessaline
