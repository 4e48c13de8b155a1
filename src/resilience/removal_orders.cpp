#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <numeric>
#include <queue>
#include <utility>
#include <vector>

#include "core/interrupt.h"
#include "resilience/resilience.h"

namespace tessaline {
namespace {

// The two forms of a graph as the orders read them: a node's degree, and its
// neighbours in ascending order (the bits of a row ascend, and so does a run
// of compressed rows). Nothing else of the graph is read, so each order is
// the same on both forms of one graph.
int degree_in(const RowBits& rows, int u) {
  return static_cast<int>(set_bit_count(rows.row(u), rows.words()));
}
int degree_in(const SparseGraph& graph, int u) { return static_cast<int>(graph.degree(u)); }

template <class Visit>
void for_each_neighbour(const RowBits& rows, int u, Visit&& visit) {
  for_each_set_bit(rows.row(u), rows.words(), visit);
}

template <class Visit>
void for_each_neighbour(const SparseGraph& graph, int u, Visit&& visit) {
  for (const std::uint32_t* k = graph.arcs_begin(u); k != graph.arcs_end(u); ++k) visit(static_cast<int>(*k));
}

template <class Graph>
std::vector<int> degrees_of(const Graph& graph) {
  std::vector<int> degree(static_cast<std::size_t>(graph.size()));
  for (int i = 0; i < graph.size(); ++i) degree[i] = degree_in(graph, i);
  return degree;
}

// A set of the numbers 0..n-1 that finds its lowest member: a tree of
// 64-bit words whose bottom level holds a bit per number, and each level
// above a bit per word of the level below, set while that word is not 0.
// Inserting, erasing and finding the lowest each touch one word per level,
// and ceil(log64 n) <= 6 levels hold any int n: a constant per operation.
class LowestFirstSet {
 public:
  explicit LowestFirstSet(int n) {
    std::size_t count = static_cast<std::size_t>(std::max(n, 1));
    do {
      count = (count + 63) / 64;
      levels_.emplace_back(count, 0);
    } while (count > 1);
  }

  void insert(int v) {
    std::size_t at = static_cast<std::size_t>(v);
    for (std::vector<std::uint64_t>& level : levels_) {
      level[at >> 6] |= std::uint64_t{1} << (at & 63);
      at >>= 6;
    }
  }

  void erase(int v) {
    std::size_t at = static_cast<std::size_t>(v);
    for (std::vector<std::uint64_t>& level : levels_) {
      level[at >> 6] &= ~(std::uint64_t{1} << (at & 63));
      if (level[at >> 6] != 0) return;
      at >>= 6;
    }
  }

  // The lowest member, or -1 when the set is empty.
  int lowest() const {
    if (levels_.back()[0] == 0) return -1;
    std::size_t at = 0;
    for (auto level = levels_.rbegin(); level != levels_.rend(); ++level)
      at = at * 64 + static_cast<std::size_t>(__builtin_ctzll((*level)[at]));
    return static_cast<int>(at);
  }

 private:
  std::vector<std::vector<std::uint64_t>> levels_;  // the bottom level first
};

// The remaining nodes by their remaining degree: for each degree, a doubly
// linked list of its nodes, in no order.
class DegreeBuckets {
 public:
  explicit DegreeBuckets(std::vector<int> degree)
      : degree_(std::move(degree)),
        head_(static_cast<std::size_t>(
                  degree_.empty() ? 1 : *std::max_element(degree_.begin(), degree_.end()) + 1),
              -1),
        next_(degree_.size()),
        previous_(degree_.size()) {
    for (int v = 0; v < static_cast<int>(degree_.size()); ++v) link(v);
  }

  int top() const { return static_cast<int>(head_.size()) - 1; }
  int degree(int v) const { return degree_[v]; }
  int first(int d) const { return head_[d]; }
  int next(int v) const { return next_[v]; }

  void remove(int v) {
    if (previous_[v] >= 0) {
      next_[previous_[v]] = next_[v];
    } else {
      head_[degree_[v]] = next_[v];
    }
    if (next_[v] >= 0) previous_[next_[v]] = previous_[v];
  }

  // Moves v, of degree at least one, into the list of one degree less.
  void lower(int v) {
    remove(v);
    --degree_[v];
    link(v);
  }

 private:
  void link(int v) {
    const int d = degree_[v];
    previous_[v] = -1;
    next_[v] = head_[d];
    if (head_[d] >= 0) previous_[head_[d]] = v;
    head_[d] = v;
  }

