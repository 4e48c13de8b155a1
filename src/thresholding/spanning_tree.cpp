#include <cstddef>
#include <vector>

#include "core/disjoint_sets.h"
#include "thresholding/thresholding.h"

namespace tessaline {
// Kruskal: a pair joins the tree exactly when it joins two parts that no
// stronger pair has joined. The order has no ties, so the tree is the unique
// maximum spanning tree under it, or, when the ranked pairs (those of
// non-zero key) leave the nodes in several parts, the unique forest of the
// trees of those parts.
std::vector<char> maximum_spanning_tree(const std::vector<RankedPair>& ranked, int n) {
  std::vector<char> tree(ranked.size(), 0);
  DisjointSets sets(n);
  int joined = 0;
  for (std::size_t r = 0; r < ranked.size() && joined + 1 < n; ++r) {
    if (sets.join(ranked[r].first, ranked[r].second)) {
      tree[r] = 1;
      ++joined;
    }
  }
  return tree;
}

}  // namespace tessaline
