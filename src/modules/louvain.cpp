#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <numeric>
#include <utility>
#include <vector>

#include "core/interrupt.h"
#include "modules/modules.h"
#include "modules/splitmix64.h"

namespace tessaline {

namespace {

// One level's graph: nodes with their arcs to other nodes (weights summed
// over the original edges they stand for) and the weight of their loop,
// which is the arcs within the module a node stands for, each edge counted
// once per direction. A node's strength is its loop plus its arcs.
struct Level {
  std::vector<std::uint64_t> offset{0};
  std::vector<std::uint32_t> target;
  std::vector<double> weight;
  std::vector<double> loop;
  std::vector<double> strength;
  int size() const { return static_cast<int>(loop.size()); }
};

Level first_level(const SparseGraph& graph) {
  const int n = graph.size();
  const bool weighted = !graph.length.empty();
  Level level;
  level.offset.reserve(static_cast<std::size_t>(n) + 1);
  level.target.reserve(graph.arcs());
  level.weight.reserve(graph.arcs());
  level.loop.assign(static_cast<std::size_t>(n), 0.0);
  level.strength.assign(static_cast<std::size_t>(n), 0.0);
  for (int u = 0; u < n; ++u) {
    double strength = 0.0;
    for (std::uint64_t a = graph.offset[u]; a < graph.offset[u + 1]; ++a) {
      if (static_cast<int>(graph.target[a]) == u) continue;
      const double w = weighted ? graph.length[a] : 1.0;
      level.target.push_back(graph.target[a]);
      level.weight.push_back(w);
      strength += w;
    }
    level.strength[u] = strength;
    level.offset.push_back(level.target.size());
  }
  return level;
}

// The nodes 0..n-1 shuffled by Fisher-Yates from the generator.
std::vector<int> drawn_order(int n, modules_detail::SplitMix64& draws) {
  std::vector<int> order(static_cast<std::size_t>(n));
  std::iota(order.begin(), order.end(), 0);
  for (int i = n - 1; i > 0; --i) {
    const auto j = static_cast<int>(draws.below(static_cast<std::uint64_t>(i) + 1));
    std::swap(order[i], order[j]);
  }
  return order;
}

// Local moving over one level: community[u] starts as u; returns whether
// any node moved. The gain of putting node u (strength k_u, out of its
// module) into module d is link_d - gamma tot_d k_u / 2m, link_d the weight
// of u's arcs into d, up to the factor 1/m that every candidate shares.
// A move needs a gain strictly above that of the module u left, so
// modularity rises with every move; the passes are capped as a guard
// against rounding that could make two gains trade places forever.
bool move_nodes(const Level& level, double resolution, double two_m, modules_detail::SplitMix64& draws,
                std::vector<int>& community, InterruptPoll& poll) {
  constexpr int kMaxPasses = 1000;
  const int n = level.size();
  community.resize(static_cast<std::size_t>(n));
  std::iota(community.begin(), community.end(), 0);
  std::vector<double> total(level.strength);
  std::vector<double> link(static_cast<std::size_t>(n), 0.0);
  std::vector<char> met(static_cast<std::size_t>(n), 0);
  std::vector<int> neighbours;
  const std::vector<int> order = drawn_order(n, draws);
  const double scale = resolution / two_m;
  bool any_moved = false;
  for (int pass = 0; pass < kMaxPasses; ++pass) {
    bool moved = false;
    for (int step = 0; step < n; ++step) {
      if ((step & 1023) == 0) poll.check();
      const int u = order[step];
      const int own = community[u];
      for (std::uint64_t a = level.offset[u]; a < level.offset[u + 1]; ++a) {
        const int d = community[level.target[a]];
        if (!met[d]) {
          met[d] = 1;
          neighbours.push_back(d);
        }
        link[d] += level.weight[a];
      }
      const double k = level.strength[u];
      total[own] -= k;
      int best = own;
      double best_gain = link[own] - scale * total[own] * k;
      for (const int d : neighbours) {
        const double gain = link[d] - scale * total[d] * k;
        if (gain > best_gain) {
          best = d;
          best_gain = gain;
        }
      }
      total[best] += k;
      community[u] = best;
      if (best != own) moved = true;
      for (const int d : neighbours) {
        link[d] = 0.0;
        met[d] = 0;
      }
      neighbours.clear();
    }
    if (!moved) break;
    any_moved = true;
  }
  return any_moved;
}

// Renumbers community[] 0..count-1 in order of first appearance over the
// nodes; returns count.
int renumber(std::vector<int>& community) {
  std::vector<int> label(community.size(), -1);
  int count = 0;
  for (int& c : community) {
    if (label[c] < 0) label[c] = count++;
    c = label[c];
  }
  return count;
}

// The next level: one node per module of community (numbered 0..modules-1),
// its loop the level's loops and arcs within the module, its arcs the
// level's arcs to other modules summed per module, in ascending target
// order. Every sum runs over the members in ascending node order and their
// arcs in row order.
Level aggregate(const Level& level, const std::vector<int>& community, int modules, InterruptPoll& poll) {
  const int n = level.size();
  std::vector<std::uint64_t> start(static_cast<std::size_t>(modules) + 1, 0);
  for (int u = 0; u < n; ++u) ++start[community[u] + 1];
  for (int c = 0; c < modules; ++c) start[c + 1] += start[c];
  std::vector<int> members(static_cast<std::size_t>(n));
  {
    std::vector<std::uint64_t> next(start.begin(), start.end() - 1);
    for (int u = 0; u < n; ++u) members[next[community[u]]++] = u;
  }
  Level up;
  up.loop.assign(static_cast<std::size_t>(modules), 0.0);
  up.strength.assign(static_cast<std::size_t>(modules), 0.0);
  up.offset.reserve(static_cast<std::size_t>(modules) + 1);
  std::vector<double> link(static_cast<std::size_t>(modules), 0.0);
  std::vector<char> met(static_cast<std::size_t>(modules), 0);
  std::vector<int> neighbours;
  for (int c = 0; c < modules; ++c) {
    poll.check();
    double loop = 0.0;
    double strength = 0.0;
    for (std::uint64_t s = start[c]; s < start[c + 1]; ++s) {
      const int u = members[s];
      loop += level.loop[u];
      strength += level.strength[u];
      for (std::uint64_t a = level.offset[u]; a < level.offset[u + 1]; ++a) {
        const int d = community[level.target[a]];
        if (d == c) {
          loop += level.weight[a];
          continue;
        }
        if (!met[d]) {
          met[d] = 1;
          neighbours.push_back(d);
        }
        link[d] += level.weight[a];
      }
    }
    std::sort(neighbours.begin(), neighbours.end());
    for (const int d : neighbours) {
      up.target.push_back(static_cast<std::uint32_t>(d));
      up.weight.push_back(link[d]);
      link[d] = 0.0;
      met[d] = 0;
    }
    neighbours.clear();
    up.loop[c] = loop;
    up.strength[c] = strength;
    up.offset.push_back(up.target.size());
  }
  return up;
}

}  // namespace

Partition louvain(const SparseGraph& graph, double resolution, std::uint64_t seed) {
  const int n = graph.size();
  InterruptPoll poll;
  modules_detail::SplitMix64 draws(seed);
  Level level = first_level(graph);
  double two_m = 0.0;
  for (const double k : level.strength) two_m += k;
  Partition result;
  result.module.resize(static_cast<std::size_t>(n));
  std::iota(result.module.begin(), result.module.end(), 0);
  std::vector<int> community;
  while (two_m > 0.0 && level.size() > 1) {
    if (!move_nodes(level, resolution, two_m, draws, community, poll)) break;
    const int modules = renumber(community);
    for (int& c : result.module) c = community[c];
    if (modules == level.size()) break;
    level = aggregate(level, community, modules, poll);
  }
  result.modules = renumber(result.module);
  result.modularity = modularity(graph, result.module, result.modules, resolution);
  return result;
}

}  // namespace tessaline
