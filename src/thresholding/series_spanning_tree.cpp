#include <algorithm>
#include <cmath>
#include <cstddef>
#include <vector>

#include "core/parallel.h"
#include "thresholding/thresholding.h"

namespace tessaline {

// Prim's method from node 0: each node outside the tree holds its strongest
// pair into the tree, and the strongest of those joins. Every two pairs
// differ under ranks_before, so the maximum spanning tree is unique and this
// is the tree Kruskal's pass over the whole ranking finds. When node u
// joins, the pairs (u, v) of the nodes v still outside are computed, by
// tiles of v that each thread updates for its own nodes only; the choice of
// the next node is one scan in node order. So the tree, like every step, is
// the same at any thread count. A pair of correlation 0 joins nothing: when
// no node outside holds a pair of non-zero key into the tree, the tree's
// part is complete, and the lowest node outside starts the next part's tree,
// so the result is the forest Kruskal's pass finds over the non-zero pairs.
std::vector<RankedPair> series_spanning_tree(const StandardSeries& series, bool signed_keys, int threads,
                                             ThreadUse use) {
  const int n = series.n;
  std::vector<RankedPair> tree;
  if (n < 2) return tree;
  tree.reserve(static_cast<std::size_t>(n - 1));
  std::vector<char> in_tree(static_cast<std::size_t>(n), 0);
  std::vector<RankedPair> best(static_cast<std::size_t>(n), RankedPair{-HUGE_VAL, -1, -1});
  const int tiles = n / kSeriesTile + (n % kSeriesTile != 0 ? 1 : 0);
  const int used =
      threads_worth_starting(threads, tiles, static_cast<double>(kSeriesTile) * series.length, use);
  const bool wide = series_kernel_is_wide();
  int u = 0;
  for (int joined = 1; joined < n; ++joined) {
    in_tree[static_cast<std::size_t>(u)] = 1;
    parallel_for(
        used, tiles, [] { return std::vector<double>(kSeriesTile); },
        [&](int tile, std::vector<double>& r) {
          const int j0 = tile * kSeriesTile;
          const int j1 = j0 + std::min(n - j0, kSeriesTile);
          series_correlation_block(series, u, u + 1, j0, j1, wide, r.data());
          for (int v = j0; v < j1; ++v) {
            if (in_tree[static_cast<std::size_t>(v)] != 0) continue;
            const double x = r[static_cast<std::size_t>(v - j0)];
            const RankedPair pair{signed_keys ? x : std::fabs(x), std::min(u, v), std::max(u, v)};
            if (!has_strength(pair)) continue;
            RankedPair& held = best[static_cast<std::size_t>(v)];
            if (held.first < 0 || ranks_before(pair, held)) held = pair;
          }
        });
    // The strongest held pair, or, when no node outside holds one, the
    // lowest node outside.
    int next = -1;
    for (int v = 0; v < n; ++v) {
      if (in_tree[static_cast<std::size_t>(v)] != 0) continue;
      const RankedPair& held = best[static_cast<std::size_t>(v)];
      if (next < 0) {
        next = v;
      } else if (held.first >= 0) {
        const RankedPair& chosen = best[static_cast<std::size_t>(next)];
        if (chosen.first < 0 || ranks_before(held, chosen)) next = v;
      }
    }
    if (best[static_cast<std::size_t>(next)].first >= 0) tree.push_back(best[static_cast<std::size_t>(next)]);
    u = next;
  }
  std::sort(tree.begin(), tree.end(), ranks_before);
  return tree;
}

}  // namespace tessaline