  std::vector<int> degree_;
  std::vector<int> head_;
  std::vector<int> next_;
  std::vector<int> previous_;
};

template <class Graph>
std::vector<int> degree_order_of(const Graph& graph) {
  const std::vector<int> degree = degrees_of(graph);
  std::vector<int> order(degree.size());
  std::iota(order.begin(), order.end(), 0);
  // Stable, from ascending node order: equal degrees keep the lower node first.
  std::stable_sort(order.begin(), order.end(), [&](int a, int b) { return degree[a] > degree[b]; });
  return order;
}

// The pick of each step is the lowest node of the highest remaining degree,
// as a scan of the remaining nodes for a strictly higher degree finds it.
// The degrees only fall, so the highest remaining degree never rises, and
// the levels are taken from the highest degree down. When level d starts,
// no remaining node has a degree above d (each level above ended with none
// of its degree left, and none can rise into it), so d is the highest, and
// every remaining node of degree d goes into `level`, which yields them
// lowest first. While d is the highest, no node can rise to d: a node only
// joins a level by falling from the one above, which is empty. So `level`
// loses nodes only, removed ones and those whose degree falls below d, and
// its lowest member is the pick until it is empty; then the highest
// remaining degree is below d. Each node enters `level` once per degree it
// holds when that degree's level starts, at most once plus once per fall,
// so the work is O(n + m) beside the neighbour walks.
template <class Graph>
std::vector<int> recomputed_degree_order_of(const Graph& graph) {
  const int n = graph.size();
  std::vector<int> order;
  order.reserve(static_cast<std::size_t>(n));
  if (n == 0) return order;
  DegreeBuckets buckets(degrees_of(graph));
  std::vector<char> removed(static_cast<std::size_t>(n), 0);
  LowestFirstSet level(n);
  InterruptPoll poll;
  for (int d = buckets.top(); d >= 0; --d) {
    for (int v = buckets.first(d); v >= 0; v = buckets.next(v)) level.insert(v);
    for (int pick = level.lowest(); pick >= 0; pick = level.lowest()) {
      level.erase(pick);
      buckets.remove(pick);
      removed[pick] = 1;
      order.push_back(pick);
      for_each_neighbour(graph, pick, [&](int k) {
        if (removed[k] != 0) return;
        if (buckets.degree(k) == d) level.erase(k);
        buckets.lower(k);
      });
      poll.check();
    }
  }
  return order;
}

template <class Graph>
std::vector<UndirectedEdge> edges_of_graph(const Graph& graph) {
  std::vector<UndirectedEdge> edges;
  for (int i = 0; i < graph.size(); ++i) {
    for_each_neighbour(graph, i, [&](int k) {
      if (k > i) edges.push_back({i, k});
    });
  }
  return edges;
}

template <class Graph>
std::vector<int> edge_degree_order_of(const Graph& graph, const std::vector<UndirectedEdge>& edges) {
  const std::vector<int> degree = degrees_of(graph);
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
template <class Graph>
std::vector<int> recomputed_edge_degree_order_of(const Graph& graph,
                                                 const std::vector<UndirectedEdge>& edges) {
  const int n = graph.size();
  const int m = static_cast<int>(edges.size());
  std::vector<int> degree = degrees_of(graph);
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
  InterruptPoll poll;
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
    poll.check();
  }
  return order;
}

template <class Graph>
EdgeAttackOrders edge_attack_orders_of(const Graph& graph) {
  EdgeAttackOrders out;
  out.edges = edges_of_graph(graph);
  out.once = edge_degree_order_of(graph, out.edges);
  out.recomputed = recomputed_edge_degree_order_of(graph, out.edges);
  return out;
}

}  // namespace

std::vector<int> degree_order(const RowBits& rows) { return degree_order_of(rows); }
std::vector<int> degree_order(const SparseGraph& graph) { return degree_order_of(graph); }

std::vector<int> recomputed_degree_order(const RowBits& rows) { return recomputed_degree_order_of(rows); }
std::vector<int> recomputed_degree_order(const SparseGraph& graph) {
  return recomputed_degree_order_of(graph);
}

std::vector<UndirectedEdge> edges_of(const RowBits& rows) { return edges_of_graph(rows); }
std::vector<UndirectedEdge> edges_of(const SparseGraph& graph) { return edges_of_graph(graph); }

std::vector<int> edge_degree_order(const RowBits& rows, const std::vector<UndirectedEdge>& edges) {
  return edge_degree_order_of(rows, edges);
}
std::vector<int> edge_degree_order(const SparseGraph& graph, const std::vector<UndirectedEdge>& edges) {
  return edge_degree_order_of(graph, edges);
}

std::vector<int> recomputed_edge_degree_order(const RowBits& rows, const std::vector<UndirectedEdge>& edges) {
  return recomputed_edge_degree_order_of(rows, edges);
}
std::vector<int> recomputed_edge_degree_order(const SparseGraph& graph,
                                              const std::vector<UndirectedEdge>& edges) {
  return recomputed_edge_degree_order_of(graph, edges);
}

EdgeAttackOrders edge_attack_orders(const RowBits& rows) { return edge_attack_orders_of(rows); }
EdgeAttackOrders edge_attack_orders(const SparseGraph& graph) { return edge_attack_orders_of(graph); }

}  // namespace tessaline
