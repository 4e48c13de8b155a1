#include <algorithm>
#include <cstdint>

#include "core/cpu_features.h"
#include "core/parallel.h"
#include "core/row_bits.h"
#include "node_measures/clustering_counts.h"

namespace tessaline {
namespace {

// Nodes per item of work: enough that taking an item costs little beside
// it, few enough that the items share out evenly over the threads.
constexpr int kNodesPerItem = 64;

// Number of l < j with bit l set in both rows.
__attribute__((always_inline)) inline int common_below(const std::uint64_t* a, const std::uint64_t* b,
                                                       int j) {
  const int full = j >> 6;
  int count = 0;
  for (int w = 0; w < full; ++w) count += __builtin_popcountll(a[w] & b[w]);
  const std::uint64_t below = (std::uint64_t{1} << (j & 63)) - 1;
  if (below != 0) count += __builtin_popcountll(a[full] & b[full] & below);
  return count;
}

// The plain count tests each pair {l, j}, l < j, of neighbours of i once, at
// entry (j, l), below the diagonal: in an asymmetric matrix that entry alone
// decides, and no pair reads a diagonal entry. For a neighbour j of i, the
// l < j it counts are exactly the bits below j set both in row i (entry
// (i, l) is 1) and in row j (entry (j, l) is 1), so one AND and a popcount
// per word of the rows give the same integer, and k and links give the same
// quotient.
__attribute__((always_inline)) inline void clustering_of_nodes(const RowBits& rows, int first, int end,
                                                               double* clustering) {
  for (int i = first; i < end; ++i) {
    const std::uint64_t* row = rows.row(i);
    int k = 0;
    int links = 0;
    for (int w = 0; w < rows.words(); ++w) {
      for (std::uint64_t bits = row[w]; bits != 0; bits &= bits - 1) {
        const int j = w * 64 + __builtin_ctzll(bits);
        ++k;
        links += common_below(row, rows.row(j), j);
      }
    }
    clustering[i] = clustering_coefficient(k, links);
  }
}

// One body, compiled twice: with the popcount instruction, and without it
// for processors that lack it.
__attribute__((target("popcnt"))) void clustering_with_popcount(const RowBits& rows, int first, int end,
                                                                double* clustering) {
  clustering_of_nodes(rows, first, end, clustering);
}

void clustering_without_popcount(const RowBits& rows, int first, int end, double* clustering) {
  clustering_of_nodes(rows, first, end, clustering);
}

}  // namespace

// The mean degree from at most 64 rows spread over the matrix: enough to
// tell a call worth sharing out from one that is not, for a sliver of the
// cost of counting every row.
double sampled_mean_degree(const RowBits& rows) {
  const int step = std::max(1, rows.size() / 64);
  std::size_t set = 0;
  int sampled = 0;
  for (int i = 0; i < rows.size(); i += step, ++sampled) set += set_bit_count(rows.row(i), rows.words());
  return static_cast<double>(set) / sampled;
}

// Each node's coefficient depends on the rows alone, so nodes may be taken in
// any order and on any thread: each item writes only its own nodes' slots.
void popcount_clustering(const RowBits& rows, double* clustering, int threads, ThreadUse use) {
  const int n = rows.size();
  const auto run = rows.size() >= 64 && has_popcount_instruction() ? clustering_with_popcount
                                                                   : clustering_without_popcount;
  const int items = (n + kNodesPerItem - 1) / kNodesPerItem;
  // A neighbour costs about half a row of words; the degrees are sampled
  // only when more than one thread is offered.
  const int used =
      threads == 1
          ? 1
          : threads_worth_starting(
                threads, items, kNodesPerItem * (1.0 + sampled_mean_degree(rows)) * rows.words() * 0.5, use);
  parallel_for(
      used, items, [] { return 0; },
      [&](int item, int&) {
        const int first = item * kNodesPerItem;
        run(rows, first, std::min(first + kNodesPerItem, n), clustering);
      });
}

}  // namespace tessaline
