#include <algorithm>
#include <cstddef>
#include <vector>

#include "connectivity/bitset_breadth_first_search.h"
#include "connectivity/connectivity.h"
#include "core/parallel.h"
#include "core/row_bits.h"

namespace tessaline {
namespace {

// Hop rows kept at once: a round of sources writes its rows, then the sum
// passes over them, so the scratch stays near 16 MB however large n is.
constexpr std::size_t kRoundCells = std::size_t{1} << 22;

// The hop count of every node from source, 0 for the source and for every
// node not reached. A level at a time, as the bitset search goes; a level
// at the cut-off or beyond is never taken, because the search with lengths
// reaches a node only below it.
void hop_row(const RowBits& rows, int source, BitsetSearch& search, int* hop) {
  std::fill(hop, hop + rows.size(), 0);
  bitset_levels(rows, source, search, UNREACHED_DISTANCE, [hop](int k, int hops) { hop[k] = hops; });
}

}  // namespace

// Why this is the efficiency with every length 1.0, to the bit. That search
// follows the same arcs (entry (c, k) equal to 1, from c to k) and settles a
// node at the least sum of lengths along a path, which with lengths 1.0 is
// the least hop count: whole numbers well below 2^53 add exactly, so its
// distance d is exactly the hop count h, and it reaches a node exactly when
// h < 100000, as the levels here stop. Each term 1.0 / d is then
// reciprocal[h], the same division of the same doubles, and the terms are
// added in the same order (sources, then targets, ascending, one running
// sum, formed on this thread after each round's searches), so the total and
// its quotient are the same bits at every thread count.
double unit_length_efficiency(const RowBits& rows, int threads, ThreadUse use) {
  const int n = rows.size();
  const int deepest = std::min(n, UNREACHED_DISTANCE);
  std::vector<double> reciprocal(static_cast<std::size_t>(deepest));
  for (int h = 1; h < deepest; ++h) reciprocal[h] = 1.0 / static_cast<double>(h);
  const std::size_t width = static_cast<std::size_t>(n);
  const int round = static_cast<int>(std::max<std::size_t>(1, std::min(width, kRoundCells / width)));
  std::vector<int> hops(static_cast<std::size_t>(round) * width);
  // A search passes over one row of words per node it reaches, after
  // clearing its row of hop counts.
  const double steps_per_search = static_cast<double>(n) * (rows.words() + 1);
  double total = 0.0;
  for (int first = 0; first < n; first += round) {
    const int count = std::min(round, n - first);
    parallel_for(
        threads_worth_starting(threads, count, steps_per_search, use), count, [n] { return BitsetSearch(n); },
        [&](int item, BitsetSearch& search) {
          hop_row(rows, first + item, search, hops.data() + static_cast<std::size_t>(item) * width);
        });
    for (int item = 0; item < count; ++item) {
      const int* hop = hops.data() + static_cast<std::size_t>(item) * width;
      for (int k = 0; k < n; ++k) {
        if (hop[k] != 0) total = total + reciprocal[hop[k]];
      }
    }
  }
  // n*(n-1) in 32-bit two's complement, as the efficiency forms the count
  // of ordered pairs, so n = 1 gives 0/0, a NaN.
  const auto pairs = static_cast<int>(static_cast<unsigned>(n) * (static_cast<unsigned>(n) - 1u));
  return total / static_cast<double>(pairs);
}

double unit_length_efficiency(const AdjacencyView& adjacency, int threads, ThreadUse use) {
  return unit_length_efficiency(RowBits(adjacency), threads, use);
}

}  // namespace tessaline
