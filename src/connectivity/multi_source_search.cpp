#include "connectivity/multi_source_search.h"

#include <algorithm>
#include <cmath>
#include <numeric>

#include "core/aligned_words.h"
#include "core/arc_runs.h"
#include "core/parallel.h"
#include "core/scratch_pool.h"

namespace tessaline {
namespace {

// Sources per batch: every node carries one bit per source of the batch, in
// Lanes words, so one pass over the arcs advances all of them a level. Eight
// words, one cache line per node, make the most of a pass once the state
// outgrows the caches; a threaded call with fewer such batches than
// threads takes four words, then two or one, so that no thread is left
// without a batch, though narrower batches cost more in all. The threads
// are reckoned on four-word batches. (bench/README_tuning.md has the
// timings behind the widths.)
constexpr int kMostLanes = 8;
constexpr int kThreadLanes = 4;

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

  AlignedWords seen, visit, next;
  std::vector<int> frontier;      // nodes whose visit is not all zero
  std::vector<int> touched_list;  // nodes whose next was ORed into this level
};

// What a batch counts of the nodes each level reaches afresh; fresh holds,
// in word w, the sources of the batch that reach one node at this level. One
// type for the two ways of counting, chosen per call (a branch that every
// node of the call takes the same way), so that the search is compiled once
// per width and form of the lists.
//
// kPerSource: each source's nodes reached and hop sum. Within a level the
// fresh words are summed bit by bit into a column counter per word: plane p
// holds bit p of each source's count so far, and adding a word is a ripple
// of carries through the planes (about two planes per word on average,
// against one addition per set bit for a count per source). When the level
// ends, each source whose count has bit p set gains 2^p nodes and 2^p times
// the level in hop sum: the same integers as adding them one node at a time.
// A level's count per source is below 2^31 (the nodes), so 32 planes hold it.
// kLevels: over every source of every batch this thread runs, pairs[h]
// gains the nodes reached at h hops, one popcount per word.
class Counter {
 public:
  enum Mode { kPerSource, kLevels };
  static constexpr int kPlanes = 32;

  Counter(Mode mode, int batch) : mode_(mode) {
    if (mode == kLevels) {
      pairs_.assign(1, 0);
    } else {
      tally_.assign(static_cast<std::size_t>(batch) * 2, 0);
      planes_.assign(static_cast<std::size_t>(batch / 64) * kPlanes, 0);
    }
  }

  void start(int count) {
    count_ = count;
    if (mode_ != kLevels) std::fill(tally_.begin(), tally_.begin() + 2 * count, 0);
  }
  void level(int hops) {
    flush();
    hops_ = static_cast<std::uint64_t>(hops);
    if (mode_ == kLevels && pairs_.size() <= hops_) pairs_.resize(hops_ + 1, 0);
  }
  void add(int w, std::uint64_t fresh) {
    if (mode_ == kLevels) {
      pairs_[hops_] += static_cast<std::uint64_t>(__builtin_popcountll(fresh));
      return;
    }
    std::uint64_t* plane = planes_.data() + w * kPlanes;
    for (std::uint64_t carry = fresh; carry != 0; ++plane) {
      const std::uint64_t out = *plane & carry;
      *plane ^= carry;
      carry = out;
    }
    pending_ = true;
  }
  void finish(HopTotals* totals) {
    flush();
    if (mode_ == kLevels) return;
    for (int i = 0; i < count_; ++i) {
      totals[i].reached = static_cast<int>(tally_[2 * i]);
      totals[i].hop_sum = static_cast<long long>(tally_[2 * i + 1]);
    }
  }
  void add_to(std::vector<std::uint64_t>* total) const {
    if (mode_ != kLevels) return;
    if (total->size() < pairs_.size()) total->resize(pairs_.size(), 0);
    for (std::size_t h = 0; h < pairs_.size(); ++h) (*total)[h] += pairs_[h];
  }

