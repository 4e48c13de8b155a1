#include "connectivity/multi_source_search.h"

#include <algorithm>

#include "core/adjacency_lists.h"
#include "core/parallel.h"

namespace tessaline {
namespace {

// Sources per batch: every node carries one bit per source of the batch, in
// Lanes words, so one pass over the arcs advances all of them a level. Four
// words make the most of a pass; a threaded call with fewer such batches
// than threads takes two words or one, so that no thread is left without a
// batch. (Narrower batches cost more in all: on G(2000, 0.05), 8 threads
// ran no faster on 32 one-word batches than on 8 four-word ones.)
constexpr int kMostLanes = 4;
constexpr int kCountBits = 24;

// Per-node state of a batch, Lanes words per node, and the lists that keep
// each level's work to the nodes that take part in it. One per thread; a
// batch leaves visit and next all zero, as it found them.
template <int Lanes>
struct BatchState {
  static constexpr int kBatch = 64 * Lanes;

  // The lists never hold more than the n nodes, so with their room reserved
  // here a batch allocates nothing.
  explicit BatchState(int n)
      : seen(static_cast<std::size_t>(n) * Lanes), visit(seen.size()), next(seen.size()), tally(kBatch) {
    frontier.reserve(static_cast<std::size_t>(n));
    touched_list.reserve(static_cast<std::size_t>(n));
  }

