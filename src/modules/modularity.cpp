/*
 * One pass over the arcs gathers each module's internal weight and total strength, and a second
 * loop over the modules turns those sums into the score.
 */
#include <cmath>
#include <limits>
#include <vector>

#include "modules/modules.h"

namespace tessaline {

double modularity(const SparseGraph& graph, const std::vector<int>& module, int modules, double resolution) {
  const int n = graph.size();
  const bool weighted = !graph.length.empty();
  std::vector<double> within(static_cast<std::size_t>(modules), 0.0);
  std::vector<double> total(static_cast<std::size_t>(modules), 0.0);
  double two_m = 0.0;
  for (int u = 0; u < n; ++u) {
    const int c = module[u];
    double strength = 0.0;
    double inside = 0.0;
    for (std::uint64_t a = graph.offset[u]; a < graph.offset[u + 1]; ++a) {
      const int v = static_cast<int>(graph.target[a]);
      if (v == u) continue;
      const double w = weighted ? graph.length[a] : 1.0;
      strength += w;
      if (module[v] == c) inside += w;
    }
    within[c] += inside;
    total[c] += strength;
    two_m += strength;
  }
  if (two_m == 0.0) return std::numeric_limits<double>::quiet_NaN();
  double q = 0.0;
  for (int c = 0; c < modules; ++c) {
    const double share = total[c] / two_m;
    // An empty module adds 0. Two separate edges of weight 1, each its own module, give two_m = 4
    // and, per module, within = total = 2, so at resolution 1 q = 2 * (0.5 - 0.25) = 0.5.
    q += within[c] / two_m - resolution * share * share;
  }
  return q;
}

}  // namespace tessaline
