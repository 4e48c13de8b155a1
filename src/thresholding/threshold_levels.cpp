// The graphs of many levels of one call: the checks of what a caller hands
// over, and the ranking (or, from series, the candidates) and the tree made
// once and shared by every level.
#include <algorithm>
#include <cmath>
#include <cstddef>
#include <utility>
#include <vector>

#include "thresholding/thresholding.h"

namespace tessaline {

std::size_t first_non_finite_pair(const WeightView& similarity) {
  const std::size_t n = static_cast<std::size_t>(similarity.size());
  for (std::size_t j = 1; j < n; ++j) {
    for (std::size_t i = 0; i < j; ++i) {
      if (!std::isfinite(similarity.data()[i + j * n])) return i + j * n;
    }
  }
  return n * n;
}

std::size_t first_non_finite(const double* values, std::size_t count) {
  for (std::size_t k = 0; k < count; ++k)
    if (!std::isfinite(values[k])) return k;
  return count;
}

// A count is a whole number of pairs; NaN fails every comparison.
std::size_t first_bad_level(const ThresholdLevels& levels, int n) {
  const double pairs = static_cast<double>(n) * static_cast<double>(n - 1) / 2.0;
  for (std::size_t g = 0; g < levels.size; ++g) {
    const double x = levels.wanted[g];
    if (levels.by_count ? !(x >= 0.0 && x <= pairs && x == std::floor(x)) : !std::isfinite(x)) return g;
  }
  return levels.size;
}

std::vector<char> keep_at_level(const std::vector<RankedPair>& ranked, const std::vector<char>& tree,
                                const ThresholdLevels& levels, std::size_t g) {
  return levels.by_count ? keep_strongest(ranked, tree, static_cast<std::size_t>(levels.wanted[g]))
                         : keep_at_least(ranked, tree, levels.wanted[g]);
}

int threshold_graphs(const WeightView& similarity, bool signed_keys, bool backbone,
                     const ThresholdLevels& levels, const std::vector<MutableAdjacencyView>& adjacency,
                     const std::vector<DistanceView>& strengths) {
  const std::vector<RankedPair> ranked = rank_pairs(similarity, signed_keys);
  const std::vector<char> tree =
      backbone ? maximum_spanning_tree(ranked, similarity.size()) : std::vector<char>();
  for (std::size_t g = 0; g < levels.size; ++g) {
    write_threshold_graph(ranked, keep_at_level(ranked, tree, levels, g), adjacency[g], strengths[g]);
  }
  return static_cast<int>(std::count(tree.begin(), tree.end(), 1));
}

// The candidates of the strongest level hold every other level's: by count,
// the first c pairs are among the first of any larger count; by value,
// every pair at or above a value is at or above the smallest value. With
// no level, the largest count is 0 and the smallest value +inf: no
// candidates.
SeriesThreshold threshold_series(const StandardSeries& series, bool signed_keys, bool backbone,
                                 const ThresholdLevels& levels, int threads, ThreadUse use) {
  double most = 0.0;
  double least = HUGE_VAL;
  for (std::size_t g = 0; g < levels.size; ++g) {
    most = std::max(most, levels.wanted[g]);
    least = std::min(least, levels.wanted[g]);
  }
  std::vector<RankedPair> candidates =
      levels.by_count
          ? strongest_series_pairs(series, signed_keys, static_cast<std::size_t>(most), threads, use)
          : series_pairs_at_least(series, signed_keys, least, threads, use);
  const std::vector<RankedPair> tree =
      backbone ? series_spanning_tree(series, signed_keys, threads, use) : std::vector<RankedPair>();
  SeriesCandidates merged = merge_series_candidates(std::move(candidates), tree);
  SeriesThreshold out;
  out.tree_edges = static_cast<int>(tree.size());
  out.kept.reserve(levels.size);
  for (std::size_t g = 0; g < levels.size; ++g)
    out.kept.push_back(keep_at_level(merged.ranked, merged.tree, levels, g));
  out.ranked = std::move(merged.ranked);
  return out;
}

}  // namespace tessaline
