#include "connectivity/multi_source_bfs.h"

#include <algorithm>
#include <cstdint>

namespace tessaline {
namespace {

// Ascending out-neighbours of the member nodes, one run per node.
struct NeighbourLists {
  std::vector<int> begin;  // n + 1 offsets into target
  std::vector<int> target;
};

NeighbourLists member_lists(const RowBits& rows, const std::vector<std::uint64_t>& members) {
  const int n = rows.size();
  NeighbourLists lists;
  lists.begin.assign(static_cast<std::size_t>(n) + 1, 0);
  std::size_t arcs = 0;
  for (int u = 0; u < n; ++u) {
    if ((members[u >> 6] >> (u & 63)) & 1u)
      for (int w = 0; w < rows.words(); ++w)
        arcs += static_cast<std::size_t>(__builtin_popcountll(rows.row(u)[w]));
  }
  lists.target.reserve(arcs);
  for (int u = 0; u < n; ++u) {
    if ((members[u >> 6] >> (u & 63)) & 1u) {
      for (int w = 0; w < rows.words(); ++w)
        for (std::uint64_t bits = rows.row(u)[w]; bits != 0; bits &= bits - 1)
          lists.target.push_back(w * 64 + __builtin_ctzll(bits));
    }
    lists.begin[static_cast<std::size_t>(u) + 1] = static_cast<int>(lists.target.size());
  }
  return lists;
}

// Sources per batch: every node carries one bit per source of the batch, in
// kLanes words, so one pass over the arcs advances all of them a level.
constexpr int kLanes = 4;
constexpr int kBatch = 64 * kLanes;

// One batch of up to kBatch sources, as in "The More the Merrier" (Then et
// al., PVLDB 2015): seen[v] holds the sources that have reached v, visit[v]
// those that reached it at the last level. A source reaches v at level L
// exactly when it reached a predecessor of v at level L-1 and v not before,
// which is the breadth-first hop count of that one search.
void run_batch(const NeighbourLists& lists, const std::vector<int>& members_list, const int* sources,
               int count, HopTotals* totals, std::vector<std::uint64_t>& seen,
               std::vector<std::uint64_t>& visit, std::vector<std::uint64_t>& next) {
  for (int v : members_list) {
    for (int w = 0; w < kLanes; ++w) {
      const std::size_t at = static_cast<std::size_t>(v) * kLanes + w;
      seen[at] = visit[at] = next[at] = 0;
    }
  }
  for (int i = 0; i < count; ++i) {
    const std::size_t at = static_cast<std::size_t>(sources[i]) * kLanes + (i >> 6);
    const std::uint64_t bit = std::uint64_t{1} << (i & 63);
    seen[at] |= bit;
    visit[at] |= bit;
  }
  for (int hops = 1;; ++hops) {
    for (int v : members_list) {
      const std::uint64_t* from = &visit[static_cast<std::size_t>(v) * kLanes];
      std::uint64_t any = 0;
      for (int w = 0; w < kLanes; ++w) any |= from[w];
      if (any == 0) continue;
      const int* arc = lists.target.data() + lists.begin[v];
      const int* arc_end = lists.target.data() + lists.begin[static_cast<std::size_t>(v) + 1];
      for (; arc != arc_end; ++arc) {
        std::uint64_t* to = &next[static_cast<std::size_t>(*arc) * kLanes];
        for (int w = 0; w < kLanes; ++w) to[w] |= from[w];
      }
    }
    bool advanced = false;
    for (int v : members_list) {
      const std::size_t base = static_cast<std::size_t>(v) * kLanes;
      for (int w = 0; w < kLanes; ++w) {
        std::uint64_t fresh = next[base + w] & ~seen[base + w];
        next[base + w] = 0;
        seen[base + w] |= fresh;
        visit[base + w] = fresh;
        if (fresh != 0) advanced = true;
        for (; fresh != 0; fresh &= fresh - 1) {
          HopTotals& t = totals[w * 64 + __builtin_ctzll(fresh)];
          ++t.reached;
          t.hop_sum += hops;
        }
      }
    }
    if (!advanced) return;
  }
}

}  // namespace

std::vector<HopTotals> multi_source_totals(const RowBits& rows, const std::vector<std::uint64_t>& members,
                                           const std::vector<int>& sources) {
  std::vector<HopTotals> totals(sources.size());
  if (sources.empty()) return totals;
  const NeighbourLists lists = member_lists(rows, members);
  std::vector<int> members_list;
  for (int u = 0; u < rows.size(); ++u)
    if ((members[u >> 6] >> (u & 63)) & 1u) members_list.push_back(u);
  const std::size_t slots = static_cast<std::size_t>(rows.size()) * kLanes;
  std::vector<std::uint64_t> seen(slots), visit(slots), next(slots);
  const int total = static_cast<int>(sources.size());
  for (int first = 0; first < total; first += kBatch) {
    const int count = std::min(kBatch, total - first);
    run_batch(lists, members_list, sources.data() + first, count, totals.data() + first, seen, visit, next);
  }
  return totals;
}

}  // namespace tessaline
