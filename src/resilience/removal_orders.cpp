#include <algorithm>
#include <cstddef>
#include <numeric>
#include <vector>

#include "resilience/resilience.h"

namespace tessaline {
namespace {

std::vector<int> degrees_of(const RowBits& rows) {
  std::vector<int> degree(static_cast<std::size_t>(rows.size()));
  for (int i = 0; i < rows.size(); ++i)
    degree[i] = static_cast<int>(set_bit_count(rows.row(i), rows.words()));
  return degree;
}

}  // namespace

std::vector<int> degree_order(const RowBits& rows) {
  const std::vector<int> degree = degrees_of(rows);
  std::vector<int> order(degree.size());
  std::iota(order.begin(), order.end(), 0);
  // Stable, from ascending node order: equal degrees keep the lower node first.
  std::stable_sort(order.begin(), order.end(), [&](int a, int b) { return degree[a] > degree[b]; });
  return order;
}

// Each step scans the remaining nodes once for the highest degree (strictly
// higher replaces, so the lowest node wins a tie), then lowers the degrees
// of the removed node's remaining neighbours: O(n*n) in all.
std::vector<int> recomputed_degree_order(const RowBits& rows) {
  const int n = rows.size();
  std::vector<int> degree = degrees_of(rows);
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
    for_each_set_bit(rows.row(pick), rows.words(), [&](int k) {
      if (removed[k] == 0) --degree[k];
    });
  }
  return order;
}

}  // namespace tessaline
