#include <cstdint>

#include "interface/boundary.h"
#include "interface/tessaline.h"
#include "weighted_paths/weighted_search.h"

namespace tessaline {
namespace {

// n*(n-1) as a 32-bit product; it wraps rather than overflows, so that no
// n, however far outside the contract, is undefined behaviour.
int ordered_pairs(int n) {
  const std::uint32_t product = static_cast<std::uint32_t>(n) * (static_cast<std::uint32_t>(n) - 1u);
  return static_cast<int>(product);
}

// Runs the search from every source in ascending order, writing row s of
// distances and the mean chain length of s, and returns the sum of 1.0 / d
// over every reached target, in source-then-target order, each term added
// at once.
double write_rows_and_means(const AdjacencyView& adjacency, const WeightView& weights,
                            double* mean_path_length, const MutableMatrixView<double>& distances) {
  const int n = adjacency.size();
  double total = 0.0;
  WeightedSearch search(n);
  for (int s = 0; s < n; ++s) {
    weighted_paths(adjacency, weights, s, search);
    for (int k = 0; k < n; ++k) distances.at(s, k) = search.weighted_distance[static_cast<std::size_t>(k)];
    for (int k = 0; k < n; ++k) {
      const double d = search.weighted_distance[static_cast<std::size_t>(k)];
      if (k != s && d != UNREACHED_WEIGHTED_DISTANCE) total = total + 1.0 / d;
    }
    mean_path_length[s] = mean_chain_length(weights, search, s);
  }
  return total;
}

// For n <= 1 the total stays 0.0, so n = 0 and 1 give 0/0, a NaN, and a
// negative n gives a zero.
double global_efficiency(int n, const int* adjacency, const double* weights, double* mean_path_length,
                         double* distances) {
  double total = 0.0;
  if (n >= 1) {
    total = write_rows_and_means(AdjacencyView(adjacency, n), WeightView(weights, n), mean_path_length,
                                 MutableMatrixView<double>(distances, n));
  }
  return total / static_cast<double>(ordered_pairs(n));
}

}  // namespace
}  // namespace tessaline

void Refficiencyfun(const int* n_nodes, const int* adjacency, const double* weights, double* mean_path_length,
                    double* efficiency, double* distances) noexcept {
  const int n = *n_nodes;
  tessaline::guarded([&] {
    *efficiency = tessaline::global_efficiency(n, adjacency, weights, mean_path_length, distances);
  });
}
