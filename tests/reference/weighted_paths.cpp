/*
 * Computes shortest weighted paths from each source and reduces them to mean path lengths,
 * efficiencies and local efficiencies. weighted_paths resets and fills a Search for one source,
 * and its results must be read before the next source reuses the same arrays. The cut-off doubles
 * as the distance of an unreached node, so comparing with it separates reached from unreached. The
 * path means use the predecessor chains, while the efficiencies use the distances.
 */
#include <cstddef>
#include <vector>

#include "reference/reference.h"

namespace reference {
namespace {

std::size_t at(int row, int col, int n) {
  return static_cast<std::size_t>(row) + static_cast<std::size_t>(col) * static_cast<std::size_t>(n);
}

// Parallel arrays indexed by node, sized once by scratch for the n that is later searched. After a
// search the predecessor is -1 for the source and -2 for a node not reached, neither of which is a
// valid index.
struct Search {
  std::vector<int> visited;
  std::vector<double> weighted_distance;
  std::vector<int> predecessor;
};

// Array Dijkstra from source s: a node is reached only below the cut-off,
// and an unreached one keeps the cut-off as its distance.
void weighted_paths(int n, const int* adjacency, const double* weights, double cut_off, int s,
                    Search& search) {
  for (int j = 0; j < n; ++j) {
    if (j == s) {
      search.visited[j] = 1;
      search.weighted_distance[j] = 0.0;
      search.predecessor[j] = -1;
    } else {
      search.visited[j] = 0;
      search.weighted_distance[j] = cut_off;
      search.predecessor[j] = -2;
    }
  }
  int c = s;
  for (;;) {
    for (int k = 0; k < n; ++k) {
      if (search.visited[k] != 0 || adjacency[at(c, k, n)] != 1) continue;
      const double candidate = search.weighted_distance[c] + weights[at(c, k, n)];
      // Distances start at the cut-off, so a path that long or longer is never recorded. With a
      // cut-off of 100 and lengths 60 and then 50, the second node would be at 110 and stays
      // unreached at 100. On equal lengths the earlier predecessor is kept.
      if (search.weighted_distance[k] > candidate) {
        search.weighted_distance[k] = candidate;
        search.predecessor[k] = c;
      }
    }
    // Only an unsettled node strictly below the cut-off can lower best, and the lowest index wins
    // a tie. If none does, best still equals the cut-off and the search ends.
    double best = cut_off;
    for (int d = 0; d < n; ++d) {
      if (search.visited[d] != 0) continue;
      if (search.weighted_distance[d] < best) {
        best = search.weighted_distance[d];
        c = d;
      }
    }
    if (best < cut_off)
      search.visited[c] = 1;
    else
      break;
  }
}

// Length of x's chain back to the source s, summed from x's end, each link
// read at (predecessor, later node): the direction the search used it.
double chain_length(int n, const double* weights, const Search& search, int s, int x) {
  // Precondition: x was reached and is not s, because otherwise the predecessor is negative and
  // would be used as an index. mean_path_length_of filters out both cases.
  int p = search.predecessor[x];
  double sum = 0.0;
  sum = sum + weights[at(p, x, n)];
  while (p != s) {
    const int q = search.predecessor[p];
    // Adding from the far end can round differently from weighted_distance, which accumulates from
    // the source, so the two are not interchangeable bit for bit.
    sum = sum + weights[at(q, p, n)];
    p = q;
  }
  return sum;
}

double mean_path_length_of(int n, const double* weights, const Search& search, int s) {
  int count = 0;
  double sum = 0.0;
  for (int x = 0; x < n; ++x) {
    if (x == s || search.visited[x] == 0) continue;
    count = count + 1;
    sum = sum + chain_length(n, weights, search, s, x);
  }
  // A source that reaches no other node has no mean, and -1.0 marks that.
  if (count == 0) return -1.0;
  return sum / static_cast<double>(count);
}

Search scratch(int n) {
  const auto size = static_cast<std::size_t>(n);
  return Search{std::vector<int>(size), std::vector<double>(size), std::vector<int>(size)};
}

}  // namespace

void Rlpfun(const int* n_nodes, const int* adjacency, const double* weights, double* mean_path_length,
            double cut_off) {
  const int n = *n_nodes;
  if (n <= 0) return;
  Search search = scratch(n);
  for (int s = 0; s < n; ++s) {
    weighted_paths(n, adjacency, weights, cut_off, s, search);
    mean_path_length[s] = mean_path_length_of(n, weights, search, s);
  }
}

void Refficiencyfun(const int* n_nodes, const int* adjacency, const double* weights, double* mean_path_length,
                    double* efficiency, double* distances, double cut_off) {
  const int n = *n_nodes;
  // For n of 0 or 1 no pair contributes and the pair count is 0, so the efficiency comes out as
  // 0/0, a NaN.
  double total = 0.0;
  if (n >= 1) {
    Search search = scratch(n);
    for (int s = 0; s < n; ++s) {
      weighted_paths(n, adjacency, weights, cut_off, s, search);
      // Row s receives the distances from s: 0.0 on the diagonal and the cut-off where nothing was
      // reached.
      for (int k = 0; k < n; ++k) distances[at(s, k, n)] = search.weighted_distance[k];
      for (int k = 0; k < n; ++k) {
        // The source's own distance is 0.0, and its reciprocal would make the total infinite.
        if (k == s) continue;
        if (search.weighted_distance[k] != cut_off) total = total + 1.0 / search.weighted_distance[k];
      }
      mean_path_length[s] = mean_path_length_of(n, weights, search, s);
    }
  }
  // n*(n-1) in 32-bit two's complement, as the count of ordered pairs is formed.
  const auto pairs = static_cast<int>(static_cast<unsigned>(n) * (static_cast<unsigned>(n) - 1u));
  *efficiency = total / static_cast<double>(pairs);
}

}  // namespace reference

