// The eleven exports. Each reads its scalars once, settles here everything
// the typed functions of the families do not take (n <= 0, nodes out of
// range or NA, the sizes of the generators' requests), and runs the rest
// under the guard, which writes NaN into the outputs of a call that could
// not finish. The .C entry points always run on one thread.

#include <algorithm>
#include <cstddef>
#include <limits>
#include <vector>

#include "connectivity/connectivity.h"
#include "core/guard.h"
#include "generators/generators.h"
#include "interface/tessaline.h"
#include "node_measures/node_measures.h"
#include "weighted_paths/weighted_paths.h"

namespace {

using tessaline::guarded;

constexpr double kNotComputed = std::numeric_limits<double>::quiet_NaN();

void mark_not_computed(double* first, std::size_t count) { std::fill(first, first + count, kNotComputed); }

std::size_t entries(int n) { return static_cast<std::size_t>(n) * static_cast<std::size_t>(n); }

// The 0-based source of a 1-based host node, or -1 for a node outside 1..n.
// node - 1 itself would overflow for the least int, which is R's NA_integer_.
int source_of_node(int node, int n) { return node >= 1 && node <= n ? node - 1 : -1; }

}  // namespace

int ij(int i, int j, int n) noexcept {
  // Wraps on overflow like the 32-bit arithmetic callers expect, instead of
  // invoking undefined behaviour for out-of-contract arguments.
  const unsigned product = static_cast<unsigned>(j) * static_cast<unsigned>(n);
  return static_cast<int>(product + static_cast<unsigned>(i));
}

void reachable_component(int source, int n, const int* adjacency, int* visited,
                         double* mean_distance) noexcept {
  if (n <= 0) {
    *mean_distance = -1.0;
    return;
  }
  if (source < 0 || source >= n) {
    std::fill(visited, visited + n, 0);
    *mean_distance = -1.0;
    return;
  }
  guarded(
      [&] {
        *mean_distance = tessaline::reachable_set(tessaline::AdjacencyView(adjacency, n), source, visited);
      },
      [&] { *mean_distance = kNotComputed; });
}

void Rreachable_component(const int* node, const int* n_nodes, const int* adjacency,
                          double* result) noexcept {
  const int n = *n_nodes;
  const int source = source_of_node(*node, n);
  if (n < 0) return;
  if (n == 0) {
    result[0] = -1.0;
    return;
  }
  if (source < 0) {
    std::fill(result, result + n, 0.0);
    result[n] = -1.0;
    return;
  }
  guarded(
      [&] {
        std::vector<int> visited(static_cast<std::size_t>(n));
        result[n] = tessaline::reachable_set(tessaline::AdjacencyView(adjacency, n), source, visited.data());
        for (int k = 0; k < n; ++k) result[k] = static_cast<double>(visited[k]);
      },
      [&] { mark_not_computed(result, static_cast<std::size_t>(n) + 1); });
}

void Rconnex_components(const int* n_nodes, const int* adjacency, double* result) noexcept {
  const int n = *n_nodes;
  if (n < 0) return;
  if (n == 0) {
    result[0] = -1.0;
    result[1] = 0.0;
    result[2] = 0.0;
    return;
  }
  guarded(
      [&] {
        const tessaline::Components c = tessaline::label_components(tessaline::AdjacencyView(adjacency, n));
        for (int k = 0; k < n; ++k) result[k] = static_cast<double>(c.label[k]);
        result[n] = static_cast<double>(c.largest_label);
        result[n + 1] = static_cast<double>(c.largest_size);
        result[n + 2] = static_cast<double>(c.searches);
      },
      [&] { mark_not_computed(result, static_cast<std::size_t>(n) + 3); });
}

void Rcharac_path_length(const int* node, const int* n_nodes, const int* component_size, const int* adjacency,
                         double* result) noexcept {
  const int start = *node;
  const int n = *n_nodes;
  const int divisor = *component_size;
  const int source = source_of_node(start, n);
  if (source < 0) {  // n <= 0 included: no node is in range
    *result = -1.0 / static_cast<double>(divisor);
    return;
  }
  guarded(
      [&] {
        *result =
            tessaline::characteristic_path_length(tessaline::AdjacencyView(adjacency, n), source, divisor, 1);
      },
      [&] { *result = kNotComputed; });
}

void Rkfun(const int* n_nodes, const int* adjacency, double* degree) noexcept {
  const int n = *n_nodes;
  if (n <= 0) return;
  guarded([&] { tessaline::degrees(tessaline::AdjacencyView(adjacency, n), degree); },
          [&] { mark_not_computed(degree, static_cast<std::size_t>(n)); });
}

void Rcpfun(const int* n_nodes, const int* adjacency, double* clustering) noexcept {
  const int n = *n_nodes;
  if (n <= 0) return;
  guarded([&] { tessaline::clustering_coefficients(tessaline::AdjacencyView(adjacency, n), clustering, 1); },
          [&] { mark_not_computed(clustering, static_cast<std::size_t>(n)); });
}

void Rlpfun(const int* n_nodes, const int* adjacency, const double* weights,
            double* mean_path_length) noexcept {
  const int n = *n_nodes;
  if (n <= 0) return;
  guarded(
      [&] {
        tessaline::mean_path_lengths(
            tessaline::AdjacencyView(adjacency, n), tessaline::WeightView(weights, n), mean_path_length, 1,
            tessaline::ThreadUse::kWhenWorthIt, tessaline::UNREACHED_WEIGHTED_DISTANCE);
      },
      [&] { mark_not_computed(mean_path_length, static_cast<std::size_t>(n)); });
}

void Refficiencyfun(const int* n_nodes, const int* adjacency, const double* weights, double* mean_path_length,
                    double* efficiency, double* distances) noexcept {
  const int n = *n_nodes;
  if (n <= 0) {
    *efficiency = 0.0 / static_cast<double>(tessaline::ordered_pairs(n));
    return;
  }
  guarded(
      [&] {
        *efficiency =
            tessaline::efficiency(tessaline::AdjacencyView(adjacency, n), tessaline::WeightView(weights, n),
                                  mean_path_length, tessaline::DistanceView(distances, n), 1,
                                  tessaline::ThreadUse::kWhenWorthIt, tessaline::UNREACHED_WEIGHTED_DISTANCE);
      },
      [&] {
        mark_not_computed(mean_path_length, static_cast<std::size_t>(n));
        mark_not_computed(distances, entries(n));
        *efficiency = kNotComputed;
      });
}

// The generators write nothing until their scratch is in hand, so a call that
// cannot finish leaves the matrix as it was.
void Rregsim(const int* n_nodes, const int* n_edges, int* adjacency) noexcept {
  const int n = *n_nodes;
  const int m = *n_edges;
  if (n < 2) return;
  guarded([&] { tessaline::ring_lattice(tessaline::MutableAdjacencyView(adjacency, n), m); }, [] {});
}

// The source of draws is made only for a request that draws, so a request of
// no edge, or of more than there are pairs, leaves the host's generator as it
// was.
void Rrandsim(const int* n_nodes, const int* n_edges, int* adjacency) noexcept {
  const int n = *n_nodes;
  const int m = *n_edges;
  if (n < 2 || n > tessaline::kMaxRandomNodes) return;
  const tessaline::MutableAdjacencyView graph(adjacency, n);
  if (m <= 0) {
    tessaline::clear_off_diagonal(graph);
    return;
  }
  if (m > tessaline::pair_count(n)) {
    tessaline::complete_graph(graph);
    return;
  }
  guarded(
      [&] {
        tessaline::DrawSource draws;
        tessaline::random_graph(graph, m, draws);
      },
      [] {});
}
