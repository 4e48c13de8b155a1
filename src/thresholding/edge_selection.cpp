/*
 * Chooses pairs from a ranked list and writes the chosen ones as a symmetric graph. Both selectors
 * start from the tree's flags and only add to them, so a tree pair stays however weak its key.
 * Flags are matched to pairs by rank, so the list must keep its order between selecting and
 * writing.
 */
#include <algorithm>
#include <cstddef>
#include <vector>

#include "thresholding/thresholding.h"

namespace tessaline {
namespace {

// The tree's flags, or none when no tree is given.
std::vector<char> tree_or_none(const std::vector<RankedPair>& ranked, const std::vector<char>& tree) {
  return tree.empty() ? std::vector<char>(ranked.size(), 0) : tree;
}

}  // namespace

std::vector<char> keep_strongest(const std::vector<RankedPair>& ranked, const std::vector<char>& tree,
                                 std::size_t count) {
  std::vector<char> kept = tree_or_none(ranked, tree);
  // Tree pairs use up part of count: with flags 0, 0, 1, 0 and count 2, taken starts at 1 and only
  // rank 0 is added. A tree of count or more pairs comes back unchanged.
  std::size_t taken = static_cast<std::size_t>(std::count(kept.begin(), kept.end(), 1));
  for (std::size_t r = 0; r < ranked.size() && taken < count; ++r) {
    if (kept[r] == 0) {
      kept[r] = 1;
      ++taken;
    }
  }
  return kept;
}

// The ranks whose key is value or more are a prefix of the order, since a
// larger key always ranks higher.
std::vector<char> keep_at_least(const std::vector<RankedPair>& ranked, const std::vector<char>& tree,
                                double value) {
  std::vector<char> kept = tree_or_none(ranked, tree);
  for (std::size_t r = 0; r < ranked.size() && ranked[r].key >= value; ++r) kept[r] = 1;
  return kept;
}

void write_threshold_graph(const std::vector<RankedPair>& ranked, const std::vector<char>& kept,
                           const MutableAdjacencyView& adjacency, const DistanceView& strengths) {
  const std::size_t cells =
      static_cast<std::size_t>(adjacency.size()) * static_cast<std::size_t>(adjacency.size());
  // Cleared first because the loop writes kept pairs only; the diagonal and dropped pairs rely on
  // these zeros.
  std::fill(adjacency.data(), adjacency.data() + cells, 0);
  std::fill(strengths.data(), strengths.data() + cells, 0.0);
  for (std::size_t r = 0; r < ranked.size(); ++r) {
    if (kept[r] == 0) continue;
    const RankedPair& pair = ranked[r];
    adjacency.at(pair.first, pair.second) = adjacency.at(pair.second, pair.first) = 1;
    strengths.at(pair.first, pair.second) = strengths.at(pair.second, pair.first) = pair.key;
  }
}

}  // namespace tessaline
