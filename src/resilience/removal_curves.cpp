// What a caller of the removal routines hands over, checked, and the
// curves of many removal orders at once: the loop over the orders that
// every caller would otherwise write for itself.
#include <algorithm>
#include <cstddef>
#include <cstring>
#include <vector>

#include "core/interrupt.h"
#include "resilience/resilience.h"

namespace tessaline {
namespace {

// Column c of the orders, renumbered from 0.
void column_of(const RemovalOrders& orders, std::size_t c, std::vector<int>& order) {
  const int* column = orders.items + c * static_cast<std::size_t>(orders.length);
  order.resize(static_cast<std::size_t>(orders.length));
  for (int s = 0; s < orders.length; ++s) order[s] = column[s] - orders.base;
}

// The loop shared by nodes and edges: for each column, sizes_of(order) and
// efficiencies_of(order), each a vector of length + 1 entries, copied to
// that column's place.
template <class Sizes, class Efficiencies>
void curves_of_columns(const RemovalOrders& orders, int* largest, double* efficiency, const Sizes& sizes_of,
                       const Efficiencies& efficiencies_of) {
  const std::size_t steps = static_cast<std::size_t>(orders.length) + 1;
  InterruptPoll poll;
  std::vector<int> order;
  for (std::size_t c = 0; c < orders.columns; ++c) {
    poll.check();
    column_of(orders, c, order);
    const std::vector<int> sizes = sizes_of(order);
    std::memcpy(largest + c * steps, sizes.data(), steps * sizeof(int));
    if (efficiency == nullptr) continue;
    const std::vector<double> values = efficiencies_of(order);
    std::memcpy(efficiency + c * steps, values.data(), steps * sizeof(double));
  }
}

}  // namespace

// Entry (i, j) and its mirror (j, i) are read together over the upper
// triangle, so each pair is looked at once; the diagonal is read on its own.
long long undirected_edge_count(const int* adjacency, int n) {
  const std::size_t size = static_cast<std::size_t>(n);
  long long edges = 0;
  for (std::size_t j = 0; j < size; ++j) {
    const int* column = adjacency + j * size;
    if (column[j] != 0) return -1;
    for (std::size_t i = 0; i < j; ++i) {
      const int x = column[i];
      if ((x != 0 && x != 1) || x != adjacency[j + i * size]) return -1;
      edges += x;
    }
  }
  return edges;
}

bool are_permutations(const RemovalOrders& orders) {
  std::vector<char> seen(static_cast<std::size_t>(orders.length));
  for (std::size_t c = 0; c < orders.columns; ++c) {
    std::fill(seen.begin(), seen.end(), 0);
    const int* column = orders.items + c * static_cast<std::size_t>(orders.length);
    for (int s = 0; s < orders.length; ++s) {
      // In long long, so that an item near INT_MIN cannot overflow.
      const long long item = static_cast<long long>(column[s]) - orders.base;
      if (item < 0 || item >= orders.length || seen[item] != 0) return false;
      seen[item] = 1;
    }
  }
  return true;
}

NodeAttackOrders node_attack_orders(const RowBits& rows, NodeAttack attack, int threads, ThreadUse use) {
  if (attack == NodeAttack::kDegree) return {degree_order(rows), recomputed_degree_order(rows)};
  return {betweenness_order(rows, threads, use), recomputed_betweenness_order(rows, threads, use)};
}

void node_removal_curves(const RowBits& rows, const RemovalOrders& orders, EfficiencyNormaliser normaliser,
                         int* largest, double* efficiency, int threads, ThreadUse use) {
  curves_of_columns(
      orders, largest, efficiency,
      [&](const std::vector<int>& order) { return largest_component_curve(rows, order); },
      [&](const std::vector<int>& order) { return efficiency_curve(rows, order, normaliser, threads, use); });
}

void edge_removal_curves(const RowBits& rows, const std::vector<UndirectedEdge>& edges,
                         const RemovalOrders& orders, int* largest, double* efficiency, int threads,
                         ThreadUse use) {
  curves_of_columns(
      orders, largest, efficiency,
      [&](const std::vector<int>& order) {
        return largest_component_curve_of_edges(rows.size(), edges, order);
      },
      [&](const std::vector<int>& order) { return edge_efficiency_curve(rows, edges, order, threads, use); });
}

}  // namespace tessaline
