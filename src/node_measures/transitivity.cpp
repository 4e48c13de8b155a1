#include <cmath>
#include <cstddef>
#include <vector>

#include "core/row_bits.h"
#include "node_measures/node_measures.h"

namespace tessaline {
namespace {

// Node i of degree k >= 2 has p = k(k-1)/2 pairs of neighbours and its
// coefficient is c = t/p for its t linked pairs, correctly rounded. The
// product c*p, rounded again, is within t * (2^-52 + 2^-106) of t, below 1/2
// for every t <= p < 2^51 (a node of fewer than 2^25 neighbours, far past any
// matrix that fits), so rounding it to the nearest whole number gives t back
// exactly. The sums of
// t and p are then exact integers (below 2^63), each a double exactly while
// below 2^53, and their quotient is the correctly rounded 3 * triangles over
// the connected triples.
template <class Degree>
double transitivity_of_degrees(int n, const Degree& degree, const double* clustering) {
  long long linked = 0;
  long long pairs = 0;
  for (int i = 0; i < n; ++i) {
    if (clustering[i] < 0.0) continue;
    const auto k = static_cast<long long>(degree(i));
    const long long p = k * (k - 1) / 2;
    linked += std::llround(clustering[i] * static_cast<double>(p));
    pairs += p;
  }
  if (pairs == 0) return -1.0;
  return static_cast<double>(linked) / static_cast<double>(pairs);
}

}  // namespace

double transitivity_of_coefficients(const RowBits& rows, const double* clustering) {
  return transitivity_of_degrees(
      rows.size(), [&rows](int i) { return set_bit_count(rows.row(i), rows.words()); }, clustering);
}

// A node's degree is its run's length, which is its row's bit count when
// both forms hold the same graph, so the same integers are summed.
double transitivity_of_coefficients(const SparseGraph& graph, const double* clustering) {
  return transitivity_of_degrees(
      graph.size(), [&graph](int i) { return graph.degree(i); }, clustering);
}

double transitivity(const RowBits& rows, int threads) {
  std::vector<double> clustering(static_cast<std::size_t>(rows.size()));
  clustering_coefficients(rows, clustering.data(), threads);
  return transitivity_of_coefficients(rows, clustering.data());
}

double transitivity(const AdjacencyView& adjacency, int threads) {
  return transitivity(RowBits(adjacency, threads), threads);
}

}  // namespace tessaline
