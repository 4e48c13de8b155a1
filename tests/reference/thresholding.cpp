/*
 * Turns a similarity matrix into a 0/1 graph, and separately computes correlation matrices from
 * series. threshold_graph copies the keys, grows the optional backbone, then adds the strongest
 * remaining pairs. Both phases choose by stronger and record through keep, so backbone edges
 * already count towards the requested number. Matrices are stored by columns throughout.
 */
#include <cmath>
#include <cstddef>
#include <vector>

#include "reference/reference.h"

namespace reference {
namespace {

struct Pairs {
  int n;
  std::vector<double> key;  // n*n, entry (i, j) at i + j*n, read for i < j

  double of(int i, int j) const {
    // Either argument order reads the entry above the diagonal, so the lower half of the
    // similarity matrix has no effect.
    return i < j ? key[i + static_cast<std::size_t>(j) * n] : key[j + static_cast<std::size_t>(i) * n];
  }
};

// Whether pair (a, b) (a < b) is stronger than pair (c, d) (c < d).
bool stronger(const Pairs& pairs, int a, int b, int c, int d) {
  const double x = pairs.of(a, b);
  const double y = pairs.of(c, d);
  // Ties are settled by index, so two different pairs never compare equal and the winner does not
  // depend on scan order. With equal keys, (0, 3) beats (1, 2).
  if (x != y) return x > y;
  if (a != c) return a < c;
  return b < d;
}

}  // namespace

void threshold_graph(int n, const double* similarity, bool signed_keys, bool backbone, long long count,
                     double value, int* adjacency) {
  Pairs pairs{n, std::vector<double>(static_cast<std::size_t>(n) * n)};
  for (std::size_t k = 0; k < pairs.key.size(); ++k) {
    pairs.key[k] = signed_keys ? similarity[k] : std::fabs(similarity[k]);
  }
  for (std::size_t k = 0; k < pairs.key.size(); ++k) adjacency[k] = 0;
  long long kept = 0;
  const auto keep = [&](int i, int j) {
    adjacency[i + static_cast<std::size_t>(j) * n] = 1;
    adjacency[j + static_cast<std::size_t>(i) * n] = 1;
    ++kept;
  };
  if (backbone && n > 0) {
    std::vector<int> in_tree(static_cast<std::size_t>(n), 0);
    in_tree[0] = 1;
    // Each round brings exactly one node into the forest, by an edge or as a new root, so n - 1
    // rounds take in all of them.
    for (int added = 1; added < n; ++added) {
      int best_a = -1;
      int best_b = -1;
      for (int u = 0; u < n; ++u) {
        for (int v = 0; v < n; ++v) {
          if (in_tree[u] == 0 || in_tree[v] == 1) continue;
          const int a = u < v ? u : v;
          const int b = u < v ? v : u;
          if (pairs.of(a, b) == 0.0) continue;
          if (best_a < 0 || stronger(pairs, a, b, best_a, best_b)) {
            best_a = a;
            best_b = b;
          }
        }
      }
      if (best_a < 0) {
        // No pair of non-zero key leaves the tree: the lowest node outside
        // roots the tree of the next part.
        int root = 0;
        while (in_tree[root] == 1) ++root;
        in_tree[root] = 1;
        continue;
      }
      keep(best_a, best_b);
      // One end is already in the tree; marking both avoids working out which one is new.
      in_tree[best_a] = in_tree[best_b] = 1;
    }
  }
  for (;;) {
    int best_a = -1;
    int best_b = -1;
    for (int b = 0; b < n; ++b) {
      for (int a = 0; a < b; ++a) {
        // Pairs kept earlier, backbone included, are passed over, so each round either keeps a new
        // pair or ends the loop.
        if (adjacency[a + static_cast<std::size_t>(b) * n] == 1 || pairs.of(a, b) == 0.0) continue;
        if (best_a < 0 || stronger(pairs, a, b, best_a, best_b)) {
          best_a = a;
          best_b = b;
        }
      }
    }
    if (best_a < 0) break;
    // The backbone is never trimmed: with 4 tree edges and a count of 3, nothing is added and 4
    // remain. In the value mode the strongest remaining pair is tested, so once it falls below
    // value all the others do too.
    if (count >= 0 ? kept >= count : pairs.of(best_a, best_b) < value) break;
    keep(best_a, best_b);
  }
}

}  // namespace reference

namespace reference {

void series_correlations(int n, int length, const double* series, double* correlations) {
  std::vector<std::vector<double>> z(static_cast<std::size_t>(n), std::vector<double>(length));
  for (int i = 0; i < n; ++i) {
    double sum = 0.0;
    for (int t = 0; t < length; ++t) sum += series[i + static_cast<std::size_t>(t) * n];
    const double mean = sum / length;
    double squares = 0.0;
    for (int t = 0; t < length; ++t) {
      const double d = series[i + static_cast<std::size_t>(t) * n] - mean;
      squares += d * d;
    }
    const double norm = std::sqrt(squares);
    // A series whose deviations are all 0 has norm 0, and 0/0 makes its values NaN. The clamp
    // below leaves NaN unchanged, while the diagonal is still written as 1.
    for (int t = 0; t < length; ++t) z[i][t] = (series[i + static_cast<std::size_t>(t) * n] - mean) / norm;
  }
  for (int j = 0; j < n; ++j) {
    for (int i = 0; i < n; ++i) {
      double dot = 0.0;
      for (int t = 0; t < length; ++t) dot += z[i][t] * z[j][t];
      // Rounding can carry the dot product of two unit vectors slightly past 1 in size.
      dot = dot > 1.0 ? 1.0 : dot < -1.0 ? -1.0 : dot;
      correlations[i + static_cast<std::size_t>(j) * n] = i == j ? 1.0 : dot;
    }
  }
}

}  // namespace reference
