/*
 * Deals a graph's entries onto a ring lattice and measures a graph's clustering and path length,
 * both over the same packed upper triangle. Measuring unpacks the triangle into edge lists in one
 * pass, then runs the binary measures, whose result is also an input to the weighted ones; for a
 * weighted graph the latter's values replace the binary ones.
 */
#include <algorithm>
#include <cstddef>
#include <functional>
#include <vector>

#include "propensity/propensity.h"
#include "small_world/small_world.h"

namespace tessaline {

namespace {

// Takes the ends in either order, as pairs wrapped round the ring need: (4, 1) is entry 4 * 3 / 2
// + 1 = 7.
std::size_t pair_index(int i, int j) {
  const std::size_t low = static_cast<std::size_t>(std::min(i, j));
  const std::size_t high = static_cast<std::size_t>(std::max(i, j));
  return high * (high - 1) / 2 + low;
}

}  // namespace

std::vector<double> dealt_ring_lattice(int n, const double* upper) {
  const std::size_t pairs = static_cast<std::size_t>(n) * static_cast<std::size_t>(n - 1) / 2;
  std::vector<double> strongest(upper, upper + pairs);
  std::sort(strongest.begin(), strongest.end(), std::greater<double>());
  const std::size_t edges =
      static_cast<std::size_t>(std::count_if(upper, upper + pairs, [](double w) { return w != 0.0; }));
  // Rounds up in integers: 6 edges on 5 nodes give (6 + 4) / 5 = 2, and no edges give 0, so no
  // ring is dealt.
  const int radius =
      static_cast<int>((edges + static_cast<std::size_t>(n) - 1) / static_cast<std::size_t>(n));
  std::vector<double> lattice(pairs, 0.0);
  std::size_t next = 0;
  for (int z = 1; z <= radius; ++z) {
    // With n = 6, rings 1 and 2 take 12 of the 15 pairs and ring 3 the last 3.
    const int count = 2 * z == n ? n / 2 : n;
    for (int i = 0; i < count && next < pairs; ++i) lattice[pair_index(i, (i + z) % n)] = strongest[next++];
  }
  return lattice;
}

PropensityMeasures propensity_measures(int n, const double* upper, bool weighted, int threads) {
  std::vector<int> ends;  // 1-based, for the binary measures
  EdgeList list;          // 0-based, each edge carrying its index into the weights
  list.n = n;
  std::vector<double> strengths;
  std::vector<double> lengths;
  std::size_t e = 0;
  for (int j = 1; j < n; ++j) {
    for (int i = 0; i < j; ++i, ++e) {
      if (upper[e] == 0.0) continue;
      ends.push_back(i + 1);
      ends.push_back(j + 1);
      if (!weighted) continue;
      list.ends.push_back(i);
      list.ends.push_back(j);
      // The index is read before the push, so it names this edge's slot in both strengths and
      // lengths.
      list.weights.push_back(static_cast<double>(strengths.size()));
      strengths.push_back(upper[e]);
      lengths.push_back(1.0 / upper[e]);
    }
  }
  const GraphMeasures binary = measure_edge_list(n, ends.data(), ends.size(), false, threads);
  PropensityMeasures out;
  out.clustering = binary.clustering_all;
  out.path_length = binary.path_length;
  if (weighted) {
    const WeightedMeasures measures =
        measure_weighted_graph(list, EdgeWeights{strengths.data(), lengths.data()}, binary, threads);
    out.clustering = measures.clustering.value_or(0.0);
    out.path_length = measures.path_length;
  }
  return out;
}

}  // namespace tessaline
