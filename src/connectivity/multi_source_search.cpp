#include "connectivity/multi_source_search.h"

#include <algorithm>
#include <cmath>
#include <numeric>

#include "core/arc_runs.h"
#include "core/parallel.h"
#include "core/scratch_pool.h"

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
      : seen(static_cast<std::size_t>(n) * Lanes), visit(seen.size()), next(seen.size()) {
    frontier.reserve(static_cast<std::size_t>(n));
    touched_list.reserve(static_cast<std::size_t>(n));
  }

  std::vector<std::uint64_t> seen, visit, next;
  std::vector<int> frontier;      // nodes whose visit is not all zero
  std::vector<int> touched_list;  // nodes whose next was ORed into this level
};

// What a batch counts of the nodes each level reaches afresh; fresh holds,
// in word w, the sources of the batch that reach one node at this level. One
// type for the three ways of counting, chosen per call (a branch that every
// node of the call takes the same way), so that the search is compiled once
// per width and form of the lists.
//
// kPacked, per source: nodes reached in the low kCountBits bits, hop sum
// above them, so that one addition counts a node. Neither part can overflow
// while fewer than 2^20 nodes are searched: fewer than 2^24 nodes are
// reached and the hop sum stays below n(n-1)/2 < 2^40.
// kWide, per source: the same totals in two words, for any number of nodes.
// kLevels: over every source of every batch this thread runs, pairs[h]
// gains the nodes reached at h hops, one popcount per word.
class Counter {
 public:
  enum Mode { kPacked, kWide, kLevels };
  static constexpr int kMostPackedNodes = 1 << 20;

  Counter(Mode mode, int batch) : mode_(mode) {
    if (mode == kLevels)
      pairs_.assign(1, 0);
    else
      tally_.assign(static_cast<std::size_t>(batch) * (mode == kWide ? 2 : 1), 0);
  }

  void start(int count) {
    if (mode_ != kLevels) std::fill(tally_.begin(), tally_.begin() + count * (mode_ == kWide ? 2 : 1), 0);
  }
  void level(int hops) {
    hops_ = static_cast<std::uint64_t>(hops);
    step_ = hops_ << kCountBits | 1u;
    if (mode_ == kLevels && pairs_.size() <= hops_) pairs_.resize(hops_ + 1, 0);
  }
  // step_, hops_ and the tally's start are read once: the tally's words
  // could alias them as far as the compiler knows.
  void add(int w, std::uint64_t fresh) {
    if (mode_ == kLevels) {
      pairs_[hops_] += static_cast<std::uint64_t>(__builtin_popcountll(fresh));
    } else if (mode_ == kPacked) {
      const std::uint64_t by = step_;
      std::uint64_t* at = tally_.data() + w * 64;
      for (; fresh != 0; fresh &= fresh - 1) at[__builtin_ctzll(fresh)] += by;
    } else {
      const std::uint64_t by = hops_;
      std::uint64_t* at = tally_.data() + 2 * (w * 64);
      for (; fresh != 0; fresh &= fresh - 1) {
        const int i = __builtin_ctzll(fresh);
        at[2 * i] += 1;
        at[2 * i + 1] += by;
      }
    }
  }
  void finish(int count, HopTotals* totals) const {
    if (mode_ == kLevels) return;
    for (int i = 0; i < count; ++i) {
      if (mode_ == kPacked) {
        totals[i].reached = static_cast<int>(tally_[i] & ((std::uint64_t{1} << kCountBits) - 1));
        totals[i].hop_sum = static_cast<long long>(tally_[i] >> kCountBits);
      } else {
        totals[i].reached = static_cast<int>(tally_[2 * i]);
        totals[i].hop_sum = static_cast<long long>(tally_[2 * i + 1]);
      }
    }
  }
  void add_to(std::vector<std::uint64_t>* total) const {
    if (mode_ != kLevels) return;
    if (total->size() < pairs_.size()) total->resize(pairs_.size(), 0);
    for (std::size_t h = 0; h < pairs_.size(); ++h) (*total)[h] += pairs_[h];
  }

 private:
  Mode mode_;
  std::vector<std::uint64_t> tally_;
  std::vector<std::uint64_t> pairs_;
  std::uint64_t hops_ = 0;
  std::uint64_t step_ = 0;
};

