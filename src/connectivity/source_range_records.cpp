// The counts of a range as a host carries them between processes, with its
// integers beyond 2^31 as doubles: written exactly, and read back only when
// every value is a count a range could hold.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

#include "connectivity/connectivity.h"

namespace tessaline {
namespace {

// Whole doubles from 0 below 2^53 are exact, and so is their conversion to
// an integer. NaN fails both comparisons.
bool is_exact_count(double x) { return x >= 0.0 && x < kExactCountLimit && x == std::trunc(x); }

constexpr const char* kInexactCount = "a count is not a whole number from 0 below 2^53";

// What every record has: the graph's size and its range.
template <class Counts, class Record>
Counts range_of(const Record& record) {
  Counts counts;
  counts.n = record.n;
  counts.first = record.first;
  counts.last = record.last;
  return counts;
}

}  // namespace

bool write_record(const PathLengthCounts& counts, int* reached, double* hop_sum) {
  for (std::size_t k = 0; k < counts.totals.size(); ++k) {
    if (counts.totals[k].hop_sum < 0 || counts.totals[k].hop_sum >= (std::int64_t{1} << 53)) return false;
    reached[k] = counts.totals[k].reached;
    hop_sum[k] = static_cast<double>(counts.totals[k].hop_sum);
  }
  return true;
}

bool write_record(const EfficiencyCounts& counts, double* pairs) {
  for (std::size_t h = 0; h < counts.pairs.size(); ++h) {
    if (counts.pairs[h] >= (std::uint64_t{1} << 53)) return false;
    pairs[h] = static_cast<double>(counts.pairs[h]);
  }
  return true;
}

CombinedRanges combine_ranges(const std::vector<PathLengthRecord>& records) {
  std::vector<PathLengthCounts> parts;
  parts.reserve(records.size());
  for (const PathLengthRecord& record : records) {
    PathLengthCounts counts = range_of<PathLengthCounts>(record);
    counts.source = record.source;
    counts.divisor = record.divisor;
    counts.totals.resize(record.totals);
    for (std::size_t k = 0; k < record.totals; ++k) {
      if (!is_exact_count(record.hop_sum[k])) return {kInexactCount, {}};
      if (record.reached[k] < 0 || record.reached[k] >= record.n) {
        return {"a total reaches more nodes than the graph has, or fewer than none", {}};
      }
      counts.totals[k].reached = record.reached[k];
      counts.totals[k].hop_sum = static_cast<long long>(record.hop_sum[k]);
    }
    parts.push_back(std::move(counts));
  }
  return combine_ranges(parts);
}

CombinedRanges combine_ranges(const std::vector<EfficiencyRecord>& records) {
  std::vector<EfficiencyCounts> parts;
  parts.reserve(records.size());
  for (const EfficiencyRecord& record : records) {
    EfficiencyCounts counts = range_of<EfficiencyCounts>(record);
    counts.pairs.resize(record.hops);
    for (std::size_t h = 0; h < record.hops; ++h) {
      if (!is_exact_count(record.pairs[h])) return {kInexactCount, {}};
      counts.pairs[h] = static_cast<std::uint64_t>(record.pairs[h]);
    }
    parts.push_back(std::move(counts));
  }
  return combine_ranges(parts);
}

}  // namespace tessaline
