// The whole-graph path length and efficiency counted by ranges of sources,
// and the rules that combine the ranges into the whole. Each range runs the
// searches that the whole-graph function runs for its own sources, and
// every count of a search is that search's alone, so a range's counts are
// the whole-graph call's counts for those sources. Combined, they give the
// whole-graph function's inputs exactly, and the measure is then formed by
// the same operations in the same order.
#include <algorithm>
#include <cstdint>
#include <optional>
#include <vector>

#include "connectivity/connectivity.h"
#include "connectivity/list_breadth_first_search.h"
#include "connectivity/multi_source_search.h"

namespace tessaline {
namespace {

// The graph of the row bits' arcs, every node kept.
SparseGraph sparse_graph_of(const RowBits& rows) {
  const std::vector<std::uint64_t> every_node(static_cast<std::size_t>(rows.words()), ~std::uint64_t{0});
  return sparse_graph_of_rows(rows, every_node.data());
}

// The faults that both kinds of parts can have: the ranges must run from 0
// to n, each starting where the one before ended.
template <class Counts>
const char* range_fault(const std::vector<Counts>& parts) {
  if (parts.empty()) return "there are no ranges";
  const int n = parts.front().n;
  if (n < 1) return "the graph has no nodes";
  int next = 0;
  for (const Counts& part : parts) {
    if (part.n != n) return "the ranges are of graphs of different sizes";
    if (part.first != next) return "the ranges are not consecutive from the first node";
    if (part.last < part.first || part.last > n) return "a range does not lie in the graph's nodes";
    next = part.last;
  }
  if (next != n) return "the ranges do not reach the last node";
  return nullptr;
}

// The part whose range holds the source.
const PathLengthCounts& home_of_source(const std::vector<PathLengthCounts>& parts) {
  const int source = parts.front().source;
  for (const PathLengthCounts& part : parts)
    if (part.first <= source && source < part.last) return part;
  return parts.front();
}

}  // namespace

// The source and divisor are those of the whole-graph call (the seed and
// size of the largest component); the reach of the source is the member
// set of every search, as in characteristic_path_length, and the range's
// members of it are searched in that call's batches.
PathLengthCounts path_length_counts(const SparseGraph& graph, int first, int last, int threads,
                                    ThreadUse use) {
  const int n = graph.size();
  PathLengthCounts out;
  out.n = n;
  out.first = first;
  out.last = last;
  const Components parts = label_components(graph);
  out.source = parts.largest_label - 1;
  out.divisor = parts.largest_size;
  std::vector<int> members;
  {
    ListSearch search(n);
    list_breadth_first_search(graph, out.source, search);
    members.reserve(static_cast<std::size_t>(search.count));
    for (int k = 0; k < n; ++k)
      if (search.reached[k] != 0) members.push_back(k);
  }
  out.totals = multi_source_hop_totals(graph, members, first, last, threads, use);
  if (first <= out.source && out.source < last) {
    // Ascending members of the range: the source's place is the count of
    // its members below it. Rotating it to the front keeps the rest ascending.
    const auto below = std::lower_bound(members.begin(), members.end(), first);
    const auto at = std::lower_bound(below, members.end(), out.source);
    const auto place = out.totals.begin() + (at - below);
    std::rotate(out.totals.begin(), place, place + 1);
  }
  return out;
}

PathLengthCounts path_length_counts(const RowBits& rows, int first, int last, int threads, ThreadUse use) {
  return path_length_counts(sparse_graph_of(rows), first, last, threads, use);
}

EfficiencyCounts efficiency_counts(const SparseGraph& graph, int first, int last, int threads,
                                   ThreadUse use) {
  return {graph.size(), first, last, pairs_by_hop_count(graph, first, last, threads, use)};
}

EfficiencyCounts efficiency_counts(const RowBits& rows, int first, int last, int threads, ThreadUse use) {
  return {rows.size(), first, last, pairs_by_hop_count(rows, first, last, threads, use)};
}

const char* source_range_fault(const std::vector<PathLengthCounts>& parts) {
  if (const char* fault = range_fault(parts)) return fault;
  const PathLengthCounts& head = parts.front();
  if (head.source < 0 || head.source >= head.n) return "the source is not a node of the graph";
  if (head.divisor < 1 || head.divisor > head.n) return "the divisor is not a count of the graph's nodes";
  long long listed = 0;
  for (const PathLengthCounts& part : parts) {
    if (part.source != head.source || part.divisor != head.divisor) {
      return "the ranges name different sources or divisors";
    }
    if (part.totals.size() > static_cast<std::size_t>(part.last - part.first)) {
      return "a range holds more totals than nodes";
    }
    listed += static_cast<long long>(part.totals.size());
  }
  if (listed != head.divisor) return "the ranges hold other than divisor totals in all";
  if (home_of_source(parts).totals.empty()) return "the source's range holds no totals";
  return nullptr;
}

const char* source_range_fault(const std::vector<EfficiencyCounts>& parts) {
  if (const char* fault = range_fault(parts)) return fault;
  const int n = parts.front().n;
  const std::uint64_t ordered = static_cast<std::uint64_t>(n) * static_cast<std::uint64_t>(n - 1);
  // Every count is at most the running total, which stays at most n(n-1)
  // < 2^62: no addition here or in the sums can overflow.
  std::uint64_t total = 0;
  for (const EfficiencyCounts& part : parts) {
    if (part.pairs.empty() || part.pairs.front() != 0) return "a range's pairs at 0 hops are not 0";
    for (const std::uint64_t count : part.pairs) {
      if (count > ordered - total) return "the ranges count more pairs than the graph has";
      total += count;
    }
  }
  return nullptr;
}

// characteristic_path_length's sum: the source's mean first, then the means
// of the other nodes it reaches in ascending order, which the ranges hold
// in range order, each one division of its integer sum by its count.
std::optional<double> path_length_of_ranges(const std::vector<PathLengthCounts>& parts) {
  const PathLengthCounts& home = home_of_source(parts);
  if (home.divisor < 2) return std::nullopt;
  double sum = mean_hop_distance(home.totals.front());
  for (const PathLengthCounts& part : parts) {
    for (std::size_t k = &part == &home ? 1 : 0; k < part.totals.size(); ++k) {
      if (part.totals[k].reached > 0) sum = sum + mean_hop_distance(part.totals[k]);
    }
  }
  return sum / static_cast<double>(home.divisor);
}

// Integer sums, exact in any order, then unit_length_efficiency's sum.
double efficiency_of_ranges(const std::vector<EfficiencyCounts>& parts) {
  std::vector<std::uint64_t> pairs(1, 0);
  for (const EfficiencyCounts& part : parts) {
    if (pairs.size() < part.pairs.size()) pairs.resize(part.pairs.size(), 0);
    for (std::size_t h = 0; h < part.pairs.size(); ++h) pairs[h] += part.pairs[h];
  }
  while (pairs.size() > 1 && pairs.back() == 0) pairs.pop_back();
  return efficiency_of_pair_counts(pairs, parts.front().n);
}

CombinedRanges combine_ranges(const std::vector<PathLengthCounts>& parts) {
  CombinedRanges out;
  out.fault = source_range_fault(parts);
  if (out.fault == nullptr) out.value = path_length_of_ranges(parts);
  return out;
}

// unit_length_efficiency of fewer than two nodes is 0/0, which the whole
// graph's callers give as no value.
CombinedRanges combine_ranges(const std::vector<EfficiencyCounts>& parts) {
  CombinedRanges out;
  out.fault = source_range_fault(parts);
  if (out.fault == nullptr && parts.front().n >= 2) out.value = efficiency_of_ranges(parts);
  return out;
}

}  // namespace tessaline