// One batch of up to kBatch sources, as in "The More the Merrier" (Then et
// al., PVLDB 2015): seen[v] holds the sources that have reached v, visit[v]
// those that reached it at the last level. A source reaches v at level L
// exactly when it reached a predecessor of v at level L-1 and v not before,
// which is the breadth-first hop count of that one search. So each source's
// count and hop sum, and each level's count of pairs, are those of its own
// search, whatever else shares the batch.
template <int Lanes, class Runs>
void run_batch(const Runs& runs, const std::vector<int>& members_list, const int* sources, int count,
               HopTotals* totals, BatchState<Lanes>& state, Counter& counter) {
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
  counter.start(count);
  for (int hops = 1; !state.frontier.empty(); ++hops) {
    counter.level(hops);
    // A level whose frontier holds a good share of the members touches
    // nearly all of them: it then sweeps every member rather than listing
    // the touched ones. Either way the same nodes are looked at that can
    // have a nonzero next.
    const bool dense = state.frontier.size() * 4 > members_list.size();
    for (int v : state.frontier) {
      std::uint64_t from[kLanes];
      for (int w = 0; w < kLanes; ++w) from[w] = visit[static_cast<std::size_t>(v) * kLanes + w];
      const auto* arc = runs.first(v);
      const auto* arc_end = runs.last(v);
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
        if (before == 0) state.touched_list.push_back(static_cast<int>(*arc));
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
        const std::uint64_t fresh = next[base + w] & ~seen[base + w];
        next[base + w] = 0;
        seen[base + w] |= fresh;
        visit[base + w] = fresh;
        if (fresh != 0) {
          advanced = true;
          counter.add(w, fresh);
        }
      }
      if (advanced) state.frontier.push_back(v);
    }
    state.touched_list.clear();
  }
  counter.finish(count, totals);
}

// A thread's scratch: its batch state and its counter.
template <int Lanes>
struct ThreadScratch {
  ThreadScratch(int n, Counter::Mode mode) : state(n), counter(mode, BatchState<Lanes>::kBatch) {}
  BatchState<Lanes> state;
  Counter counter;
};

// Every batch of sources on up to `threads` threads (fewer when not all can
// get their scratch); the threads' pair counts, if any, are added into
// pairs once all are done.
template <int Lanes, class Runs>
void run_batches(const Runs& runs, const std::vector<int>& members_list, const std::vector<int>& sources,
                 int threads, Counter::Mode mode, HopTotals* totals, std::vector<std::uint64_t>* pairs) {
  using Scratch = ThreadScratch<Lanes>;
  constexpr int kBatch = BatchState<Lanes>::kBatch;
  const int total = static_cast<int>(sources.size());
  const int batches = (total + kBatch - 1) / kBatch;
  const int n = runs.n;
  ScratchPool<Scratch> pool(std::min(threads, batches), [n, mode] { return Scratch(n, mode); });
  parallel_for(
      pool.size(), batches, [&pool] { return pool.take(); },
      [&](int batch, Scratch* scratch) {
        const int first = batch * kBatch;
        const int count = std::min(kBatch, total - first);
        // The level counts keep no totals per source (totals is null).
        HopTotals* batch_totals = totals == nullptr ? nullptr : totals + first;
        run_batch(runs, members_list, sources.data() + first, count, batch_totals, scratch->state,
                  scratch->counter);
      });
  if (pairs != nullptr)
    for (int t = 0; t < pool.size(); ++t) pool.at(t).counter.add_to(pairs);
}

// The number of threads a call of these sources should use: a batch passes
// over the members' arcs and nodes about once per level, kMostLanes words
// each. Measured: 10 to 20 ns per arc and member on graphs of mean degree
// 100 (a few levels), 200 ns on mean degree 4 (many); the estimate takes the
// dense case, which is the cheaper.
int threads_for(std::size_t arcs, std::size_t members, int sources, int threads, ThreadUse use) {
  const int widest = BatchState<kMostLanes>::kBatch;
  const int batches = (sources + widest - 1) / widest;
  const double steps_per_batch = 15.0 * (static_cast<double>(arcs) + static_cast<double>(members));
  return threads_worth_starting(threads, batches, steps_per_batch, use);
}

