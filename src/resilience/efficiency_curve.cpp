#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <limits>
#include <vector>

#include "connectivity/connectivity.h"
#include "resilience/resilience.h"

namespace tessaline {
namespace {

// The rows with the node taken out: its own row cleared and its bit
// cleared in its neighbours' rows (the graph is symmetric, so they are the
// rows its own row names).
void remove_node(RowBits& rows, int node) {
  std::uint64_t* own = rows.row(node);
  const std::uint64_t keep = ~(std::uint64_t{1} << (node & 63));
  for_each_set_bit(own, rows.words(), [&](int k) { rows.row(k)[node >> 6] &= keep; });
  std::fill(own, own + rows.words(), std::uint64_t{0});
}

// The graph induced on the nodes whose flag is 0, numbered in ascending
// order of their numbers in the whole graph.
RowBits induced_rows(const RowBits& rows, const std::vector<char>& removed, int m) {
  std::vector<int> number(removed.size(), -1);
  int next = 0;
  for (std::size_t k = 0; k < removed.size(); ++k) {
    if (removed[k] == 0) number[k] = next++;
  }
  RowBits induced = RowBits::all_clear(m);
  for (std::size_t i = 0; i < removed.size(); ++i) {
    if (removed[i] != 0) continue;
    std::uint64_t* row = induced.row(number[i]);
    for_each_set_bit(rows.row(static_cast<int>(i)), rows.words(), [&](int k) {
      if (removed[k] == 0) set_bit(row, number[k]);
    });
  }
  return induced;
}

}  // namespace

// Each step is unit_length_efficiency() of a graph, so its bits are those
// of that function, at every thread count:
// - original: of the whole node set with the removed nodes' edges taken
//   out. A removed node reaches nothing and is reached by none, so the sum
//   is the remaining graph's, and that function divides it by n*(n-1).
// - remaining: of the graph induced on the remaining nodes, renumbered in
//   ascending order, which divides by m*(m-1); for m < 2 that is 0/0, and
//   the curve says NaN without a search.
std::vector<double> efficiency_curve(const RowBits& rows, const std::vector<int>& order,
                                     EfficiencyNormaliser normaliser, int threads, ThreadUse use) {
  const int n = rows.size();
  std::vector<double> curve(static_cast<std::size_t>(n) + 1, std::numeric_limits<double>::quiet_NaN());
  if (normaliser == EfficiencyNormaliser::kOriginal) {
    RowBits remaining = RowBits::all_clear(n);
    std::memcpy(remaining.row(0), rows.row(0),
                static_cast<std::size_t>(n) * static_cast<std::size_t>(rows.words()) * sizeof(std::uint64_t));
    for (int s = 0; s <= n; ++s) {
      curve[s] = unit_length_efficiency(remaining, threads, use);
      if (s < n) remove_node(remaining, order[s]);
    }
    return curve;
  }
  std::vector<char> removed(static_cast<std::size_t>(n), 0);
  for (int s = 0; s + 1 < n; ++s) {
    curve[s] = unit_length_efficiency(induced_rows(rows, removed, n - s), threads, use);
    removed[order[s]] = 1;
  }
  return curve;
}

}  // namespace tessaline
