#include <algorithm>
#include <cstddef>
#include <numeric>
#include <queue>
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

std::vector<UndirectedEdge> edges_of(const RowBits& rows) {
  std::vector<UndirectedEdge> edges;
  for (int i = 0; i < rows.size(); ++i) {
    for_each_set_bit(rows.row(i), rows.words(), [&](int k) {
      if (k > i) edges.push_back({i, k});
    });
  }
  return edges;
}

std::vector<int> edge_degree_order(const RowBits& rows, const std::vector<UndirectedEdge>& edges) {
  const std::vector<int> degree = degrees_of(rows);
  std::vector<long long> product(edges.size());
  for (std::size_t e = 0; e < edges.size(); ++e)
    product[e] = static_cast<long long>(degree[edges[e].low]) * degree[edges[e].high];
  std::vector<int> order(edges.size());
  std::iota(order.begin(), order.end(), 0);
  // Stable, from ascending edge order: equal products keep the lower edge first.
  std::stable_sort(order.begin(), order.end(), [&](int a, int b) { return product[a] > product[b]; });
  return order;
}

// A heap of (product, edge) entries, highest product first and the lower
// edge first among equal products. Removing an edge lowers its ends'
// degrees, so the products of their other remaining edges fall: each of
// those is pushed again with its new product, and the entries it leaves
// behind are stale, recognised on leaving the heap by a product that is no
// longer the edge's. A product only falls (an end's degree drops by one
// while the other end keeps the edge, so a degree of at least one), so an
// edge has at most one entry with its current product, and the heap's top
// current entry is the highest product now, lowest edge among equals: the
// pick of a scan over the remaining edges. Cost O(sum of squared degrees
// times log of that), not the O(m*m) of a scan per step.
std::vector<int> recomputed_edge_degree_order(const RowBits& rows, const std::vector<UndirectedEdge>& edges) {
  const int n = rows.size();
  const int m = static_cast<int>(edges.size());
  std::vector<int> degree = degrees_of(rows);
  // Each node's edges, as indices into edges.
  std::vector<int> first(static_cast<std::size_t>(n) + 1, 0);
  for (const UndirectedEdge& edge : edges) {
    ++first[edge.low + 1];
    ++first[edge.high + 1];
  }
  for (int i = 0; i < n; ++i) first[i + 1] += first[i];
  std::vector<int> incident(static_cast<std::size_t>(first[n]));
  std::vector<int> fill(first.begin(), first.end() - 1);
  for (int e = 0; e < m; ++e) {
    incident[fill[edges[e].low]++] = e;
    incident[fill[edges[e].high]++] = e;
  }
  auto product_of = [&](int e) {
    return static_cast<long long>(degree[edges[e].low]) * degree[edges[e].high];
  };
  struct Entry {
    long long product;
    int edge;
  };
  auto below = [](const Entry& a, const Entry& b) {
    return a.product < b.product || (a.product == b.product && a.edge > b.edge);
  };
  std::priority_queue<Entry, std::vector<Entry>, decltype(below)> heap(below);
  for (int e = 0; e < m; ++e) heap.push({product_of(e), e});
  std::vector<char> removed(static_cast<std::size_t>(m), 0);
  std::vector<int> order;
  order.reserve(static_cast<std::size_t>(m));
  while (!heap.empty()) {
    const Entry top = heap.top();
    heap.pop();
    if (removed[top.edge] != 0 || top.product != product_of(top.edge)) continue;
    removed[top.edge] = 1;
    order.push_back(top.edge);
    for (const int end : {edges[top.edge].low, edges[top.edge].high}) {
      --degree[end];
      for (int k = first[end]; k < first[end + 1]; ++k) {
        if (removed[incident[k]] == 0) heap.push({product_of(incident[k]), incident[k]});
      }
    }
  }
  return order;
}

}  // namespace tessaline