// Runs the batches at the widest lanes that still give every thread a
// batch. Each source's totals, and each level's pairs, come from its own
// search whatever batch it is in, so the width of the batches changes no
// count.
template <class Runs>
void run_all(const Runs& runs, const std::vector<int>& members_list, const std::vector<int>& sources,
             int threads, ThreadUse use, Counter::Mode mode, HopTotals* totals,
             std::vector<std::uint64_t>* pairs) {
  const int total = static_cast<int>(sources.size());
  const int used = threads_for(runs.arcs, members_list.size(), total, threads, use);
  if ((total + 255) / 256 >= used)
    run_batches<4>(runs, members_list, sources, used, mode, totals, pairs);
  else if ((total + 127) / 128 >= used)
    run_batches<2>(runs, members_list, sources, used, mode, totals, pairs);
  else
    run_batches<1>(runs, members_list, sources, used, mode, totals, pairs);
}

// The sources in the order the batches take them: a breadth-first search
// through the sources from each one not yet placed, so that the 256 of a
// batch lie close together in the graph and their searches run over mostly
// the same nodes at each level, which a pass then advances together. On a
// spatial graph numbered at random, batches of ascending numbers spread over
// the whole graph instead. Only the batching changes: each source's totals
// are those of its own search, and the pairs per hop count are integers
// summed whatever the batch, so the order changes no count. n bytes and
// 2n ints.
// A graph whose arcs join nodes whose numbers lie close on average (a ring
// lattice, a graph numbered in the order of a search) keeps its ascending
// order, which is already as local as the search order would make it.
template <class Runs>
std::vector<int> batch_order(const Runs& runs, const std::vector<int>& sources) {
  double spread = 0.0;
  for (int u = 0; u < runs.n; ++u)
    for (const auto* arc = runs.first(u); arc != runs.last(u); ++arc)
      spread += std::abs(static_cast<double>(*arc) - u);
  if (spread < static_cast<double>(runs.arcs) * runs.n / 16.0) return sources;
  enum : std::uint8_t { kOther, kWaiting, kPlaced };
  std::vector<std::uint8_t> state(static_cast<std::size_t>(runs.n), kOther);
  for (int s : sources) state[s] = kWaiting;
  std::vector<int> order;
  order.reserve(sources.size());
  for (int s : sources) {
    if (state[s] != kWaiting) continue;
    std::size_t head = order.size();
    state[s] = kPlaced;
    order.push_back(s);
    for (; head < order.size(); ++head) {
      for (const auto* arc = runs.first(order[head]); arc != runs.last(order[head]); ++arc) {
        if (state[*arc] != kWaiting) continue;
        state[*arc] = kPlaced;
        order.push_back(static_cast<int>(*arc));
      }
    }
  }
  return order;
}

template <class Runs>
std::vector<HopTotals> hop_totals(const Runs& runs, const std::vector<int>& members_list,
                                  const std::vector<int>& sources, int threads, ThreadUse use) {
  std::vector<HopTotals> totals(sources.size());
  if (sources.empty()) return totals;
  const std::vector<int> order = batch_order(runs, sources);
  std::vector<HopTotals> in_order(sources.size());
  // The k-th source's totals are those of its place in the batch order.
  std::vector<int> place(static_cast<std::size_t>(runs.n));
  for (std::size_t k = 0; k < order.size(); ++k) place[order[k]] = static_cast<int>(k);
  const Counter::Mode mode = members_list.size() < static_cast<std::size_t>(Counter::kMostPackedNodes)
                                 ? Counter::kPacked
                                 : Counter::kWide;
  run_all(runs, members_list, order, threads, use, mode, in_order.data(), nullptr);
  for (std::size_t k = 0; k < sources.size(); ++k) totals[k] = in_order[place[sources[k]]];
  return totals;
}

template <class Runs>
std::vector<std::uint64_t> pair_counts(const Runs& runs, int threads, ThreadUse use) {
  std::vector<int> every_node(static_cast<std::size_t>(runs.n));
  std::iota(every_node.begin(), every_node.end(), 0);
  const std::vector<int> order = batch_order(runs, every_node);
  std::vector<std::uint64_t> pairs(1, 0);
  run_all(runs, every_node, order, threads, use, Counter::kLevels, nullptr, &pairs);
  while (pairs.size() > 1 && pairs.back() == 0) pairs.pop_back();
  return pairs;
}

