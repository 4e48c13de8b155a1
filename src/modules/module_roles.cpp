/*
 * Scores each node by how its edge weight falls across modules and within its own. The two
 * functions share no state and both walk the compressed rows, skipping loops. The first finishes
 * one node at a time with reusable per-module scratch, while the second needs every node's
 * internal weight before it can form module means, then deviations, then scores.
 */
#include <algorithm>
#include <cmath>
#include <cstddef>
#include <vector>

#include "modules/modules.h"

namespace tessaline {

std::vector<double> participation(const SparseGraph& graph, const std::vector<int>& module, int modules) {
  const int n = graph.size();
  const bool weighted = !graph.length.empty();
  std::vector<double> out(static_cast<std::size_t>(n), 0.0);
  std::vector<double> into(static_cast<std::size_t>(modules), 0.0);
  std::vector<char> met(static_cast<std::size_t>(modules), 0);
  std::vector<int> touched;
  for (int u = 0; u < n; ++u) {
    double strength = 0.0;
    for (std::uint64_t a = graph.offset[u]; a < graph.offset[u + 1]; ++a) {
      const int v = static_cast<int>(graph.target[a]);
      if (v == u) continue;
      const double w = weighted ? graph.length[a] : 1.0;
      const int s = module[v];
      if (!met[s]) {
        met[s] = 1;
        touched.push_back(s);
      }
      into[s] += w;
      strength += w;
    }
    // Sorting fixes the order in which the squares are added, and so their rounding, whatever
    // order the arcs met the modules in.
    std::sort(touched.begin(), touched.end());
    double squares = 0.0;
    for (const int s : touched) {
      squares += into[s] * into[s];
      // Clearing just the touched entries leaves the scratch zeroed for the next node without a
      // sweep over all modules.
      into[s] = 0.0;
      met[s] = 0;
    }
    touched.clear();
    // Weights 1 and 1 into one module and 2 into another give squares = 8 and strength = 4, so 1 -
    // 8/16 = 0.5.
    out[u] = strength == 0.0 ? 0.0 : 1.0 - squares / (strength * strength);
  }
  return out;
}

std::vector<double> module_degree_z(const SparseGraph& graph, const std::vector<int>& module, int modules) {
  const int n = graph.size();
  const bool weighted = !graph.length.empty();
  std::vector<double> within(static_cast<std::size_t>(n), 0.0);
  for (int u = 0; u < n; ++u) {
    double sum = 0.0;
    for (std::uint64_t a = graph.offset[u]; a < graph.offset[u + 1]; ++a) {
      const int v = static_cast<int>(graph.target[a]);
      if (v != u && module[v] == module[u]) sum += weighted ? graph.length[a] : 1.0;
    }
    within[u] = sum;
  }
  const auto count = static_cast<std::size_t>(modules);
  std::vector<double> sum(count, 0.0);
  std::vector<double> squares(count, 0.0);
  std::vector<long long> size(count, 0);
  // Equality is tested on the weights themselves, since a rounded mean could leave tiny deviations
  // among equal values and yield a spurious score.
  std::vector<char> unequal(count, 0);
  std::vector<double> first(count, 0.0);
  for (int u = 0; u < n; ++u) {
    const int s = module[u];
    if (size[s] == 0) first[s] = within[u];
    if (within[u] != first[s]) unequal[s] = 1;
    sum[s] += within[u];
    ++size[s];
  }
  std::vector<double> mean(count, 0.0);
  for (std::size_t s = 0; s < count; ++s) {
    if (size[s] > 0) mean[s] = sum[s] / static_cast<double>(size[s]);
  }
  for (int u = 0; u < n; ++u) {
    const double d = within[u] - mean[module[u]];
    squares[module[u]] += d * d;
  }
  std::vector<double> out(static_cast<std::size_t>(n), 0.0);
  for (int u = 0; u < n; ++u) {
    const int s = module[u];
    if (!unequal[s]) continue;
    // An unequal module has at least two nodes, so the divisor is at least 1. Internal weights 1,
    // 2, 3 give mean 2, sd 1 and scores -1, 0, 1.
    const double sd = std::sqrt(squares[s] / static_cast<double>(size[s] - 1));
    out[u] = (within[u] - mean[s]) / sd;
  }
  return out;
}

}  // namespace tessaline
