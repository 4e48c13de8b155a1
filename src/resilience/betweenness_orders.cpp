#include <cstddef>
#include <cstdint>
#include <vector>

#include "centrality/centrality.h"
#include "core/sparse_graph.h"
#include "resilience/resilience.h"

namespace tessaline {
namespace {

// How close to the highest value another counts as equal to it.
constexpr double kTieTolerance = 1e-12;

// The graph of the rows without the removed nodes: they keep their numbers
// but lose every arc, in and out, so they lie on no path and end none.
SparseGraph remaining_graph(const RowBits& rows, const std::vector<char>& removed) {
  const int n = rows.size();
  SparseGraph graph;
  graph.offset.reserve(static_cast<std::size_t>(n) + 1);
  for (int i = 0; i < n; ++i) {
    if (removed[i] == 0) {
      for_each_set_bit(rows.row(i), rows.words(), [&](int k) {
        if (removed[k] == 0 && k != i) graph.target.push_back(static_cast<std::uint32_t>(k));
      });
    }
    graph.offset.push_back(graph.target.size());
  }
  return graph;
}

// The remaining node of the highest value, the lowest of those within the
// tolerance of it.
int highest(const std::vector<double>& value, const std::vector<char>& removed) {
  double top = -1.0;
  for (std::size_t k = 0; k < value.size(); ++k)
    if (removed[k] == 0 && value[k] > top) top = value[k];
  for (std::size_t k = 0; k < value.size(); ++k)
    if (removed[k] == 0 && value[k] >= top - kTieTolerance * top) return static_cast<int>(k);
  return -1;
}

std::vector<int> order_by(const RowBits& rows, bool recomputed, int threads, ThreadUse use) {
  const int n = rows.size();
  std::vector<char> removed(static_cast<std::size_t>(n), 0);
  std::vector<double> value(static_cast<std::size_t>(n), 0.0);
  std::vector<int> order;
  order.reserve(static_cast<std::size_t>(n));
  bool between = true;  // whether a remaining node lies between two others
  for (int step = 0; step < n; ++step) {
    if ((step == 0 || recomputed) && between) {
      betweenness(remaining_graph(rows, removed), value.data(), nullptr, threads, use);
      between = false;
      for (int k = 0; k < n; ++k) between = between || (removed[k] == 0 && value[k] > 0.0);
    }
    // No node lies between two others exactly when every two nodes two
    // hops apart are also joined directly; what remains after a removal
    // keeps that, as its arcs are the graph's among the remaining nodes. So
    // every value stays 0, the lowest node goes next, and no more searches
    // are needed for the same order.
    const int pick = highest(value, removed);
    removed[pick] = 1;
    order.push_back(pick);
  }
  return order;
}

}  // namespace

std::vector<int> betweenness_order(const RowBits& rows, int threads, ThreadUse use) {
  return order_by(rows, false, threads, use);
}

std::vector<int> recomputed_betweenness_order(const RowBits& rows, int threads, ThreadUse use) {
  return order_by(rows, true, threads, use);
}

}  // namespace tessaline
