#include <cstdint>

#include "interface/boundary.h"
#include "interface/fallback.h"
#include "interface/tessaline.h"
#include "weighted_paths/heap_search.h"
#include "weighted_paths/paths.h"
#include "weighted_paths/weighted_search.h"

namespace tessaline {
namespace {

// n*(n-1) as a 32-bit product; it wraps rather than overflows, so that no
// n, however far outside the contract, is undefined behaviour.
int ordered_pairs(int n) {
  const std::uint32_t product = static_cast<std::uint32_t>(n) * (static_cast<std::uint32_t>(n) - 1u);
  return static_cast<int>(product);
}

// Writes the distances from s as row s and adds 1.0 / d for every reached
// target but s, in ascending order, to the running total.
double add_row(int s, const double* distance, const MutableMatrixView<double>& distances, double total) {
  const int n = distances.size();
  for (int k = 0; k < n; ++k) distances.at(s, k) = distance[k];
  for (int k = 0; k < n; ++k) {
    const double d = distance[k];
    if (k != s && d != UNREACHED_WEIGHTED_DISTANCE) total = total + 1.0 / d;
  }
  return total;
}

}  // namespace

double write_rows_and_means_plain(const AdjacencyView& adjacency, const WeightView& weights,
                                  double* mean_path_length, const MutableMatrixView<double>& distances) {
  double total = 0.0;
  WeightedSearch search(adjacency.size());
  for (int s = 0; s < adjacency.size(); ++s) {
    weighted_paths(adjacency, weights, s, search);
    total = add_row(s, search.weighted_distance.data(), distances, total);
    mean_path_length[s] = mean_chain_length(weights, search, s);
  }
  return total;
}

double write_rows_and_means_fast(const AdjacencyView& adjacency, const WeightView& weights,
                                 double* mean_path_length, const MutableMatrixView<double>& distances) {
  const WeightedArcs arcs(adjacency, weights);
  double total = 0.0;
  HeapSearch search(adjacency.size());
  for (int s = 0; s < adjacency.size(); ++s) {
    heap_paths(arcs, s, search);
    total = add_row(s, search.weighted_distance.data(), distances, total);
    mean_path_length[s] = mean_chain_length(search, s);
  }
  return total;
}

namespace {

// For n <= 1 the total stays 0.0, so n = 0 and 1 give 0/0, a NaN, and a
// negative n gives a zero.
double global_efficiency(int n, const int* adjacency, const double* weights, double* mean_path_length,
                         double* distances) {
  double total = 0.0;
  if (n >= 1) {
    const AdjacencyView graph(adjacency, n);
    const WeightView lengths(weights, n);
    const MutableMatrixView<double> rows(distances, n);
    fast_or_plain([&] { total = write_rows_and_means_fast(graph, lengths, mean_path_length, rows); },
                  [&] { total = write_rows_and_means_plain(graph, lengths, mean_path_length, rows); });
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
