/*
 * Finds the connected components formed by the edges whose statistic passes a threshold, and
 * measures them by edge count. Both public functions walk the node pairs in one fixed order, join
 * the ends of passing edges in disjoint sets, and count edges at the roots only after the last
 * join, since a join can change a root. One labels the components of a given statistic vector; the
 * other recomputes the statistics for each labelling and keeps only the largest count.
 */
#include <algorithm>
#include <cstddef>
#include <vector>

#include "core/disjoint_sets.h"
#include "inference/edge_statistic.h"
#include "inference/inference.h"

namespace tessaline {

namespace {

// Joins the ends of every suprathreshold edge, the pairs in upper.tri()
// order; calls edge(e, low, high) for each.
template <class Edge>
void join_suprathreshold(int n, const double* t, double threshold, Tail tail, DisjointSets& sets,
                         Edge&& edge) {
  // Pair (low, high) sits at high(high-1)/2 + low, so (1, 3) is at 3 + 1 = 4. The index must
  // advance for skipped pairs too.
  std::size_t e = 0;
  for (int high = 1; high < n; ++high) {
    for (int low = 0; low < high; ++low, ++e) {
      if (!suprathreshold(t[e], threshold, tail)) continue;
      sets.join(low, high);
      edge(e, low, high);
    }
  }
}

}  // namespace

SuprathresholdComponents suprathreshold_components(int n, const double* t, double threshold, Tail tail) {
  // Widened before multiplying, because n(n-1) exceeds a 32-bit int from n = 46342 on.
  const std::size_t edges = static_cast<std::size_t>(n) * static_cast<std::size_t>(n - 1) / 2;
  SuprathresholdComponents result;
  result.edge_component.assign(edges, 0);
  DisjointSets sets(n);
  std::vector<std::size_t> kept;
  std::vector<int> lows;
  // One end per edge is enough to find its component later, as both ends share a root.
  join_suprathreshold(n, t, threshold, tail, sets, [&](std::size_t e, int low, int) {
    kept.push_back(e);
    lows.push_back(low);
  });
  // Per root: its extent, and its lowest node, which is the first node
  // met in ascending order.
  std::vector<int> extent(static_cast<std::size_t>(n), 0);
  for (const int low : lows) ++extent[sets.find(low)];
  std::vector<int> lowest(static_cast<std::size_t>(n), -1);
  std::vector<int> roots;
  for (int k = 0; k < n; ++k) {
    const int root = sets.find(k);
    // A node without a passing edge has extent 0 and forms no component; the second test admits
    // each root once.
    if (extent[root] > 0 && lowest[root] < 0) {
      lowest[root] = k;
      roots.push_back(root);
    }
  }
  // Stability settles ties by lowest node: extents 2, 5, 2 in node order get labels 2, 1, 3.
  std::stable_sort(roots.begin(), roots.end(), [&](int a, int b) { return extent[a] > extent[b]; });
  std::vector<int> label(static_cast<std::size_t>(n), 0);
  for (std::size_t c = 0; c < roots.size(); ++c) {
    // Labels start at 1 because 0 marks an edge that did not pass.
    label[roots[c]] = static_cast<int>(c) + 1;
    result.extents.push_back(extent[roots[c]]);
    result.nodes.push_back(sets.size_of(roots[c]));
  }
  for (std::size_t k = 0; k < kept.size(); ++k) result.edge_component[kept[k]] = label[sets.find(lows[k])];
  return result;
}

std::vector<int> permutation_extents(int n, const EdgeColumns& columns, bool paired,
                                     const unsigned char* labels, int count, double threshold, Tail tail,
                                     int threads, ThreadUse use) {
  std::vector<int> largest(static_cast<std::size_t>(std::max(count, 0)), 0);
  struct Scratch {
    EdgeStatistic statistic;
    std::vector<double> t;
    DisjointSets sets;
    std::vector<int> extent;
  };
  // Starting from 4.0 forms the product in double, so it cannot overflow an integer.
  const double steps = 4.0 * columns.edges * static_cast<double>(columns.subjects);
  threads = threads_worth_starting(threads, count, steps, use);
  parallel_for(
      threads, count,
      [&] {
        return Scratch{EdgeStatistic(columns.edges, columns.subjects),
                       std::vector<double>(static_cast<std::size_t>(columns.edges)), DisjointSets(n),
                       std::vector<int>(static_cast<std::size_t>(n))};
      },
      [&](int k, Scratch& scratch) {
        scratch.statistic.compute(
            columns, paired,
            labels + static_cast<std::size_t>(k) * static_cast<std::size_t>(columns.subjects),
            scratch.t.data());
        // Scratch is reused, so joins and counts left by an earlier labelling would inflate this
        // one's extents.
        scratch.sets.reset();
        std::fill(scratch.extent.begin(), scratch.extent.end(), 0);
        std::vector<int>& extent = scratch.extent;
        join_suprathreshold(n, scratch.t.data(), threshold, tail, scratch.sets, [](std::size_t, int, int) {});
        // Every edge is counted at its component's root once all are joined.
        int best = 0;
        std::size_t e = 0;
        for (int high = 1; high < n; ++high) {
          for (int low = 0; low < high; ++low, ++e) {
            if (!suprathreshold(scratch.t[e], threshold, tail)) continue;
            // Counts only grow, so the running maximum ends at the largest extent, or 0 if no edge
            // passes.
            best = std::max(best, ++extent[scratch.sets.find(low)]);
          }
        }
        // Each labelling writes only its own element, so threads need no lock here.
        largest[k] = best;
      });
  return largest;
}

}  // namespace tessaline