// The pair counts of the sources first..last-1, searched over every node:
// pair_counts with fewer sources, so each counted pair is one that the
// whole-graph call counts too, from the same source at the same hop count.
template <class Runs>
std::vector<std::uint64_t> range_pair_counts(const Runs& runs, int first, int last, int threads,
                                             ThreadUse use) {
  std::vector<std::uint64_t> pairs(1, 0);
  if (first >= last) return pairs;
  std::vector<int> every_node(static_cast<std::size_t>(runs.n));
  std::iota(every_node.begin(), every_node.end(), 0);
  std::vector<int> sources(static_cast<std::size_t>(last - first));
  std::iota(sources.begin(), sources.end(), first);
  run_all(runs, every_node, batch_order(runs, sources), threads, use, Counter::kLevels, nullptr, &pairs);
  while (pairs.size() > 1 && pairs.back() == 0) pairs.pop_back();
  return pairs;
}

std::vector<int> listed_members(const std::uint64_t* members, int n) {
  std::vector<int> list;
  for (int u = 0; u < n; ++u)
    if (bit_is_set(members, u)) list.push_back(u);
  return list;
}

}  // namespace

// The row bits' arcs are laid out as a sparse graph, so that one search
// serves both forms: the same arcs in the same order either way.
std::vector<HopTotals> multi_source_hop_totals(const RowBits& rows, const std::uint64_t* members,
                                               const std::vector<int>& sources, int threads, ThreadUse use) {
  if (sources.empty()) return {};
  return hop_totals(arc_runs(sparse_graph_of_rows(rows, members)), listed_members(members, rows.size()),
                    sources, threads, use);
}

std::vector<HopTotals> multi_source_hop_totals(const SparseGraph& graph, const std::vector<int>& members,
                                               const std::vector<int>& sources, int threads, ThreadUse use) {
  return hop_totals(arc_runs(graph), members, sources, threads, use);
}

std::vector<std::uint64_t> pairs_by_hop_count(const RowBits& rows, int threads, ThreadUse use) {
  const std::vector<std::uint64_t> every_node(static_cast<std::size_t>(rows.words()), ~std::uint64_t{0});
  return pair_counts(arc_runs(sparse_graph_of_rows(rows, every_node.data())), threads, use);
}

std::vector<std::uint64_t> pairs_by_hop_count(const SparseGraph& graph, int threads, ThreadUse use) {
  return pair_counts(arc_runs(graph), threads, use);
}

std::vector<std::uint64_t> pairs_by_hop_count(const RowBits& rows, int first, int last, int threads,
                                              ThreadUse use) {
  const std::vector<std::uint64_t> every_node(static_cast<std::size_t>(rows.words()), ~std::uint64_t{0});
  return range_pair_counts(arc_runs(sparse_graph_of_rows(rows, every_node.data())), first, last, threads,
                           use);
}

std::vector<std::uint64_t> pairs_by_hop_count(const SparseGraph& graph, int first, int last, int threads,
                                              ThreadUse use) {
  return range_pair_counts(arc_runs(graph), first, last, threads, use);
}

std::vector<HopTotals> multi_source_hop_totals(const SparseGraph& graph, const std::vector<int>& members,
                                               int first, int last, int threads, ThreadUse use) {
  const auto begin = std::lower_bound(members.begin(), members.end(), first);
  const auto end = std::lower_bound(begin, members.end(), last);
  return multi_source_hop_totals(graph, members, std::vector<int>(begin, end), threads, use);
}

double efficiency_of_pair_counts(const std::vector<std::uint64_t>& pairs, int n) {
  double total = 0.0;
  for (std::size_t h = 1; h < pairs.size(); ++h)
    total = total + static_cast<double>(pairs[h]) / static_cast<double>(h);
  const long long ordered = static_cast<long long>(n) * (static_cast<long long>(n) - 1);
  return total / static_cast<double>(ordered);
}

}  // namespace tessaline
