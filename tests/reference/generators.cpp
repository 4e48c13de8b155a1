#include <cstddef>
#include <cstdint>

#include "reference/reference.h"

namespace reference {
namespace {

std::size_t at(int row, int col, int n) {
  return static_cast<std::size_t>(row) + static_cast<std::size_t>(col) * static_cast<std::size_t>(n);
}

void clear_off_diagonal(int n, int* adjacency) {
  if (n <= 1) return;
  for (int r = 0; r <= n - 2; ++r) {
    for (int c = r + 1; c <= n - 1; ++c) {
      adjacency[at(r, c, n)] = 0;
      adjacency[at(c, r, n)] = 0;
    }
  }
}

// A request beyond the number of distinct pairs is met by the complete graph.
int edges_to_place(int n, int m) {
  const std::int64_t pairs = static_cast<std::int64_t>(n) * (static_cast<std::int64_t>(n) - 1) / 2;
  return m > pairs ? static_cast<int>(pairs) : m;
}

// One draw scaled to a node index: divide first, then multiply, truncate,
// narrow to 16 bits.
int scaled(int draw, int n) {
  const double quotient = static_cast<double>(draw) / 32767.0;
  const double product = quotient * static_cast<double>(n);
  return static_cast<std::int16_t>(static_cast<int>(product));
}

}  // namespace

void Rregsim(const int* n_nodes, const int* n_edges, int* adjacency) {
  const int n = *n_nodes;
  const int requested = *n_edges;
  if (n < 2) return;
  clear_off_diagonal(n, adjacency);
  if (requested <= 0) return;
  const int m = edges_to_place(n, requested);
  int k = 0;
  int s = 1;
  for (;;) {
    int a = k;
    if (a >= n) a = a % n;
    int b = k + s;
    if (b >= n) b = b % n;
    if (adjacency[at(a, b, n)] != 0) {
      s = s + 1;
      if (k >= m) return;
    } else {
      adjacency[at(a, b, n)] = 1;
      adjacency[at(b, a, n)] = 1;
      k = k + 1;
      if (k >= m) return;
    }
  }
}

void Rrandsim(const int* n_nodes, const int* n_edges, int* adjacency, const DrawSource& draw) {
  const int n = *n_nodes;
  const int requested = *n_edges;
  if (n < 2 || n > 32767) return;
  clear_off_diagonal(n, adjacency);
  if (requested <= 0) return;
  const int m = edges_to_place(n, requested);
  int placed = 0;
  for (;;) {
    const int a_draw = draw();
    const int b_draw = draw();
    const int a = scaled(a_draw, n);
    const int b = scaled(b_draw, n);
    // The draw 32767 scales to n, one past the last node: the pair is discarded.
    if (a == n || b == n) continue;
    if (a == b) continue;
    if (adjacency[at(a, b, n)] != 0) continue;
    adjacency[at(a, b, n)] = 1;
    adjacency[at(b, a, n)] = 1;
    placed = placed + 1;
    if (placed == m) return;
  }
}

}  // namespace reference
