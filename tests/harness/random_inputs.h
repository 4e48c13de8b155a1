#pragma once

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <random>
#include <utility>
#include <vector>

// The random inputs of every test: matrices of many shapes and weights of
// many kinds, drawn from a caller-seeded engine so a failing case can be
// replayed from its seed.
namespace inputs {

using Engine = std::mt19937_64;

inline int uniform(Engine& rng, int low, int high) {
  return std::uniform_int_distribution<int>(low, high)(rng);
}
inline bool chance(Engine& rng, double p) { return std::bernoulli_distribution(p)(rng); }
template <class T>
const T& pick(Engine& rng, const std::vector<T>& from) {
  return from[static_cast<std::size_t>(uniform(rng, 0, static_cast<int>(from.size()) - 1))];
}

inline std::size_t square(int n) {
  return n > 0 ? static_cast<std::size_t>(n) * static_cast<std::size_t>(n) : 0;
}
inline std::size_t at(int row, int col, int n) {
  return static_cast<std::size_t>(row) + static_cast<std::size_t>(col) * static_cast<std::size_t>(n);
}

// Values that are no edge although they are close to one.
inline int non_edge(Engine& rng) {
  static const std::vector<int> values = {0, 0, 0, 2, -1, 7, INT_MIN, INT_MAX};
  return pick(rng, values);
}

// A graph of n nodes. Nodes fall into a random number of groups and edges run
// only inside a group, so there are isolated nodes and many components as
// well as one dense block; density ranges from empty to complete, the matrix
// is symmetric or not, and non-edges and the diagonal carry 0, 1, 2, -1, 7.
inline std::vector<int> random_adjacency(Engine& rng, int n) {
  std::vector<int> adjacency(square(n), 0);
  if (n <= 0) return adjacency;
  static const std::vector<double> densities = {0.0, 0.01, 0.05, 0.1, 0.2, 0.4, 0.7, 0.95, 1.0};
  const double density = pick(rng, densities);
  const bool symmetric = chance(rng, 0.6);
  const double noise = pick(rng, std::vector<double>{0.0, 0.0, 0.05, 0.3});
  const int groups = chance(rng, 0.5) ? 1 : uniform(rng, 1, n);
  std::vector<int> group(static_cast<std::size_t>(n));
  for (auto& g : group) g = uniform(rng, 0, groups - 1);
  const int diagonal_mode = uniform(rng, 0, 3);
  for (int i = 0; i < n; ++i) {
    for (int j = symmetric ? i : 0; j < n; ++j) {
      int value = 0;
      if (i == j) {
        value = diagonal_mode == 0   ? 0
                : diagonal_mode == 1 ? 1
                : diagonal_mode == 2 ? non_edge(rng)
                                     : uniform(rng, 0, 1);
      } else if (group[i] == group[j] && chance(rng, density)) {
        value = 1;
      } else if (chance(rng, noise)) {
        value = non_edge(rng);
      }
      adjacency[at(i, j, n)] = value;
      if (symmetric) adjacency[at(j, i, n)] = value;
    }
  }
  return adjacency;
}

// A simple undirected graph with the structure of random_adjacency: an
// edge where both entries of a pair are 1, symmetric, 0 or 1, 0 on the
// diagonal. What the small-world analysis is given.
inline std::vector<int> random_simple_graph(Engine& rng, int n) {
  const std::vector<int> raw = random_adjacency(rng, n);
  std::vector<int> graph(square(n), 0);
  for (int j = 0; j < n; ++j)
    for (int i = 0; i < n; ++i) graph[at(i, j, n)] = i != j && raw[at(i, j, n)] == 1 && raw[at(j, i, n)] == 1;
  return graph;
}

// The edges {i, j} of a simple graph as 1-based ends, two per edge, each
// edge once, in a random order and each turned round or not.
inline std::vector<int> shuffled_edge_ends(Engine& rng, int n, const std::vector<int>& graph) {
  std::vector<std::pair<int, int>> edges;
  for (int j = 0; j < n; ++j)
    for (int i = 0; i < j; ++i)
      if (graph[at(i, j, n)] == 1)
        edges.emplace_back(chance(rng, 0.5) ? std::make_pair(i + 1, j + 1) : std::make_pair(j + 1, i + 1));
  std::shuffle(edges.begin(), edges.end(), rng);
  std::vector<int> ends;
  for (const auto& [a, b] : edges) {
    ends.push_back(a);
    ends.push_back(b);
  }
  return ends;
}

inline double bit_pattern(Engine& rng) {
  const std::uint64_t bits = rng();
  double x;
  static_assert(sizeof x == sizeof bits, "double is 64 bits");
  std::memcpy(&x, &bits, sizeof x);
  return x;
}

// One weight of the given kind. The kinds cover ties (small integers),
// rounding (tenths), the cut-off (values near and above 100000.0), zero,
// negative and non-finite lengths, and arbitrary bit patterns.
inline double weight_of_kind(Engine& rng, int kind) {
  const double inf = std::numeric_limits<double>::infinity();
  switch (kind) {
    case 0:
      return 1.0;
    case 1:
      return static_cast<double>(uniform(rng, 1, 3));
    case 2:
      return uniform(rng, 1, 9) / 10.0;
    case 3:
      return std::uniform_real_distribution<double>(0.0, 1.0)(rng);
    case 4:
      return pick(rng, std::vector<double>{0.0, -0.0, 1.0});
    case 5:
      return std::uniform_real_distribution<double>(-1.0, 2.0)(rng);
    case 6:
      return pick(rng, std::vector<double>{inf, -inf, std::nan(""), 1.0, 2.0});
    case 7:
      // Sums of two to four of these land on, just below and just above the
      // cut-off, as well as single lengths.
      return pick(rng, std::vector<double>{99999.5, 100000.0, std::nextafter(100000.0, 0.0),
                                           std::nextafter(100000.0, inf), 25000.0, 30000.0, 40000.0, 50000.0,
                                           60000.0, 33333.4, 1e9});
    case 8:
      return std::uniform_real_distribution<double>(0.0, 150000.0)(rng);
    default:
      return bit_pattern(rng);
  }
}

// Weights for n nodes: one kind for the whole matrix or a mix per entry,
// symmetric or not.
inline std::vector<double> random_weights(Engine& rng, int n) {
  std::vector<double> weights(square(n), 0.0);
  const int kinds = 10;
  const int kind = uniform(rng, 0, kinds);  // kinds itself: a mix per entry
  const bool symmetric = chance(rng, 0.5);
  for (int i = 0; i < n; ++i) {
    for (int j = symmetric ? i : 0; j < n; ++j) {
      const double w = weight_of_kind(rng, kind == kinds ? uniform(rng, 0, kinds - 1) : kind);
      weights[at(i, j, n)] = w;
      if (symmetric) weights[at(j, i, n)] = w;
    }
  }
  return weights;
}

}  // namespace inputs