  std::vector<std::uint64_t> seen, visit, next;
  std::vector<int> frontier;      // nodes whose visit is not all zero
  std::vector<int> touched_list;  // nodes whose next was ORed into this level
  // Per source: nodes reached in the low kCountBits bits, hop sum above
  // them, so that one addition counts a node. Neither part can overflow for
  // any graph whose matrix fits in memory: fewer than 2^24 nodes are reached
  // and the hop sum stays below n(n-1)/2 < 2^40.
  std::vector<std::uint64_t> tally;
};

// One batch of up to kBatch sources, as in "The More the Merrier" (Then et
// al., PVLDB 2015): seen[v] holds the sources that have reached v, visit[v]
// those that reached it at the last level. A source reaches v at level L
// exactly when it reached a predecessor of v at level L-1 and v not before,
// which is the breadth-first hop count of that one search. So each source's
// count and hop sum are those of its own search, whatever else shares the
// batch.
template <int Lanes>
void run_batch(const AdjacencyLists& lists, const std::vector<int>& members_list, const int* sources,
               int count, HopTotals* totals, BatchState<Lanes>& state) {
  constexpr int kLanes = Lanes;
  std::uint64_t* seen = state.seen.data();
  std::uint64_t* visit = state.visit.data();
  std::uint64_t* next = state.next.data();
  for (int v : members_list) {
    for (int w = 0; w < kLanes; ++w) seen[static_cast<std::size_t>(v) * kLanes + w] = 0;
  }
  state.frontier.clear();
  for (int i = 0; i < count; ++i) {
    const std::size_t at = static_cast<std::size_t>(sources[i]) * kLanes + (i >> 6);
    const std::uint64_t bit = std::uint64_t{1} << (i & 63);
    seen[at] |= bit;
    visit[at] |= bit;
    state.frontier.push_back(sources[i]);
  }
  // visit and next are all zero outside the frontier and the touched nodes,
  // so a level costs the arcs of its frontier, not a sweep over every node.
  std::uint64_t* tally = state.tally.data();
  std::fill(tally, tally + count, 0);
  for (int hops = 1; !state.frontier.empty(); ++hops) {
    const std::uint64_t step = static_cast<std::uint64_t>(hops) << kCountBits | 1u;
    // A level whose frontier holds a good share of the members touches
    // nearly all of them: it then sweeps every member rather than listing
    // the touched ones. Either way the same nodes are looked at that can
    // have a nonzero next.
    const bool dense = state.frontier.size() * 4 > members_list.size();
    for (int v : state.frontier) {
      std::uint64_t from[kLanes];
      for (int w = 0; w < kLanes; ++w) from[w] = visit[static_cast<std::size_t>(v) * kLanes + w];
      const int* arc = lists.target.data() + lists.begin[v];
      const int* arc_end = lists.target.data() + lists.begin[static_cast<std::size_t>(v) + 1];
      if (dense) {
        for (; arc != arc_end; ++arc) {
          std::uint64_t* to = &next[static_cast<std::size_t>(*arc) * kLanes];
          for (int w = 0; w < kLanes; ++w) to[w] |= from[w];
        }
        continue;
      }
      for (; arc != arc_end; ++arc) {
        std::uint64_t* to = &next[static_cast<std::size_t>(*arc) * kLanes];
        // A frontier node's visit is never all zero, so next is all zero
        // exactly until its node's first touch in this level.
        std::uint64_t before = 0;
        for (int w = 0; w < kLanes; ++w) {
          before |= to[w];
          to[w] |= from[w];
        }
        if (before == 0) state.touched_list.push_back(*arc);
      }
    }
    if (dense) state.touched_list = members_list;
    for (int v : state.frontier) {
      for (int w = 0; w < kLanes; ++w) visit[static_cast<std::size_t>(v) * kLanes + w] = 0;
    }
    state.frontier.clear();
    for (int v : state.touched_list) {
      const std::size_t base = static_cast<std::size_t>(v) * kLanes;
      bool advanced = false;
      for (int w = 0; w < kLanes; ++w) {
        std::uint64_t fresh = next[base + w] & ~seen[base + w];
        next[base + w] = 0;
        seen[base + w] |= fresh;
        visit[base + w] = fresh;
        if (fresh != 0) advanced = true;
        for (; fresh != 0; fresh &= fresh - 1) tally[w * 64 + __builtin_ctzll(fresh)] += step;
      }
      if (advanced) state.frontier.push_back(v);
    }
    state.touched_list.clear();
  }
  for (int i = 0; i < count; ++i) {
    totals[i].reached = static_cast<int>(tally[i] & ((std::uint64_t{1} << kCountBits) - 1));
    totals[i].hop_sum = static_cast<long long>(tally[i] >> kCountBits);
  }
}

template <int Lanes>
void run_batches(const AdjacencyLists& lists, const std::vector<int>& members_list,
                 const std::vector<int>& sources, int threads, HopTotals* totals) {
  constexpr int kBatch = BatchState<Lanes>::kBatch;
  const int total = static_cast<int>(sources.size());
  const int batches = (total + kBatch - 1) / kBatch;
  const int n = lists.size();
  parallel_for(
      threads, batches, [n] { return BatchState<Lanes>(n); },
      [&](int batch, BatchState<Lanes>& state) {
        const int first = batch * kBatch;
        const int count = std::min(kBatch, total - first);
        run_batch(lists, members_list, sources.data() + first, count, totals + first, state);
      });
}

}  // namespace

std::vector<HopTotals> multi_source_hop_totals(const RowBits& rows, const std::uint64_t* members,
                                               const std::vector<int>& sources, int threads, ThreadUse use) {
  std::vector<HopTotals> totals(sources.size());
  if (sources.empty()) return totals;
  const AdjacencyLists lists(rows, members, threads, use);
  std::vector<int> members_list;
  for (int u = 0; u < rows.size(); ++u)
    if (bit_is_set(members, u)) members_list.push_back(u);
  const int total = static_cast<int>(sources.size());
  const int widest = BatchState<kMostLanes>::kBatch;
  const int batches = (total + widest - 1) / widest;
  // A batch passes over the members' arcs and nodes about once per level,
  // kMostLanes words each. Measured: 10 to 20 ns per arc and member on graphs
  // of mean degree 100 (a few levels), 200 ns on mean degree 4 (many); the
  // estimate takes the dense case, which is the cheaper.
  const double steps_per_batch = 15.0 * (static_cast<double>(lists.arcs()) + members_list.size());
  // Each source's totals come from its own search whatever batch it is in,
  // so the width of the batches changes no total.
  const int used = threads_worth_starting(threads, batches, steps_per_batch, use);
  if (batches >= used)
    run_batches<kMostLanes>(lists, members_list, sources, used, totals.data());
  else if ((total + 127) / 128 >= used)
    run_batches<2>(lists, members_list, sources, used, totals.data());
  else
    run_batches<1>(lists, members_list, sources, used, totals.data());
  return totals;
}

}  // namespace tessaline
