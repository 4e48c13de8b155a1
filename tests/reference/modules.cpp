// Modules and the rich club, one definition at a time over the whole matrix.
#include <cmath>
#include <cstddef>
#include <limits>
#include <vector>

#include "reference/reference.h"

namespace reference {

namespace {

// Self-connections are ignored in every measure here, whatever the diagonal holds.
double w_at(const double* weights, int n, int i, int j) {
  return i == j ? 0.0 : weights[static_cast<std::size_t>(i) + static_cast<std::size_t>(j) * n];
}

double strength(int n, const double* weights, int i) {
  double k = 0.0;
  for (int j = 0; j < n; ++j) k += w_at(weights, n, i, j);
  return k;
}

// The weight of node i's edges into module s.
double weight_into(int n, const double* weights, const int* module, int i, int s) {
  double k = 0.0;
  for (int j = 0; j < n; ++j)
    if (module[j] == s) k += w_at(weights, n, i, j);
  return k;
}

}  // namespace

// Labels run from 0 to modules - 1. For edges 0-1 and 2-3 of weight 1, modules {0,0,1,1} and
// resolution 1, two_m is 4 and each module adds 2/4 - (2/4)^2, so q = 0.5.
double modularity(int n, const double* weights, const int* module, int modules, double resolution) {
  double two_m = 0.0;
  for (int i = 0; i < n; ++i) two_m += strength(n, weights, i);
  if (two_m == 0.0) return std::numeric_limits<double>::quiet_NaN();
  double q = 0.0;
  for (int c = 0; c < modules; ++c) {
    double within = 0.0;
    double total = 0.0;
    for (int i = 0; i < n; ++i) {
      if (module[i] != c) continue;
      // Each inner edge is met from both of its ends, which matches two_m as the divisor.
      within += weight_into(n, weights, module, i, c);
      total += strength(n, weights, i);
    }
    const double share = total / two_m;
    q += within / two_m - resolution * share * share;
  }
  return q;
}

void participation(int n, const double* weights, const int* module, int modules, double* out) {
  for (int i = 0; i < n; ++i) {
    const double k = strength(n, weights, i);
    double squares = 0.0;
    for (int s = 0; s < modules; ++s) {
      const double into = weight_into(n, weights, module, i, s);
      squares += into * into;
    }
    // A node with weight 2 into each of two modules gets 1 - 8/16 = 0.5. One without any strength
    // gets 0 rather than 0/0.
    out[i] = k == 0.0 ? 0.0 : 1.0 - squares / (k * k);
  }
}

void module_degree_z(int n, const double* weights, const int* module, int modules, double* out) {
  for (int s = 0; s < modules; ++s) {
    std::vector<int> members;
    std::vector<double> within;
    for (int i = 0; i < n; ++i) {
      if (module[i] != s) continue;
      members.push_back(i);
      within.push_back(weight_into(n, weights, module, i, s));
    }
    // Equal members, including a single one, score 0 and skip the division by a zero or
    // rounding-sized sd.
    bool equal = true;
    double sum = 0.0;
    for (const double k : within) {
      equal = equal && k == within[0];
      sum += k;
    }
    const double mean = within.empty() ? 0.0 : sum / static_cast<double>(within.size());
    double squares = 0.0;
    for (const double k : within) squares += (k - mean) * (k - mean);
    // The sample form divides by size - 1: within-module strengths 1, 2, 3 give sd 1 and scores
    // -1, 0, 1.
    const double sd = within.size() < 2 ? 0.0 : std::sqrt(squares / static_cast<double>(within.size() - 1));
    for (std::size_t t = 0; t < members.size(); ++t) out[members[t]] = equal ? 0.0 : (within[t] - mean) / sd;
  }
}

std::vector<double> rich_club(int n, const double* weights) {
  std::vector<int> degree(static_cast<std::size_t>(n), 0);
  int largest = 0;
  for (int i = 0; i < n; ++i) {
    // Counts nonzero weights, so degree ignores their size.
    for (int j = 0; j < n; ++j) degree[i] += w_at(weights, n, i, j) != 0.0;
    if (degree[i] > largest) largest = degree[i];
  }
  std::vector<double> phi;
  // Entry k covers the nodes of degree above k. The path 0-1-2 gives 2*2 / (3*2) = 0.67 for k = 0,
  // then NaN for k = 1 and 2, where fewer than two nodes remain.
  for (int k = 0; k <= largest; ++k) {
    long long nodes = 0;
    long long edges = 0;
    for (int i = 0; i < n; ++i) {
      if (degree[i] <= k) continue;
      ++nodes;
      // Starting at i + 1 counts each pair once, which the factor 2.0 below makes up for.
      for (int j = i + 1; j < n; ++j) edges += degree[j] > k && w_at(weights, n, i, j) != 0.0;
    }
    phi.push_back(nodes < 2 ? std::numeric_limits<double>::quiet_NaN()
                            : 2.0 * static_cast<double>(edges) /
                                  (static_cast<double>(nodes) * static_cast<double>(nodes - 1)));
  }
  return phi;
}

}  // namespace reference
