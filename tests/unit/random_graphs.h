#pragma once

#include <cstdint>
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
};
