#pragma once

#include <cstddef>
#include <cstdint>
#include <random>
#include <vector>

#include "core/matrix_view.h"
#include "rewiring/rewiring.h"

// The fixtures that the unit tests, the fuzzers and the benchmarks share.
namespace harness {

// A graph stored by columns like the host's matrices: entry (i, j) at
// i + j*n.
struct Graph {
  int n = 0;
  std::vector<int> adjacency;

  int& at(int i, int j) { return adjacency[static_cast<std::size_t>(i) + static_cast<std::size_t>(j) * n]; }
  int at(int i, int j) const {
    return adjacency[static_cast<std::size_t>(i) + static_cast<std::size_t>(j) * n];
  }
  void link(int i, int j) { at(i, j) = at(j, i) = 1; }
  tessaline::MutableAdjacencyView view() { return {adjacency.data(), n}; }
};

inline Graph empty_graph(int n) { return Graph{n, std::vector<int>(static_cast<std::size_t>(n) * n, 0)}; }

// Every off-diagonal entry `fill`, the diagonal 0.
inline Graph filled_graph(int n, int fill) {
  Graph g{n, std::vector<int>(static_cast<std::size_t>(n) * n, fill)};
  for (int i = 0; i < n; ++i) g.at(i, i) = 0;
  return g;
}

// Uniform draws from a seeded 64-bit Mersenne twister, the same on every
// platform for the same seed.
struct SeededDraws final : tessaline::UniformDraws {
  explicit SeededDraws(std::uint64_t seed) : engine(seed) {}
  std::int64_t below(std::int64_t bound) override {
    return std::uniform_int_distribution<std::int64_t>(0, bound - 1)(engine);
  }
  std::mt19937_64 engine;
};

}  // namespace harness