namespace reference {

// The subgraph of node i's neighbours copied out as a k-by-k matrix of its
// own, and the array search above run on it from each of them in turn.
double local_efficiency(int n, const int* adjacency, const double* lengths, double* local, double cut_off) {
  double mean_total = 0.0;
  for (int i = 0; i < n; ++i) {
    std::vector<int> neighbour;
    for (int j = 0; j < n; ++j) {
      if (j != i && adjacency[at(i, j, n)] == 1) neighbour.push_back(j);
    }
    const int k = static_cast<int>(neighbour.size());
    if (k < 2) {
      local[i] = 0.0;
    } else {
      std::vector<int> sub_adjacency(static_cast<std::size_t>(k) * k, 0);
      std::vector<double> sub_lengths(static_cast<std::size_t>(k) * k, 0.0);
      for (int a = 0; a < k; ++a) {
        for (int b = 0; b < k; ++b) {
          if (a == b) continue;
          // Positions a and b stand for the nodes neighbour[a] and neighbour[b]: with neighbours
          // 2, 5, 7, entry (0, 2) comes from (2, 7). Node i is not among them, so no path can pass
          // through it.
          sub_adjacency[at(a, b, k)] = adjacency[at(neighbour[a], neighbour[b], n)] == 1 ? 1 : 0;
          sub_lengths[at(a, b, k)] = lengths == nullptr ? 1.0 : lengths[at(neighbour[a], neighbour[b], n)];
        }
      }
      Search search = scratch(k);
      double total = 0.0;
      for (int a = 0; a < k; ++a) {
        weighted_paths(k, sub_adjacency.data(), sub_lengths.data(), cut_off, a, search);
        for (int b = 0; b < k; ++b) {
          if (b != a && search.weighted_distance[b] != cut_off)
            total = total + 1.0 / search.weighted_distance[b];
        }
      }
      // The total runs over ordered pairs, hence k * (k - 1). Two neighbours linked both ways at
      // length 1.0 give 2 / 2 = 1.0, and two unlinked ones give 0.0.
      local[i] = total / (static_cast<double>(k) * static_cast<double>(k - 1));
    }
    mean_total = mean_total + local[i];
  }
  // Nodes with fewer than two neighbours stay in this mean as 0.0, and n = 0 gives NaN.
  return mean_total / static_cast<double>(n);
}

}  // namespace reference
