#include <algorithm>
#include <cmath>
#include <cstddef>
#include <queue>
#include <vector>

#include "core/parallel.h"
#include "core/scratch_pool.h"
#include "thresholding/thresholding.h"

namespace tessaline {
namespace {

// The best `count` pairs offered so far: a heap whose top is the weakest
// kept, so an offer below it is refused by one comparison of keys.
class StrongestPairs {
 public:
  explicit StrongestPairs(std::size_t count) : count_(count) {}
  void offer(const RankedPair& pair) {
    if (count_ == 0) return;
    if (heap_.size() < count_) {
      heap_.push(pair);
    } else if (pair.key >= heap_.top().key && ranks_before(pair, heap_.top())) {
      heap_.pop();
      heap_.push(pair);
    }
  }
  void move_into(std::vector<RankedPair>& out) {
    while (!heap_.empty()) {
      out.push_back(heap_.top());
      heap_.pop();
    }
  }

 private:
  struct Later {
    bool operator()(const RankedPair& a, const RankedPair& b) const { return ranks_before(a, b); }
  };
  std::size_t count_;
  std::priority_queue<RankedPair, std::vector<RankedPair>, Later> heap_;
};

// Every pair offered whose key is value or more.
class PairsAtLeast {
 public:
  explicit PairsAtLeast(double value) : value_(value) {}
  void offer(const RankedPair& pair) {
    if (pair.key >= value_) pairs_.push_back(pair);
  }
  void move_into(std::vector<RankedPair>& out) { out.insert(out.end(), pairs_.begin(), pairs_.end()); }

 private:
  double value_;
  std::vector<RankedPair> pairs_;
};

template <class Sink>
struct Scratch {
  Sink sink;
  std::vector<double> tile;
};

// Offers every pair i < j to one sink per thread. Which thread sees which
// pair varies, but the pairs a sink keeps are a set fixed by the strict
// order (the best `count`, or those at least as strong as the value), so
// the union of the sinks, sorted, is the same at any thread count.
template <class Sink, class MakeSink>
std::vector<RankedPair> collect(const StandardSeries& series, bool signed_keys, int threads, ThreadUse use,
                                std::size_t keep, MakeSink&& make_sink) {
  const int n = series.n;
  // One item is a block of kSeriesRows rows against every later column, by
  // tiles; the uneven blocks (row i has n - 1 - i pairs) even out among the
  // threads, which take the items one at a time.
  const int items = n / kSeriesRows + (n % kSeriesRows != 0 ? 1 : 0);
  const double steps = static_cast<double>(kSeriesRows) * n * series.length / 2.0;
  const bool wide = series_kernel_is_wide();
  ScratchPool<Scratch<Sink>> pool(threads_worth_starting(threads, items, steps, use), [&] {
    return Scratch<Sink>{make_sink(),
                         std::vector<double>(static_cast<std::size_t>(kSeriesRows) * kSeriesTile)};
  });
  parallel_for(
      pool.size(), items, [&] { return pool.take(); },
      [&](int item, Scratch<Sink>* scratch) {
        const int i0 = item * kSeriesRows;
        const int i1 = i0 + std::min(n - i0, kSeriesRows);
        for (int j0 = i0 + 1, j1 = 0; j0 < n; j0 = j1) {
          j1 = j0 + std::min(n - j0, kSeriesTile);
          series_correlation_block(series, i0, i1, j0, j1, wide, scratch->tile.data());
          for (int i = i0; i < i1; ++i) {
            const double* r = scratch->tile.data() + static_cast<std::size_t>(i - i0) * kSeriesTile;
            for (int j = std::max(j0, i + 1); j < j1; ++j) {
              const double x = r[j - j0];
              const RankedPair pair{signed_keys ? x : std::fabs(x), i, j};
              if (has_strength(pair)) scratch->sink.offer(pair);
            }
          }
        }
      });
  std::vector<RankedPair> pairs;
  for (int t = 0; t < pool.size(); ++t) pool.at(t).sink.move_into(pairs);
  std::sort(pairs.begin(), pairs.end(), ranks_before);
  if (pairs.size() > keep) pairs.resize(keep);
  return pairs;
}

}  // namespace

std::vector<RankedPair> strongest_series_pairs(const StandardSeries& series, bool signed_keys,
                                               std::size_t count, int threads, ThreadUse use) {
  return collect<StrongestPairs>(series, signed_keys, threads, use, count,
                                 [&] { return StrongestPairs(count); });
}

std::vector<RankedPair> series_pairs_at_least(const StandardSeries& series, bool signed_keys, double value,
                                              int threads, ThreadUse use) {
  return collect<PairsAtLeast>(series, signed_keys, threads, use, static_cast<std::size_t>(-1),
                               [&] { return PairsAtLeast(value); });
}

SeriesCandidates merge_series_candidates(std::vector<RankedPair> candidates,
                                         const std::vector<RankedPair>& tree) {
  SeriesCandidates out;
  if (tree.empty()) {
    out.ranked = std::move(candidates);
    return out;
  }
  // A pair is the same pair whichever list holds it: its key was computed
  // once by the same dot product.
  const auto same = [](const RankedPair& a, const RankedPair& b) {
    return a.first == b.first && a.second == b.second;
  };
  out.ranked.reserve(candidates.size() + tree.size());
  out.tree.reserve(candidates.size() + tree.size());
  std::size_t c = 0;
  std::size_t t = 0;
  while (c < candidates.size() || t < tree.size()) {
    if (t == tree.size() || (c < candidates.size() && ranks_before(candidates[c], tree[t]))) {
      out.ranked.push_back(candidates[c++]);
      out.tree.push_back(0);
    } else {
      if (c < candidates.size() && same(candidates[c], tree[t])) ++c;
      out.ranked.push_back(tree[t++]);
      out.tree.push_back(1);
    }
  }
  return out;
}

}  // namespace tessaline