 private:
  // The level's column counts into the totals, leaving the planes zero.
  void flush() {
    if (!pending_) return;
    pending_ = false;
    const int words = (count_ + 63) / 64;
    for (int w = 0; w < words; ++w) {
      std::uint64_t* plane = planes_.data() + w * kPlanes;
      std::uint64_t* at = tally_.data() + 2 * (w * 64);
      for (int p = 0; p < kPlanes; ++p) {
        for (std::uint64_t bits = plane[p]; bits != 0; bits &= bits - 1) {
          const int i = __builtin_ctzll(bits);
          at[2 * i] += std::uint64_t{1} << p;
          at[2 * i + 1] += hops_ << p;
        }
        plane[p] = 0;
      }
    }
  }

  Mode mode_;
  std::vector<std::uint64_t> tally_;   // per source: nodes reached, hop sum
  std::vector<std::uint64_t> planes_;  // per word of sources: kPlanes column bits
  std::vector<std::uint64_t> pairs_;
  std::uint64_t hops_ = 0;
  int count_ = 0;
  bool pending_ = false;
};

// One batch of up to kBatch sources, as in "The More the Merrier" (Then et
// al., PVLDB 2015): seen[v] holds the sources that have reached v, visit[v]
// those that reached it at the last level. A source reaches v at level L
// exactly when it reached a predecessor of v at level L-1 and v not before,
// which is the breadth-first hop count of that one search. So each source's
// count and hop sum, and each level's count of pairs, are those of its own
// search, whatever else shares the batch.
//
// A level runs one of two ways, which find the same fresh bits:
// - pushing: each frontier node ORs its visit into next of its successors,
//   and the touched nodes then take next & ~seen;
// - pulling (symmetric graphs only, where a node's successors are its
//   predecessors): each member v whose seen lacks some source ORs the visit
//   of its neighbours, stopping at the first neighbour after which nothing
//   it lacks is missing. fresh = OR & ~seen either way: the OR of a prefix
//   that already covers ~seen, masked by ~seen, is ~seen, as is the whole
//   OR's. A member that every source of the batch has reached is skipped
//   outright, so the late levels read only the few that still lack some.
// Pushing costs the arcs of the frontier, in scattered read-modify-writes;
// pulling the arcs of the members not yet complete, in scattered reads. The
// level pulls once the frontier's arcs are at least 1/kPullShare of those,
// the reads asked for kAhead members ahead (bench/README_tuning.md).
constexpr std::uint64_t kPullShare = 8;
constexpr int kAhead = 16;

// What every batch of a call searches: the arcs, the members (ascending),
// the members' arcs, and whether every arc u -> v has its v -> u.
template <class Runs>
struct Scope {
  Scope(const Runs& runs_in, const std::vector<int>& members_in, bool symmetric_in)
      : runs(runs_in), members(members_in), symmetric(symmetric_in) {
    for (int v : members) member_arcs += static_cast<std::uint64_t>(runs.degree(v));
  }
  const Runs& runs;
  const std::vector<int>& members;
  bool symmetric;
  std::uint64_t member_arcs = 0;
};

template <int Lanes, class Runs>
void run_batch(const Scope<Runs>& scope, const int* sources, int count, HopTotals* totals,
               BatchState<Lanes>& state, Counter& counter) {
  constexpr int kLanes = Lanes;
  const Runs& runs = scope.runs;
  const std::vector<int>& members_list = scope.members;
  std::uint64_t* seen = state.seen.data();
  std::uint64_t* visit = state.visit.data();
  std::uint64_t* next = state.next.data();
  // full[w]: the sources of this batch in word w, so seen[v] == full means
  // every source has reached v.
  std::uint64_t full[kLanes];
  for (int w = 0; w < kLanes; ++w) {
    const int in_word = std::min(64, std::max(0, count - 64 * w));
    full[w] = in_word == 64 ? ~std::uint64_t{0} : (std::uint64_t{1} << in_word) - 1;
  }
  for (int v : members_list) {
    for (int w = 0; w < kLanes; ++w) seen[static_cast<std::size_t>(v) * kLanes + w] = 0;
  }
  state.frontier.clear();
  std::uint64_t frontier_arcs = 0;
  for (int i = 0; i < count; ++i) {
    const std::size_t at = static_cast<std::size_t>(sources[i]) * kLanes + (i >> 6);
    const std::uint64_t bit = std::uint64_t{1} << (i & 63);
    seen[at] |= bit;
    visit[at] |= bit;
    state.frontier.push_back(sources[i]);
    frontier_arcs += static_cast<std::uint64_t>(runs.degree(sources[i]));
  }
  // The arcs of the members that some source of the batch has not reached
  // yet, which a pulled level reads at most: at the start every member's
  // (a batch of one source has reached its own node already, a few arcs
  // that the estimate can ignore).
  std::uint64_t open_arcs = scope.member_arcs;
  // The dense levels run over the members in ascending order, so their arcs
  // lie mostly one after another in the lists, and the state of the arc
  // kAhead places on is asked for ahead of its use: the scattered reads
  // then overlap instead of waiting one at a time. (A hint only.)
  const auto* const arcs_end = runs.target + runs.arcs;
  auto complete = [&](std::size_t base) {
    std::uint64_t lacking = 0;
    for (int w = 0; w < kLanes; ++w) lacking |= full[w] & ~seen[base + w];
    return lacking == 0;
  };
  // visit and next are all zero outside the frontier and the touched nodes,
  // so a pushed level costs the arcs of its frontier, not a sweep over every
  // node.
  counter.start(count);
  // A batch at 10^6 nodes takes seconds; an interrupt is seen between its
  // levels, on whichever thread runs it (see InterruptPoll).
  InterruptPoll poll;
  for (int hops = 1; !state.frontier.empty(); ++hops) {
    poll.check();
    counter.level(hops);
    if (scope.symmetric && frontier_arcs * kPullShare >= open_arcs) {
      frontier_arcs = 0;
      for (int v : members_list) {
        const std::size_t base = static_cast<std::size_t>(v) * kLanes;
        std::uint64_t lacking[kLanes];
        std::uint64_t any = 0;
        for (int w = 0; w < kLanes; ++w) {
          lacking[w] = full[w] & ~seen[base + w];
          any |= lacking[w];
        }
        if (any == 0) continue;
        std::uint64_t found[kLanes] = {};
        for (const auto* arc = runs.first(v); arc != runs.last(v); ++arc) {
          if (arc + kAhead < arcs_end)
            __builtin_prefetch(&visit[static_cast<std::size_t>(arc[kAhead]) * kLanes]);
          const std::uint64_t* from = &visit[static_cast<std::size_t>(*arc) * kLanes];
          std::uint64_t missing = 0;
          for (int w = 0; w < kLanes; ++w) {
            found[w] |= from[w];
            missing |= lacking[w] & ~found[w];
          }
          if (missing == 0) break;
        }
        bool advanced = false;
        for (int w = 0; w < kLanes; ++w) {
          const std::uint64_t fresh = found[w] & lacking[w];
          if (fresh == 0) continue;
          advanced = true;
          seen[base + w] |= fresh;
          next[base + w] = fresh;
          counter.add(w, fresh);
        }
        if (!advanced) continue;
        state.touched_list.push_back(v);
        frontier_arcs += static_cast<std::uint64_t>(runs.degree(v));
        if (complete(base)) open_arcs -= static_cast<std::uint64_t>(runs.degree(v));
      }
      // next now holds this level's fresh bits and nothing else: it becomes
      // visit, and the old visit, cleared at the old frontier, next.
      for (int v : state.frontier) {
        for (int w = 0; w < kLanes; ++w) visit[static_cast<std::size_t>(v) * kLanes + w] = 0;
      }
      state.visit.swap(state.next);
      std::swap(visit, next);
      state.frontier.swap(state.touched_list);
      state.touched_list.clear();
      continue;
    }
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
          if (arc + kAhead < arcs_end)
            __builtin_prefetch(&next[static_cast<std::size_t>(arc[kAhead]) * kLanes], 1);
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
    frontier_arcs = 0;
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
      if (!advanced) continue;
      state.frontier.push_back(v);
      frontier_arcs += static_cast<std::uint64_t>(runs.degree(v));
      if (complete(base)) open_arcs -= static_cast<std::uint64_t>(runs.degree(v));
    }
    state.touched_list.clear();
  }
  counter.finish(totals);
}

