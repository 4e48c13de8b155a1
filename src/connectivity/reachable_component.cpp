/*
 * Finds which nodes a breadth-first search from one node reaches, and their mean hop distance. Two
 * host entry points check the node count, then hand a fast and a plain variant of the same search
 * to fast_or_plain, inside guarded. One takes a 0-based source and fills int flags; the other
 * takes a 1-based node and packs flags and mean into one double array.
 */
#include <vector>

#include "connectivity/breadth_first.h"
#include "connectivity/hop_search.h"
#include "connectivity/paths.h"
#include "interface/boundary.h"
#include "interface/fallback.h"
#include "interface/tessaline.h"

namespace tessaline {

double reachable_from_plain(int source, int n, const int* adjacency, int* visited) {
  std::vector<int> hop_distance(static_cast<std::size_t>(n));
  return mean_hop_distance(hop_search(AdjacencyView(adjacency, n), source, visited, hop_distance.data()));
}

// A breadth-first search over the rows as bitsets reaches the same set at the
// same least hop counts (see breadth_first.h), so the flags and the one
// division of the int sum by the int count come out the same.
double reachable_from_fast(int source, int n, const int* adjacency, int* visited) {
  // A source outside 0..n-1 goes to the plain search before any bitset is built, so both paths
  // treat it alike.
  if (source < 0 || source >= n) return reachable_from_plain(source, n, adjacency, visited);
  const RowBits rows(AdjacencyView(adjacency, n));
  BreadthFirst search(n);
  const HopTotals totals = breadth_first_search(rows, source, search);
  // Flags are written only after the rows and search buffers exist, so a failed allocation above
  // leaves visited untouched for the plain path.
  for (int k = 0; k < n; ++k) visited[k] = bit_is_set(search.reached.data(), k) ? 1 : 0;
  return mean_hop_distance(totals);
}

namespace {

using Reach = double (*)(int source, int n, const int* adjacency, int* visited);

// Result needs n + 1 elements: with n = 3, the flags fill result[0..2] and the mean goes in
// result[3].
void reachable_flags(int node, int n, const int* adjacency, double* result, Reach reach) {
  std::vector<int> visited(static_cast<std::size_t>(n));
  result[n] = reach(source_of_node(node), n, adjacency, visited.data());
  for (int k = 0; k < n; ++k) result[k] = static_cast<double>(visited[k]);
}

}  // namespace

void reachable_flags_plain(int node, int n, const int* adjacency, double* result) {
  reachable_flags(node, n, adjacency, result, reachable_from_plain);
}

void reachable_flags_fast(int node, int n, const int* adjacency, double* result) {
  reachable_flags(node, n, adjacency, result, reachable_from_fast);
}

}  // namespace tessaline

void reachable_component(int source, int n, const int* adjacency, int* visited,
                         double* mean_distance) noexcept {
  tessaline::guarded([&] {
    // With no nodes the mean is -1 and visited is not touched.
    if (n <= 0) {
      *mean_distance = -1.0;
      return;
    }
    tessaline::fast_or_plain(
        [&] { *mean_distance = tessaline::reachable_from_fast(source, n, adjacency, visited); },
        [&] { *mean_distance = tessaline::reachable_from_plain(source, n, adjacency, visited); });
  });
}

void Rreachable_component(const int* node, const int* n_nodes, const int* adjacency,
                          double* result) noexcept {
  const int source_node = *node;
  const int n = *n_nodes;
  tessaline::guarded([&] {
    if (n < 0) return;
    // With n = 0 the mean's place, result[n], is result[0], the only element written.
    if (n == 0) {
      result[0] = -1.0;
      return;
    }
    tessaline::fast_or_plain([&] { tessaline::reachable_flags_fast(source_node, n, adjacency, result); },
                             [&] { tessaline::reachable_flags_plain(source_node, n, adjacency, result); });
  });
}
