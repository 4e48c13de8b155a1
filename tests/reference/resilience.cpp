/*
 * Traces how a graph falls apart as nodes or edges are removed one at a time, and builds removal
 * orders from degrees. Both curve functions pass the remaining graph to curve_entry, which
 * searches from every remaining node with hops_from; nothing is carried over between steps except
 * the graph itself. Node removal clears flags in alive, while edge removal clears entries in a
 * copied matrix. Edge orders hold positions in the list from edge_list, so the order and the curve
 * must come from the same adjacency.
 */
#include <cstddef>
#include <cstdint>
#include <limits>
#include <utility>
#include <vector>

#include "reference/reference.h"

namespace reference {
namespace {

bool linked(int n, const int* adjacency, int i, int j) {
  // Only the entry (i, j) is read, so the callers depend on the matrix being symmetric for
  // undirected results.
  return i != j && adjacency[i + static_cast<std::size_t>(j) * n] == 1;
}

// Hop counts from source over the nodes alive, 0 for the source, -1 where
// not reached: one node settled per pass, by a scan for the nearest
// unsettled node reached so far.
std::vector<int> hops_from(int n, const int* adjacency, const std::vector<int>& alive, int source) {
  std::vector<int> hop(static_cast<std::size_t>(n), -1);
  std::vector<int> settled(static_cast<std::size_t>(n), 0);
  hop[source] = 0;
  for (;;) {
    int next = -1;
    for (int k = 0; k < n; ++k) {
      // The strict comparison keeps the lowest node among equal hop counts.
      if (hop[k] >= 0 && settled[k] == 0 && (next < 0 || hop[k] < hop[next])) next = k;
    }
    if (next < 0) break;
    settled[next] = 1;
    for (int k = 0; k < n; ++k) {
      // A hop count is written once and never lowered. That is enough because nodes settle in
      // ascending hop order, so the first settled node to reach k gives its shortest count.
      if (alive[k] == 1 && hop[k] < 0 && linked(n, adjacency, next, k)) hop[k] = hop[next] + 1;
    }
  }
  return hop;
}

// The largest component and the efficiency's sum of the graph on the alive
// nodes: the pairs at each hop count, then their sum over hop counts
// ascending, as unit_length_efficiency sums them.
void curve_entry(int n, const int* adjacency, const std::vector<int>& alive, int* largest, double* total) {
  int best = 0;
  // A shortest path has at most n - 1 hops, so n + 1 elements cover every index used here and in
  // the sum below.
  std::vector<std::uint64_t> at_hops(static_cast<std::size_t>(n) + 1, 0);
  for (int source = 0; source < n; ++source) {
    if (alive[source] == 0) continue;
    const std::vector<int> hop = hops_from(n, adjacency, alive, source);
    int size = 0;
    for (int k = 0; k < n; ++k) {
      if (hop[k] >= 0) ++size;
      // The source has hop 0: it counts towards the component size but not as a pair. Each linked
      // pair is counted from both ends, in keeping with the n * (n - 1) divisor.
      if (hop[k] > 0) ++at_hops[hop[k]];
    }
    if (size > best) best = size;
  }
  double sum = 0.0;
  // For the path 0-1-2, four ordered pairs lie at one hop and two at two hops, so the sum is 4/1 +
  // 2/2 = 5. Summing integer counts keeps the rounding independent of the order of the sources.
  for (int h = 1; h <= n; ++h) sum = sum + static_cast<double>(at_hops[h]) / static_cast<double>(h);
  *largest = best;
  *total = sum;
}

// The edges (i, j), i < j, of the adjacency in ascending order of (i, j).
std::vector<std::pair<int, int>> edge_list(int n, const int* adjacency) {
  std::vector<std::pair<int, int>> edges;
  for (int i = 0; i < n; ++i) {
    for (int j = i + 1; j < n; ++j) {
      if (linked(n, adjacency, i, j)) edges.emplace_back(i, j);
    }
  }
  return edges;
}

}  // namespace

void removal_curves(int n, const int* adjacency, const int* order, bool over_remaining, int* largest,
                    double* efficiency) {
  std::vector<int> alive(static_cast<std::size_t>(n), 1);
  // Step 0 is the intact graph and step n the empty one, so largest and efficiency each need room
  // for n + 1 entries.
  for (int s = 0; s <= n; ++s) {
    if (s > 0) alive[order[s - 1]] = 0;
    const int m = n - s;
    double total = 0.0;
    curve_entry(n, adjacency, alive, &largest[s], &total);
    // When over_remaining is set, the last two steps have m of 1 and 0, so pairs is 0 and the
    // entry is NaN. Otherwise the divisor stays fixed and those steps give 0.0 for n of at least
    // 2.
    const int pairs = over_remaining ? m * (m - 1) : n * (n - 1);
    efficiency[s] = pairs > 0 ? total / static_cast<double>(pairs) : std::numeric_limits<double>::quiet_NaN();
  }
}

int edge_removal_curves(int n, const int* adjacency, const int* order, int* largest, double* efficiency) {
  const std::vector<std::pair<int, int>> edges = edge_list(n, adjacency);
  const int m = static_cast<int>(edges.size());
  // Edges are erased from a copy, so the caller's matrix stays as it was.
  std::vector<int> graph(adjacency, adjacency + static_cast<std::size_t>(n) * n);
  const std::vector<int> alive(static_cast<std::size_t>(n), 1);
  for (int s = 0; s <= m; ++s) {
    if (s > 0) {
      const auto [i, j] = edges[order[s - 1]];
      // Both directions must go, or the search would still cross the edge one way.
      graph[i + static_cast<std::size_t>(j) * n] = graph[j + static_cast<std::size_t>(i) * n] = 0;
    }
    double total = 0.0;
    curve_entry(n, graph.data(), alive, &largest[s], &total);
    efficiency[s] =
        n > 1 ? total / static_cast<double>(n * (n - 1)) : std::numeric_limits<double>::quiet_NaN();
  }
  return m;
}

void edge_removal_order(int n, const int* adjacency, bool recomputed, int* order) {
  const std::vector<std::pair<int, int>> edges = edge_list(n, adjacency);
  const int m = static_cast<int>(edges.size());
  std::vector<int> alive(static_cast<std::size_t>(m), 1);
  std::vector<long long> degree(static_cast<std::size_t>(n), 0);
  for (const auto& [i, j] : edges) {
    ++degree[i];
    ++degree[j];
  }
  // The loop below lowers degree in both modes, so the whole graph's degrees are kept apart for
  // the order that is not recomputed.
  const std::vector<long long> initial = degree;
  for (int step = 0; step < m; ++step) {
    int pick = -1;
    long long pick_product = -1;
    for (int e = 0; e < m; ++e) {
      if (alive[e] == 0) continue;
      const auto [i, j] = edges[e];
      const long long product = recomputed ? degree[i] * degree[j] : initial[i] * initial[j];
      // Edges are scanned in ascending number, so a strict comparison leaves the lowest edge in
      // place among equal products.
      if (product > pick_product) {
        pick = e;
        pick_product = product;
      }
    }
    order[step] = pick;
    alive[pick] = 0;
    --degree[edges[pick].first];
    --degree[edges[pick].second];
  }
}

void degree_removal_order(int n, const int* adjacency, bool recomputed, int* order) {
  std::vector<int> alive(static_cast<std::size_t>(n), 1);
  std::vector<int> initial(static_cast<std::size_t>(n), 0);
  for (int i = 0; i < n; ++i) {
    for (int j = 0; j < n; ++j) initial[i] += linked(n, adjacency, i, j) ? 1 : 0;
  }
  for (int step = 0; step < n; ++step) {
    int pick = -1;
    // Starting below zero lets a node of degree 0 be picked, so every step finds a node.
    int pick_degree = -1;
    for (int i = 0; i < n; ++i) {
      if (alive[i] == 0) continue;
      int degree = initial[i];
      if (recomputed) {
        degree = 0;
        for (int j = 0; j < n; ++j) degree += alive[j] == 1 && linked(n, adjacency, i, j) ? 1 : 0;
      }
      if (degree > pick_degree) {
        pick = i;
        pick_degree = degree;
      }
    }
    order[step] = pick;
    alive[pick] = 0;
  }
}

}  // namespace reference
