/*
 * Measures how densely nodes connect in an n by n matrix stored by columns: degrees, two forms of
 * clustering, and transitivity. The functions share no state and call only entry, rescanning the
 * matrix for each result. An entry other than 1 counts as no edge, whatever its value. Where a
 * ratio would have no pairs to divide by, the result is -1.0.
 */
#include <cmath>
#include <cstddef>

#include "reference/reference.h"

namespace reference {
namespace {

template <class T>
T entry(const T* matrix, int row, int col, int n) {
  // Each operand is widened before multiplying, so the offset cannot overflow int when n * n does.
  return matrix[static_cast<std::size_t>(row) + static_cast<std::size_t>(col) * static_cast<std::size_t>(n)];
}

}  // namespace

void Rkfun(const int* n_nodes, const int* adjacency, double* degree) {
  const int n = *n_nodes;
  for (int i = 0; i < n; ++i) {
    degree[i] = 0.0;
    for (int j = 0; j < n; ++j) {
      // The diagonal is not skipped, so a loop at i adds 1 to its degree.
      if (entry(adjacency, i, j, n) == 1) degree[i] = degree[i] + 1.0;
    }
  }
}

void Rcpfun(const int* n_nodes, const int* adjacency, double* clustering) {
  const int n = *n_nodes;
  for (int i = 0; i < n; ++i) {
    int k = 0;
    int links = 0;
    for (int j = 0; j < n; ++j) {
      if (entry(adjacency, i, j, n) != 1) continue;
      k = k + 1;
      // Stopping below j visits each pair of neighbours once, which matches the halved divisor.
      // With neighbours 0, 1, 2 and a link only at (1, 0), links is 1, pairs is 3 and the result
      // 1/3.
      for (int l = 0; l < j; ++l) {
        if (entry(adjacency, i, l, n) == 1 && entry(adjacency, j, l, n) == 1) links = links + 1;
      }
    }
    if (k <= 1) {
      clustering[i] = -1.0;
    } else {
      const double pairs = (static_cast<double>(k) * static_cast<double>(k - 1)) * 0.5;
      clustering[i] = static_cast<double>(links) / pairs;
    }
  }
}

// Three times the triangles over the connected triples: every triangle
// {a, b, c}, a < b < c, counted once, and every node's pairs of neighbours.
double transitivity(int n, const int* adjacency) {
  long long triangles = 0;
  for (int a = 0; a < n; ++a)
    for (int b = a + 1; b < n; ++b) {
      if (entry(adjacency, a, b, n) != 1) continue;
      for (int c = b + 1; c < n; ++c)
        if (entry(adjacency, a, c, n) == 1 && entry(adjacency, b, c, n) == 1) triangles = triangles + 1;
    }
  long long triples = 0;
  for (int i = 0; i < n; ++i) {
    long long k = 0;
    for (int j = 0; j < n; ++j)
      if (j != i && entry(adjacency, i, j, n) == 1) k = k + 1;
    // One of k and k - 1 is even, so the integer division is exact.
    triples = triples + k * (k - 1) / 2;
  }
  if (triples == 0) return -1.0;
  return static_cast<double>(3 * triangles) / static_cast<double>(triples);
}

}  // namespace reference

namespace reference {

void weighted_clustering(int n, const int* adjacency, const double* strengths, double* clustering) {
  double largest = 0.0;
  for (int i = 0; i < n; ++i) {
    for (int j = 0; j < n; ++j) {
      if (i != j && entry(adjacency, i, j, n) == 1 && entry(strengths, i, j, n) > largest)
        largest = entry(strengths, i, j, n);
    }
  }
  // Without an edge of positive strength, scaling to 0.0 avoids dividing by zero.
  const auto scaled = [&](int i, int j) { return largest > 0.0 ? entry(strengths, i, j, n) / largest : 0.0; };
  for (int i = 0; i < n; ++i) {
    int k = 0;
    double total = 0.0;
    for (int j = 0; j < n; ++j) {
      if (j == i || entry(adjacency, i, j, n) != 1) continue;
      k = k + 1;
      // Here h runs over all nodes, so each pair of neighbours is met in both orders, and the
      // divisor is k * (k - 1) without the half.
      for (int h = 0; h < n; ++h) {
        if (h == i || h == j || entry(adjacency, i, h, n) != 1 || entry(adjacency, j, h, n) != 1) continue;
        total = total + std::cbrt(scaled(i, j) * scaled(i, h) * scaled(j, h));
      }
    }
    clustering[i] = k < 2 ? -1.0 : total / (static_cast<double>(k) * static_cast<double>(k - 1));
  }
}

}  // namespace reference
