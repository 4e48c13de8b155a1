#include "rich_club/rich_club.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <vector>

namespace tessaline {

std::vector<double> rich_club_coefficients(const SparseGraph& graph) {
  const int n = graph.size();
  std::vector<std::uint64_t> degree(static_cast<std::size_t>(n), 0);
  std::uint64_t largest = 0;
  for (int u = 0; u < n; ++u) {
    for (const std::uint32_t* v = graph.arcs_begin(u); v != graph.arcs_end(u); ++v) {
      if (static_cast<int>(*v) != u) ++degree[u];
    }
    largest = std::max(largest, degree[u]);
  }
  // nodes[d]: nodes of degree d; edges[d]: edges whose lesser end degree is
  // d. Suffix sums above k then give N_>k and E_>k.
  const std::size_t levels = static_cast<std::size_t>(largest) + 1;
  std::vector<std::uint64_t> nodes(levels + 1, 0);
  std::vector<std::uint64_t> edges(levels + 1, 0);
  for (int u = 0; u < n; ++u) {
    ++nodes[degree[u]];
    for (const std::uint32_t* v = graph.arcs_begin(u); v != graph.arcs_end(u); ++v) {
      if (static_cast<int>(*v) > u) ++edges[std::min(degree[u], degree[*v])];
    }
  }
  std::vector<double> phi(levels);
  std::uint64_t above = 0;
  std::uint64_t among = 0;
  for (std::size_t k = levels; k-- > 0;) {
    // above and among count degrees > k: those of k + 1 and up.
    above += nodes[k + 1];
    among += edges[k + 1];
    phi[k] = above < 2 ? std::numeric_limits<double>::quiet_NaN()
                       : 2.0 * static_cast<double>(among) /
                             (static_cast<double>(above) * static_cast<double>(above - 1));
  }
  return phi;
}

}  // namespace tessaline
