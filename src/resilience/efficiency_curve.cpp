#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <limits>
#include <vector>

#include "connectivity/bitset_breadth_first_search.h"
#include "connectivity/connectivity.h"
#include "connectivity/multi_source_search.h"
#include "core/parallel.h"
#include "resilience/resilience.h"

namespace tessaline {
namespace {

// The rows with the node taken out: its own row cleared and its bit
// cleared in its neighbours' rows (the graph is symmetric, so they are the
// rows its own row names).
void remove_node(RowBits& rows, int node) {
  std::uint64_t* own = rows.row(node);
  const std::uint64_t keep = ~(std::uint64_t{1} << (node & 63));
  for_each_set_bit(own, rows.words(), [&](int k) { rows.row(k)[node >> 6] &= keep; });
  std::fill(own, own + rows.words(), std::uint64_t{0});
}

// The first m rows of an n-node table whose rows have no bit at m or
// beyond, as an m-node table of its own.
RowBits first_rows(const RowBits& from, int m) {
  RowBits rows = RowBits::all_clear(m);
  for (int i = 0; i < m; ++i)
    std::memcpy(rows.row(i), from.row(i), static_cast<std::size_t>(rows.words()) * sizeof(std::uint64_t));
  return rows;
}

void copy_rows(const RowBits& from, RowBits& to) {
  std::memcpy(
      to.row(0), from.row(0),
      static_cast<std::size_t>(from.size()) * static_cast<std::size_t>(from.words()) * sizeof(std::uint64_t));
}

// The graph of step s: for the original normaliser, all n nodes with the
// edges of order[0..s-1] taken out; for the remaining one, the graph
// induced on the other m = n - s nodes, numbered in ascending order of
// their numbers in the whole graph, written into the first m rows of
// `into`, whose rows keep their n-node width with no bit at m or beyond.
// Returns the number of nodes of that graph.
int step_graph(const RowBits& rows, const std::vector<int>& order, int s, EfficiencyNormaliser normaliser,
               RowBits& into, std::vector<int>& number) {
  const int n = rows.size();
  if (normaliser == EfficiencyNormaliser::kOriginal) {
    copy_rows(rows, into);
    for (int k = 0; k < s; ++k) remove_node(into, order[k]);
    return n;
  }
  std::fill(number.begin(), number.end(), 0);
  for (int k = 0; k < s; ++k) number[order[k]] = -1;
  int m = 0;
  for (int k = 0; k < n; ++k) {
    if (number[k] == 0) number[k] = m++;
  }
  for (int i = 0; i < n; ++i) {
    if (number[i] < 0) continue;
    std::uint64_t* row = into.row(number[i]);
    std::fill(row, row + into.words(), std::uint64_t{0});
    for_each_set_bit(rows.row(i), rows.words(), [&](int k) {
      if (number[k] >= 0) set_bit(row, number[k]);
    });
  }
  return m;
}

// A step's scratch on one thread: the rows of its graph, the renumbering,
// one search and the pairs counted per hop count.
struct StepScratch {
  explicit StepScratch(int n)
      : rows(RowBits::all_clear(n)),
        number(static_cast<std::size_t>(n)),
        search(n),
        pairs(static_cast<std::size_t>(n) + 1) {}
  RowBits rows;
  std::vector<int> number;
  BitsetSearch search;
  std::vector<std::uint64_t> pairs;
};

// unit_length_efficiency() of the m-node graph in the first m rows of
// `graph` (whose rows are words_for(n) words apart, not words_for(m)) on
// this thread, without a word to the host: the same hop counts (the least
// ones, in levels below UNREACHED_DISTANCE, as there), the pairs at each hop
// count counted in 64-bit integers, and the same sum of those counts over
// their hop counts, so the same bits.
double step_efficiency(const RowBits& graph, int m, StepScratch& scratch) {
  std::vector<std::uint64_t>& pairs = scratch.pairs;
  pairs.assign(static_cast<std::size_t>(m) + 1, 0);
  for (int source = 0; source < m; ++source)
    bitset_levels(graph, source, scratch.search, UNREACHED_DISTANCE, [&pairs](int, int hops) {
      if (hops > 0) ++pairs[hops];
    });
  return efficiency_of_pair_counts(pairs, m);
}

// The curve of entries 0..last, each the efficiency of the graph that
// build(s, scratch) writes into scratch.rows (returning its node count m,
// in the first m rows), NaN past last. Two ways to the same bits. When one
// step's searches are work enough for every thread (or there is one
// thread), the steps run in turn and each is unit_length_efficiency() of
// its graph, shared over the threads, asking the host between searches.
// Otherwise, as for the region-scale graphs of most studies, whole steps
// are shared out over the threads, each computed on one thread by
// step_efficiency(), whose bits are that function's; the calling thread
// asks the host between its steps, each of which is then small. Either way
// a step's value does not depend on the thread count.
//
// A graph of m nodes in the first m rows of an n-node table is searched
// exactly like one of its own size: no bit at m or beyond is set in those
// rows, so the search never reaches the rows past them.
template <class BuildStep>
std::vector<double> curve_of_steps(const RowBits& rows, int entries, int last, int threads, ThreadUse use,
                                   const BuildStep& build) {
  const int n = rows.size();
  std::vector<double> curve(static_cast<std::size_t>(entries), std::numeric_limits<double>::quiet_NaN());
  if (last < 0) return curve;
  const double steps_per_search = static_cast<double>(n) * (rows.words() + 1);
  const int per_step = threads_worth_starting(threads, n, steps_per_search, ThreadUse::kWhenWorthIt);
  if (threads == 1 || per_step == threads) {
    StepScratch scratch(n);
    for (int s = 0; s <= last; ++s) {
      const int m = build(s, scratch);
      curve[s] = m == n ? unit_length_efficiency(scratch.rows, threads, use)
                        : unit_length_efficiency(first_rows(scratch.rows, m), threads, use);
    }
    return curve;
  }
  parallel_for(
      threads_worth_starting(threads, last + 1, steps_per_search * n, use), last + 1,
      [n] { return StepScratch(n); },
      [&](int s, StepScratch& scratch) {
        const int m = build(s, scratch);
        curve[s] = step_efficiency(scratch.rows, m, scratch);
      });
  return curve;
}

}  // namespace

// A step with fewer than two nodes left under the remaining normaliser is
// 0/0, which the curve says as NaN without a search.
std::vector<double> efficiency_curve(const RowBits& rows, const std::vector<int>& order,
                                     EfficiencyNormaliser normaliser, int threads, ThreadUse use) {
  const int n = rows.size();
  const int last = normaliser == EfficiencyNormaliser::kOriginal ? n : n - 2;
  return curve_of_steps(rows, n + 1, last, threads, use, [&](int s, StepScratch& scratch) {
    return step_graph(rows, order, s, normaliser, scratch.rows, scratch.number);
  });
}

// Step s is the whole table with the edges order[0..s-1] cleared from both
// of their ends' rows. For n = 1 there are no edges and the one entry is
// unit_length_efficiency()'s NaN of a single node.
std::vector<double> edge_efficiency_curve(const RowBits& rows, const std::vector<UndirectedEdge>& edges,
                                          const std::vector<int>& order, int threads, ThreadUse use) {
  const int m = static_cast<int>(edges.size());
  return curve_of_steps(rows, m + 1, m, threads, use, [&](int s, StepScratch& scratch) {
    copy_rows(rows, scratch.rows);
    for (int k = 0; k < s; ++k) {
      const UndirectedEdge& edge = edges[order[k]];
      scratch.rows.row(edge.low)[edge.high >> 6] &= ~(std::uint64_t{1} << (edge.high & 63));
      scratch.rows.row(edge.high)[edge.low >> 6] &= ~(std::uint64_t{1} << (edge.low & 63));
    }
    return rows.size();
  });
}

}  // namespace tessaline