// A thread's scratch: its batch state and its counter.
template <int Lanes>
struct ThreadScratch {
  ThreadScratch(int n, Counter::Mode mode) : state(n), counter(mode, BatchState<Lanes>::kBatch) {}
  // What one takes for n nodes: three state words per lane and two lists.
  static std::size_t bytes(int n) {
    return static_cast<std::size_t>(n) * (3 * sizeof(std::uint64_t) * Lanes + 2 * sizeof(int));
  }
  BatchState<Lanes> state;
  Counter counter;
};

// Every batch of sources on up to `threads` threads (fewer when not all can
// get their scratch); the threads' pair counts, if any, are added into
// pairs once all are done.
template <int Lanes, class Runs>
void run_batches(const Scope<Runs>& scope, const std::vector<int>& sources, int threads, Counter::Mode mode,
                 HopTotals* totals, std::vector<std::uint64_t>* pairs) {
  using Scratch = ThreadScratch<Lanes>;
  constexpr int kBatch = BatchState<Lanes>::kBatch;
  const int total = static_cast<int>(sources.size());
  const int batches = (total + kBatch - 1) / kBatch;
  const int n = scope.runs.n;
  ScratchPool<Scratch> pool(
      std::min(threads, batches), [n, mode] { return Scratch(n, mode); }, Scratch::bytes(n));
  parallel_for(
      pool.size(), batches, [&pool] { return pool.take(); },
      [&](int batch, Scratch* scratch) {
        const int first = batch * kBatch;
        const int count = std::min(kBatch, total - first);
        // The level counts keep no totals per source (totals is null).
        HopTotals* batch_totals = totals == nullptr ? nullptr : totals + first;
        run_batch(scope, sources.data() + first, count, batch_totals, scratch->state, scratch->counter);
      });
  if (pairs != nullptr)
    for (int t = 0; t < pool.size(); ++t) pool.at(t).counter.add_to(pairs);
}

