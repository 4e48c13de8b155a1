/*
 * Counts shortest paths pair by pair to get betweenness, then ranks nodes for removal by it. For
 * each source one search settles the reached nodes, and its order drives the path counts forward
 * from the source and back from each target. Matrices are n by n with entry (i, j) at i + j n. The
 * removal order asks for betweenness with unit lengths, on a copy without the removed nodes.
 */
#include <cstddef>
#include <limits>
#include <vector>

#include "reference/reference.h"

namespace reference {
namespace {

constexpr double kInfinity = std::numeric_limits<double>::infinity();

struct Search {
  std::vector<double> distance;
  std::vector<int> settled_at;  // -1 when never settled
  std::vector<int> order;
};

// Dijkstra's search with a linear scan for the nearest open node; lengths must not be negative, or
// a settled distance might not be final. Equal distances go to the lowest index.
Search search_from(int n, const int* adjacency, const double* lengths, int source) {
  const auto at = [n](int i, int j) { return static_cast<std::size_t>(i) + static_cast<std::size_t>(j) * n; };
  Search s{std::vector<double>(n, kInfinity), std::vector<int>(n, -1), {}};
  s.distance[source] = 0.0;
  for (;;) {
    int next = -1;
    for (int k = 0; k < n; ++k) {
      if (s.settled_at[k] >= 0 || !(s.distance[k] < kInfinity)) continue;
      if (next < 0 || s.distance[k] < s.distance[next]) next = k;
    }
    if (next < 0) break;
    s.settled_at[next] = static_cast<int>(s.order.size());
    s.order.push_back(next);
    for (int k = 0; k < n; ++k) {
      if (k == next || adjacency[at(next, k)] != 1 || s.settled_at[k] >= 0) continue;
      const double candidate = s.distance[next] + (lengths == nullptr ? 1.0 : lengths[at(next, k)]);
      if (candidate < s.distance[k]) s.distance[k] = candidate;
    }
  }
  return s;
}

}  // namespace

void betweenness(int n, const int* adjacency, const double* lengths, double* node, double* arc) {
  const auto at = [n](int i, int j) { return static_cast<std::size_t>(i) + static_cast<std::size_t>(j) * n; };
  for (int v = 0; v < n; ++v) node[v] = 0.0;
  if (arc != nullptr)
    for (std::size_t k = 0; k < static_cast<std::size_t>(n) * n; ++k) arc[k] = 0.0;
  for (int s = 0; s < n; ++s) {
    const Search search = search_from(n, adjacency, lengths, s);
    // on[i + j n]: arc i -> j lies on a shortest path from s.
    std::vector<char> on(static_cast<std::size_t>(n) * n, 0);
    for (int i = 0; i < n; ++i)
      for (int j = 0; j < n; ++j) {
        if (i == j || adjacency[at(i, j)] != 1) continue;
        // Requiring j to settle after i keeps the marked arcs free of cycles even at length zero,
        // so both counting passes below meet finished counts.
        if (search.settled_at[i] < 0 || search.settled_at[j] <= search.settled_at[i]) continue;
        const double d = search.distance[i] + (lengths == nullptr ? 1.0 : lengths[at(i, j)]);
        // The sum is formed as in the search, so exact equality finds the arc that set the
        // distance.
        if (d == search.distance[j] && d < kInfinity) on[at(i, j)] = 1;
      }
    // Paths from s to every node, in the order of settling.
    std::vector<double> from_s(n, 0.0);
    from_s[s] = 1.0;
    for (int j : search.order)
      for (int i = 0; i < n; ++i)
        if (on[at(i, j)]) from_s[j] += from_s[i];
    for (int t : search.order) {
      if (t == s) continue;
      // Paths from every node to t, in the reverse order of settling.
      std::vector<double> to_t(n, 0.0);
      to_t[t] = 1.0;
      for (auto it = search.order.rbegin(); it != search.order.rend(); ++it)
        for (int j = 0; j < n; ++j)
          if (on[at(*it, j)]) to_t[*it] += to_t[j];
      // Two equal routes 0-1-3 and 0-2-3 give node 1 the share 1 * 1 / 2 = 0.5. A settled t has at
      // least one path, so the divisor is not zero.
      for (int v = 0; v < n; ++v)
        if (v != s && v != t) node[v] += from_s[v] * to_t[v] / from_s[t];
      if (arc == nullptr) continue;
      for (int i = 0; i < n; ++i)
        for (int j = 0; j < n; ++j)
          if (on[at(i, j)]) arc[at(i, j)] += from_s[i] * to_t[j] / from_s[t];
    }
  }
}

}  // namespace reference

namespace reference {

void betweenness_removal_order(int n, const int* adjacency, bool recomputed, int* order) {
  std::vector<int> alive(n, 1);
  std::vector<double> value(n, 0.0);
  for (int step = 0; step < n; ++step) {
    if (step == 0 || recomputed) {
      std::vector<int> kept(adjacency, adjacency + static_cast<std::size_t>(n) * n);
      for (int i = 0; i < n; ++i)
        for (int j = 0; j < n; ++j)
          if (!alive[i] || !alive[j]) kept[static_cast<std::size_t>(i) + static_cast<std::size_t>(j) * n] = 0;
      betweenness(n, kept.data(), nullptr, value.data(), nullptr);
    }
    double top = -1.0;
    for (int k = 0; k < n; ++k)
      if (alive[k] && value[k] > top) top = value[k];
    int pick = -1;
    // The lowest index within a relative 1e-12 of the top wins, so tiny rounding differences do
    // not decide a tie; with top 0 the first living node is taken.
    for (int k = 0; k < n && pick < 0; ++k)
      if (alive[k] && value[k] >= top - 1e-12 * top) pick = k;
    alive[pick] = 0;
    order[step] = pick;
  }
}

}  // namespace reference
