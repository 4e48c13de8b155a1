#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "reference/reference.h"

namespace reference {
namespace {

const int kUnreached = 100000;

// The 0-based source of a 1-based node; a node below 1 (R's NA is the least
// int) maps to -1, outside the matrix, without overflowing.
int source_of(int node) { return node >= 1 ? node - 1 : -1; }

// Position of entry (row, col), formed wide so that no test input can wrap it.
std::size_t at(int row, int col, int n) {
  return static_cast<std::size_t>(row) + static_cast<std::size_t>(col) * static_cast<std::size_t>(n);
}

}  // namespace

int ij(int i, int j, int n) {
  // The 32-bit product, then the 32-bit sum, each wrapping in two's complement.
  const std::int64_t product = static_cast<std::int64_t>(j) * n;
  const auto low_product = static_cast<std::uint32_t>(static_cast<std::uint64_t>(product));
  return static_cast<int>(low_product + static_cast<std::uint32_t>(i));
}

void reachable_component(int source, int n, const int* adjacency, int* visited, double* mean_distance) {
  if (n <= 0) {
    *mean_distance = -1.0;
    return;
  }
  // A source outside the matrix is a node that reaches nothing.
  if (source < 0 || source >= n) {
    for (int k = 0; k < n; ++k) visited[k] = 0;
    *mean_distance = -1.0;
    return;
  }
  std::vector<int> hop_distance(static_cast<std::size_t>(n));
  for (int k = 0; k < n; ++k) {
    if (k == source) {
      visited[k] = 1;
      hop_distance[k] = 0;
    } else {
      visited[k] = 0;
      hop_distance[k] = kUnreached;
    }
  }
  int current = source;
  int count = 0;
  int sum = 0;
  for (;;) {
    for (int k = 0; k < n; ++k) {
      if (visited[k] == 0 && adjacency[at(current, k, n)] == 1 && hop_distance[current] + 1 < hop_distance[k])
        hop_distance[k] = hop_distance[current] + 1;
    }
    int best = kUnreached;
    for (int k = 0; k < n; ++k) {
      if (visited[k] == 0 && hop_distance[k] < best) {
        best = hop_distance[k];
        current = k;
      }
    }
    if (best == kUnreached) break;
    count = count + 1;
    visited[current] = 1;
    sum = sum + hop_distance[current];
  }
  if (count == 0)
    *mean_distance = -1.0;
  else
    *mean_distance = static_cast<double>(sum) / static_cast<double>(count);
}

void Rreachable_component(const int* node, const int* n_nodes, const int* adjacency, double* result) {
  const int n = *n_nodes;
  const int source = source_of(*node);
  if (n < 0) return;
  if (n == 0) {
    result[0] = -1.0;
    return;
  }
  std::vector<int> scratch(static_cast<std::size_t>(n));
  double mean = 0.0;
  reachable_component(source, n, adjacency, scratch.data(), &mean);
  for (int k = 0; k < n; ++k) result[k] = static_cast<double>(scratch[k]);
  result[n] = mean;
}

void Rconnex_components(const int* n_nodes, const int* adjacency, double* result) {
  const int n = *n_nodes;
  if (n < 0) return;
  // An empty graph has no component, whatever the caller left in slot 0.
  if (n == 0) {
    result[0] = -1.0;
    result[1] = 0.0;
    result[2] = 0.0;
    return;
  }
  for (int k = 0; k < n; ++k) result[k] = -1.0;
  int largest_label = -1;
  int largest_size = 0;
  int count = 0;
  std::vector<int> scratch(static_cast<std::size_t>(n));
  for (int i = 0; i < n; ++i) {
    if (result[i] != -1.0) continue;
    double mean = 0.0;
    reachable_component(i, n, adjacency, scratch.data(), &mean);
    int size = 0;
    for (int k = 0; k < n; ++k) {
      if (scratch[k] == 1) {
        result[k] = static_cast<double>(i + 1);
        size = size + 1;
      }
    }
    if (size > largest_size) {
      largest_label = i + 1;
      largest_size = size;
    }
    count = count + 1;
  }
  result[n] = static_cast<double>(largest_label);
  result[n + 1] = static_cast<double>(largest_size);
  result[n + 2] = static_cast<double>(count);
}

void Rcharac_path_length(const int* node, const int* n_nodes, const int* component_size, const int* adjacency,
                         double* result) {
  const int n = *n_nodes;
  const int source = source_of(*node);
  const int divisor = *component_size;
  std::vector<int> first(static_cast<std::size_t>(n > 0 ? n : 0));
  std::vector<int> second(first.size());
  double mean = 0.0;
  reachable_component(source, n, adjacency, first.data(), &mean);
  double sum = mean;
  for (int k = 0; k < n; ++k) {
    if (first[k] == 1 && k != source) {
      reachable_component(k, n, adjacency, second.data(), &mean);
      // A reached node that reaches nothing has no mean to add.
      if (mean != -1.0) sum = sum + mean;
    }
  }
  *result = sum / static_cast<double>(divisor);
}

// Each node's out-neighbours are listed once, so that the searches from
// every source take n (n + arcs) steps rather than n^3.
std::vector<std::uint64_t> pairs_by_hop_count(int n, const int* adjacency) {
  std::vector<std::vector<int>> out(static_cast<std::size_t>(n));
  for (int u = 0; u < n; ++u)
    for (int k = 0; k < n; ++k)
      if (adjacency[static_cast<std::size_t>(u) + static_cast<std::size_t>(k) * n] == 1) out[u].push_back(k);
  std::vector<std::uint64_t> pairs(static_cast<std::size_t>(n) + 1, 0);
  std::vector<int> hops(static_cast<std::size_t>(n));
  std::vector<int> queue;
  for (int s = 0; s < n; ++s) {
    std::fill(hops.begin(), hops.end(), -1);
    hops[s] = 0;
    queue.assign(1, s);
    for (std::size_t head = 0; head < queue.size(); ++head) {
      const int u = queue[head];
      for (const int k : out[u])
        if (hops[k] < 0) {
          hops[k] = hops[u] + 1;
          ++pairs[hops[k]];
          queue.push_back(k);
        }
    }
  }
  return pairs;
}

double unit_length_efficiency(int n, const int* adjacency) {
  const std::vector<std::uint64_t> pairs = pairs_by_hop_count(n, adjacency);
  double total = 0.0;
  for (int h = 1; h <= n; ++h) total = total + static_cast<double>(pairs[h]) / static_cast<double>(h);
  return total / static_cast<double>(static_cast<long long>(n) * (n - 1));
}

}  // namespace reference