// The number of threads a call of these sources should use: a batch passes
// over the members' arcs and nodes about once per level, kThreadLanes words
// each, so its cost is steps per arc and member times the levels; the
// estimate takes a dense graph's few levels, the cheaper case, so that a
// sparse graph's many levels only ever make the threads pay more
// (bench/README_tuning.md).
int threads_for(std::size_t arcs, std::size_t members, int sources, int threads, ThreadUse use) {
  const int widest = BatchState<kThreadLanes>::kBatch;
  const int batches = (sources + widest - 1) / widest;
  const double steps_per_batch = 15.0 * (static_cast<double>(arcs) + static_cast<double>(members));
  return threads_worth_starting(threads, batches, steps_per_batch, use);
}

// Runs the batches at the widest lanes that still give every thread a
// batch. Each source's totals, and each level's pairs, come from its own
// search whatever batch it is in, so the width of the batches changes no
// count.
template <class Runs>
void run_all(const Scope<Runs>& scope, const std::vector<int>& sources, int threads, ThreadUse use,
             Counter::Mode mode, HopTotals* totals, std::vector<std::uint64_t>* pairs) {
  const int total = static_cast<int>(sources.size());
  const int used = threads_for(scope.runs.arcs, scope.members.size(), total, threads, use);
  if ((total + 511) / 512 >= used)
    run_batches<kMostLanes>(scope, sources, used, mode, totals, pairs);
  else if ((total + 255) / 256 >= used)
    run_batches<4>(scope, sources, used, mode, totals, pairs);
  else if ((total + 127) / 128 >= used)
    run_batches<2>(scope, sources, used, mode, totals, pairs);
  else
    run_batches<1>(scope, sources, used, mode, totals, pairs);
}

