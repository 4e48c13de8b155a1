#pragma once

#include <cstdint>
#include <limits>
#include <random>
#include <vector>

#include "unit/graphs.h"

// Seeded random adjacency matrices of the shapes the fast paths must match
// the plain ones on: sparse and dense, symmetric and directed, entries other
// than 0 and 1, self-loops, isolated nodes.
struct RandomGraphs {
  explicit RandomGraphs(std::uint32_t seed) : rng(seed) {}

  std::mt19937 rng;

  int uniform(int low, int high) { return std::uniform_int_distribution<int>(low, high)(rng); }
  bool chance(double p) { return std::bernoulli_distribution(p)(rng); }

  Graph next(int n) {
    static const double densities[] = {0.0, 0.02, 0.05, 0.15, 0.5, 0.95, 1.0};
    const double p = densities[uniform(0, 6)];
    const bool symmetric = chance(0.6);
    const bool odd_entries = chance(0.3);
    const double loops = chance(0.3) ? 0.3 : 0.0;
    Graph g = empty_graph(n);
    for (int i = 0; i < n; ++i) {
      for (int j = symmetric ? i : 0; j < n; ++j) {
        int value = chance(p) ? 1 : 0;
        if (i == j) value = chance(loops) ? 1 : 0;
        if (odd_entries && chance(0.2)) value = chance(0.5) ? 2 : (chance(0.5) ? -1 : 7);
        g.at(i, j) = value;
        if (symmetric) g.at(j, i) = value;
      }
    }
    return g;
  }

  // Weights of one kind per matrix, mixed with occasional odd values: ties,
  // rounding, zeros, negatives, infinities, NaN, lengths at the cut-off.
  std::vector<double> weights(int n) {
    const double inf = std::numeric_limits<double>::infinity();
    static const double odd[] = {
        0.0,     -0.0,     -1.5,    inf,  -inf, std::numeric_limits<double>::quiet_NaN(),
        99999.5, 100000.0, 50000.0, 1e300};
    const int kind = uniform(0, 4);
    const bool symmetric = chance(0.6);
    const double odd_share = chance(0.5) ? 0.0 : 0.05;
    std::vector<double> w(static_cast<std::size_t>(n) * n);
    for (int i = 0; i < n; ++i) {
      for (int j = symmetric ? i : 0; j < n; ++j) {
        double x = 1.0;
        if (kind == 1) x = uniform(1, 4);
        if (kind == 2) x = uniform(1, 9) / 10.0;
        if (kind == 3) x = std::uniform_real_distribution<double>(0.0, 1.0)(rng);
        if (kind == 4) x = 30000.0 + uniform(0, 4) * 10000.0;
        if (chance(odd_share)) x = odd[uniform(0, 9)];
        w[static_cast<std::size_t>(i) + static_cast<std::size_t>(j) * n] = x;
        if (symmetric) w[static_cast<std::size_t>(j) + static_cast<std::size_t>(i) * n] = x;
      }
    }
    return w;
  }
};
