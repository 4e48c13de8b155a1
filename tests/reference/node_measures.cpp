#include <cstddef>

#include "reference/reference.h"

namespace reference {
namespace {

int entry(const int* adjacency, int row, int col, int n) {
  return adjacency[static_cast<std::size_t>(row) +
                   static_cast<std::size_t>(col) * static_cast<std::size_t>(n)];
}

}  // namespace

void Rkfun(const int* n_nodes, const int* adjacency, double* degree) {
  const int n = *n_nodes;
  for (int i = 0; i < n; ++i) {
    degree[i] = 0.0;
    for (int j = 0; j < n; ++j) {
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

}  // namespace reference