// Whether the arcs join nodes whose numbers lie close on average (a ring
// lattice, a graph numbered in the order of a search): such a graph keeps
// its ascending order and its names, already as local as the search order
// would make them.
template <class Runs>
bool numbered_locally(const Runs& runs) {
  double spread = 0.0;
  for (int u = 0; u < runs.n; ++u)
    for (const auto* arc = runs.first(u); arc != runs.last(u); ++arc)
      spread += std::abs(static_cast<double>(*arc) - u);
  return spread < static_cast<double>(runs.arcs) * runs.n / 16.0;
}

// The sources in the order the batches take them: a breadth-first search
// through the sources from each one not yet placed, so that the sources of
// a batch lie close together in the graph and their searches run over mostly
// the same nodes at each level, which a pass then advances together. On a
// spatial graph numbered at random, batches of ascending numbers spread over
// the whole graph instead. Only the batching changes: each source's totals
// are those of its own search, and the pairs per hop count are integers
// summed whatever the batch, so the order changes no count. n bytes and
// 2n ints.
template <class Runs>
std::vector<int> batch_order(const Runs& runs, const std::vector<int>& sources) {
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

// The graph with node order[k] renamed k, and every node not in order
// after those in ascending order: the same graph under other names, so a
// search from order[k] here reaches as many nodes at each hop count as one
// from order[k] there, and so do the batches' searches. Named in the batch
// order, the nodes that a batch reaches together lie together in its
// state, and a level's scattered accesses fall on fewer cache lines and
// pages (on a spatial graph numbered at random in space; a graph with no
// locality to find loses only the copy). 8n bytes of offsets, 4 per arc,
// 2n ints.
struct Renamed {
  template <class Runs>
  Renamed(const Runs& runs, const std::vector<int>& order) : name(static_cast<std::size_t>(runs.n), -1) {
    const int n = runs.n;
    int next = 0;
    for (int v : order) name[v] = next++;
    for (int v = 0; v < n; ++v)
      if (name[v] < 0) name[v] = next++;
    std::vector<int> old(static_cast<std::size_t>(n));
    for (int v = 0; v < n; ++v) old[name[v]] = v;
    graph.offset.assign(static_cast<std::size_t>(n) + 1, 0);
    graph.target.resize(runs.arcs);
    std::uint64_t at = 0;
    for (int u = 0; u < n; ++u) {
      for (const auto* arc = runs.first(old[u]); arc != runs.last(old[u]); ++arc)
        graph.target[at++] = static_cast<std::uint32_t>(name[*arc]);
      graph.offset[static_cast<std::size_t>(u) + 1] = at;
    }
  }
  std::vector<int> names_of(const std::vector<int>& nodes) const {
    std::vector<int> named(nodes.size());
    for (std::size_t k = 0; k < nodes.size(); ++k) named[k] = name[nodes[k]];
    std::sort(named.begin(), named.end());
    return named;
  }

  std::vector<int> name;
  SparseGraph graph;
};

// Runs every batch of the sources in `order` (and of those the members),
// on the graph renamed in that order unless it is numbered locally.
template <class Runs>
void run_in_order(const Runs& runs, bool local, bool symmetric, const std::vector<int>& members_list,
                  const std::vector<int>& order, int threads, ThreadUse use, Counter::Mode mode,
                  HopTotals* totals, std::vector<std::uint64_t>* pairs) {
  if (local) {
    run_all(Scope<Runs>(runs, members_list, symmetric), order, threads, use, mode, totals, pairs);
    return;
  }
  const Renamed renamed(runs, order);
  const auto renamed_runs = arc_runs(renamed.graph);
  std::vector<int> named_order(order.size());
  std::iota(named_order.begin(), named_order.end(), 0);
  run_all(Scope<decltype(renamed_runs)>(renamed_runs, renamed.names_of(members_list), symmetric), named_order,
          threads, use, mode, totals, pairs);
}

template <class Runs>
std::vector<HopTotals> hop_totals(const Runs& runs, bool symmetric, const std::vector<int>& members_list,
                                  const std::vector<int>& sources, int threads, ThreadUse use) {
  std::vector<HopTotals> totals(sources.size());
  if (sources.empty()) return totals;
  const bool local = numbered_locally(runs);
  const std::vector<int> order = local ? sources : batch_order(runs, sources);
  std::vector<HopTotals> in_order(sources.size());
  // The k-th source's totals are those of its place in the batch order.
  std::vector<int> place(static_cast<std::size_t>(runs.n));
  for (std::size_t k = 0; k < order.size(); ++k) place[order[k]] = static_cast<int>(k);
  run_in_order(runs, local, symmetric, members_list, order, threads, use, Counter::kPerSource,
               in_order.data(), nullptr);
  for (std::size_t k = 0; k < sources.size(); ++k) totals[k] = in_order[place[sources[k]]];
  return totals;
}

std::vector<int> every_source(int n) {
  std::vector<int> all(static_cast<std::size_t>(n));
  std::iota(all.begin(), all.end(), 0);
  return all;
}

// The pairs by hop count from each of `sources` (distinct), searched over
// every node; {0} for no source.
template <class Runs>
std::vector<std::uint64_t> pair_counts(const Runs& runs, bool symmetric, const std::vector<int>& sources,
                                       int threads, ThreadUse use) {
  std::vector<std::uint64_t> pairs(1, 0);
  if (sources.empty()) return pairs;
  const std::vector<int> every_node = every_source(runs.n);
  const bool local = numbered_locally(runs);
  const std::vector<int> order = local ? sources : batch_order(runs, sources);
  run_in_order(runs, local, symmetric, every_node, order, threads, use, Counter::kLevels, nullptr, &pairs);
  while (pairs.size() > 1 && pairs.back() == 0) pairs.pop_back();
  return pairs;
}

// The pair counts of the sources first..last-1, searched over every node:
// pair_counts with fewer sources, so each counted pair is one that the
// whole-graph call counts too, from the same source at the same hop count.
template <class Runs>
std::vector<std::uint64_t> range_pair_counts(const Runs& runs, bool symmetric, int first, int last,
                                             int threads, ThreadUse use) {
  if (first >= last) return std::vector<std::uint64_t>(1, 0);
  std::vector<int> sources(static_cast<std::size_t>(last - first));
  std::iota(sources.begin(), sources.end(), first);
  return pair_counts(runs, symmetric, sources, threads, use);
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
  const SparseGraph graph = sparse_graph_of_rows(rows, members);
  return hop_totals(arc_runs(graph), is_symmetric(graph), listed_members(members, rows.size()), sources,
                    threads, use);
}

std::vector<HopTotals> multi_source_hop_totals(const SparseGraph& graph, const std::vector<int>& members,
                                               const std::vector<int>& sources, int threads, ThreadUse use) {
  if (sources.empty()) return {};
  return hop_totals(arc_runs(graph), is_symmetric(graph), members, sources, threads, use);
}

std::vector<std::uint64_t> pairs_by_hop_count(const RowBits& rows, int threads, ThreadUse use) {
  const std::vector<std::uint64_t> every_node(static_cast<std::size_t>(rows.words()), ~std::uint64_t{0});
  const SparseGraph graph = sparse_graph_of_rows(rows, every_node.data());
  return pair_counts(arc_runs(graph), is_symmetric(graph), every_source(graph.size()), threads, use);
}

std::vector<std::uint64_t> pairs_by_hop_count(const SparseGraph& graph, int threads, ThreadUse use) {
  return pair_counts(arc_runs(graph), is_symmetric(graph), every_source(graph.size()), threads, use);
}

std::vector<std::uint64_t> pairs_by_hop_count(const RowBits& rows, int first, int last, int threads,
                                              ThreadUse use) {
  const std::vector<std::uint64_t> every_node(static_cast<std::size_t>(rows.words()), ~std::uint64_t{0});
  const SparseGraph graph = sparse_graph_of_rows(rows, every_node.data());
  return range_pair_counts(arc_runs(graph), is_symmetric(graph), first, last, threads, use);
}

std::vector<std::uint64_t> pairs_by_hop_count(const SparseGraph& graph, int first, int last, int threads,
                                              ThreadUse use) {
  return range_pair_counts(arc_runs(graph), is_symmetric(graph), first, last, threads, use);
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
