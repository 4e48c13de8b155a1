// The whole-graph path length and efficiency counted by ranges of sources
// and combined: the whole-graph functions' bits for every cut (one range,
// two, seven at random places, empty ones among them), on both forms and at
// several thread counts; and the faults of parts that are not the ranges of
// one graph.
#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "connectivity/connectivity.h"
#include "harness/random_inputs.h"
#include "harness/sparse_forms.h"
#include "small_world/small_world.h"
#include "unit/graphs.h"

namespace {

constexpr std::uint64_t kSeed = 20261221;

// The ends of consecutive ranges: 0, the inner cuts, n.
using Cut = std::vector<int>;

std::vector<Cut> cuts_of(inputs::Engine& rng, int n) {
  std::vector<Cut> cuts = {{0, n}, {0, n / 2, n}, {0, 0, n, n}};
  Cut seven = {0, n};
  for (int k = 0; k < 6; ++k) seven.push_back(inputs::uniform(rng, 0, n));
  // Two cuts at one place leave an empty range between them.
  seven.push_back(seven.back());
  std::sort(seven.begin(), seven.end());
  cuts.push_back(seven);
  return cuts;
}

// Ranges' counts written into records, with the storage the records point into.
struct Records {
  std::vector<std::vector<int>> reached;
  std::vector<std::vector<double>> hop_sums;
  std::vector<std::vector<double>> pair_counts;
  std::vector<tessaline::PathLengthRecord> lengths;
  std::vector<tessaline::EfficiencyRecord> pairs;
};

Records records_of(const std::vector<tessaline::PathLengthCounts>& lengths,
                   const std::vector<tessaline::EfficiencyCounts>& pairs) {
  Records out;
  for (const auto& part : lengths) {
    out.reached.emplace_back(part.totals.size());
    out.hop_sums.emplace_back(part.totals.size());
    EXPECT_TRUE(tessaline::write_record(part, out.reached.back().data(), out.hop_sums.back().data()));
  }
  for (const auto& part : pairs) {
    out.pair_counts.emplace_back(part.pairs.size());
    EXPECT_TRUE(tessaline::write_record(part, out.pair_counts.back().data()));
  }
  for (std::size_t k = 0; k < lengths.size(); ++k) {
    const auto& part = lengths[k];
    out.lengths.push_back({part.n, part.first, part.last, part.source, part.divisor, out.reached[k].data(),
                           out.hop_sums[k].data(), part.totals.size()});
  }
  for (std::size_t k = 0; k < pairs.size(); ++k) {
    const auto& part = pairs[k];
    out.pairs.push_back({part.n, part.first, part.last, out.pair_counts[k].data(), part.pairs.size()});
  }
  return out;
}

template <class Graph>
void expect_whole_graph_bits(const Graph& graph, const Cut& cut, int threads, double want_length,
                             bool defined, double want_efficiency) {
  std::vector<tessaline::PathLengthCounts> lengths;
  std::vector<tessaline::EfficiencyCounts> pairs;
  for (std::size_t k = 0; k + 1 < cut.size(); ++k) {
    lengths.push_back(
        tessaline::path_length_counts(graph, cut[k], cut[k + 1], threads, tessaline::ThreadUse::kAlways));
    pairs.push_back(
        tessaline::efficiency_counts(graph, cut[k], cut[k + 1], threads, tessaline::ThreadUse::kAlways));
  }
  ASSERT_EQ(tessaline::source_range_fault(lengths), nullptr);
  ASSERT_EQ(tessaline::source_range_fault(pairs), nullptr);
  const std::optional<double> length = tessaline::path_length_of_ranges(lengths);
  ASSERT_EQ(length.has_value(), defined);
  if (defined) {
    EXPECT_TRUE(same_bits(*length, want_length));
  }
  EXPECT_TRUE(same_bits(tessaline::efficiency_of_ranges(pairs), want_efficiency));

  // The same through the records a host carries them in, written and read back.
  const Records records = records_of(lengths, pairs);
  const int n = lengths.front().n;
  for (const tessaline::CombinedRanges& whole :
       {tessaline::combine_ranges(lengths), tessaline::combine_ranges(records.lengths)}) {
    ASSERT_EQ(whole.fault, nullptr);
    ASSERT_EQ(whole.value.has_value(), defined);
    if (defined) {
      EXPECT_TRUE(same_bits(*whole.value, want_length));
    }
  }
  for (const tessaline::CombinedRanges& whole :
       {tessaline::combine_ranges(pairs), tessaline::combine_ranges(records.pairs)}) {
    ASSERT_EQ(whole.fault, nullptr);
    ASSERT_EQ(whole.value.has_value(), n >= 2);
    if (n >= 2) {
      EXPECT_TRUE(same_bits(*whole.value, want_efficiency));
    }
  }
}

// Random graphs of every shape (directed ones, many components, loops and
// non-edge values), sizes past one batch of sources (256) and past several.
TEST(SourceRanges, EveryCutGivesTheWholeGraphBits) {
  inputs::Engine rng(kSeed);
  for (int n : {1, 2, 3, 9, 40, 130, 300, 700}) {
    for (int round = 0; round < (n < 100 ? 4 : 2); ++round) {
      SCOPED_TRACE(::testing::Message() << "n " << n << " round " << round);
      const std::vector<int> adjacency = inputs::random_adjacency(rng, n);
      const tessaline::AdjacencyView view(adjacency.data(), n);
      const tessaline::RowBits rows(view);
      const std::optional<double> length =
          tessaline::largest_component_path_length(rows, tessaline::label_components(rows), 1);
      const double efficiency = tessaline::unit_length_efficiency(rows);
      const tessaline::SparseGraph sparse = harness::sparse_graph_of(n, adjacency, static_cast<unsigned>(n));
      for (const Cut& cut : cuts_of(rng, n)) {
        SCOPED_TRACE(::testing::Message() << "ranges " << cut.size() - 1);
        for (int threads : {1, 2, 3}) {
          SCOPED_TRACE(::testing::Message() << "threads " << threads);
          expect_whole_graph_bits(rows, cut, threads, length.value_or(0.0), length.has_value(), efficiency);
          expect_whole_graph_bits(sparse, cut, threads, length.value_or(0.0), length.has_value(), efficiency);
        }
      }
    }
  }
}

// A source that is not the first node of its component: a directed graph
// whose largest search starts at 4 and reaches 0..3 below it. Its mean is
// summed first, as the whole-graph sum does; summed in node order instead,
// the means give other bits on this graph (14.999999999999998 over 8 rather
// than 15 over 8). The cuts put the source first, inside and last in its range.
TEST(SourceRanges, SourceInsideItsRange) {
  const Graph g = directed(8, {{0, 6},
                               {1, 3},
                               {2, 0},
                               {2, 5},
                               {4, 2},
                               {4, 6},
                               {4, 7},
                               {5, 0},
                               {5, 1},
                               {5, 7},
                               {6, 7},
                               {7, 2},
                               {7, 6}});
  const tessaline::RowBits rows(tessaline::AdjacencyView(g.adjacency.data(), g.n));
  const std::optional<double> length =
      tessaline::largest_component_path_length(rows, tessaline::label_components(rows), 1);
  ASSERT_TRUE(length.has_value());
  const tessaline::PathLengthCounts whole = tessaline::path_length_counts(rows, 0, g.n);
  EXPECT_EQ(whole.source, 4);
  EXPECT_EQ(whole.divisor, 8);
  for (const Cut& cut : {Cut{0, 8}, Cut{0, 4, 8}, Cut{0, 3, 6, 8}, Cut{0, 5, 8}}) {
    SCOPED_TRACE(::testing::Message() << "ranges " << cut.size() - 1);
    expect_whole_graph_bits(rows, cut, 1, *length, true, tessaline::unit_length_efficiency(rows));
  }
}

TEST(SourceRanges, FaultsOfParts) {
  const Graph g = cycle(8);
  const tessaline::RowBits rows(tessaline::AdjacencyView(g.adjacency.data(), g.n));
  const auto lengths = [&](const Cut& cut) {
    std::vector<tessaline::PathLengthCounts> parts;
    for (std::size_t k = 0; k + 1 < cut.size(); ++k)
      parts.push_back(tessaline::path_length_counts(rows, cut[k], cut[k + 1]));
    return parts;
  };
  const auto pairs = [&](const Cut& cut) {
    std::vector<tessaline::EfficiencyCounts> parts;
    for (std::size_t k = 0; k + 1 < cut.size(); ++k)
      parts.push_back(tessaline::efficiency_counts(rows, cut[k], cut[k + 1]));
    return parts;
  };
  using Lengths = std::vector<tessaline::PathLengthCounts>;
  using Pairs = std::vector<tessaline::EfficiencyCounts>;
  struct Case {
    const char* name;
    Lengths length_parts;
    Pairs pair_parts;
  };
  std::vector<Case> cases = {
      {"none", {}, {}},
      {"gap", lengths({0, 3, 8}), pairs({0, 3, 8})},
      {"short", lengths({0, 3, 6}), pairs({0, 3, 6})},
      {"other_graph", lengths({0, 4, 8}), pairs({0, 4, 8})},
      {"counted_twice", lengths({0, 4, 8}), pairs({0, 4, 8})},
      {"source", lengths({0, 8}), {}},
      {"divisor", lengths({0, 8}), {}},
  };
  cases[1].length_parts[1].first = 4;
  cases[1].pair_parts[1].first = 4;
  cases[3].length_parts[1].n = 9;
  cases[3].pair_parts[1].n = 9;
  // Counts of a range given again: more totals than the divisor, and more
  // pairs than the graph has.
  cases[4].length_parts[0].totals.push_back(cases[4].length_parts[0].totals.back());
  cases[4].pair_parts[0].pairs[1] += 8 * 7;
  cases[5].length_parts[0].source = 8;
  cases[6].length_parts[0].divisor = 7;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_NE(tessaline::source_range_fault(c.length_parts), nullptr);
    const tessaline::CombinedRanges whole = tessaline::combine_ranges(c.length_parts);
    EXPECT_NE(whole.fault, nullptr);
    EXPECT_FALSE(whole.value.has_value());
    if (!c.pair_parts.empty() || std::string(c.name) == "none") {
      EXPECT_NE(tessaline::source_range_fault(c.pair_parts), nullptr);
      EXPECT_NE(tessaline::combine_ranges(c.pair_parts).fault, nullptr);
    }
  }
  EXPECT_EQ(tessaline::source_range_fault(lengths({0, 4, 8})), nullptr);
  EXPECT_EQ(tessaline::source_range_fault(pairs({0, 4, 8})), nullptr);
}

// Records that come back from a file or another process with values no
// range could hold: each is refused, by its own sentence, before any value
// is read as a count; the records as written pass.
TEST(SourceRanges, FaultsOfRecords) {
  const Graph g = cycle(8);
  const tessaline::RowBits rows(tessaline::AdjacencyView(g.adjacency.data(), g.n));
  const std::vector<tessaline::PathLengthCounts> lengths = {tessaline::path_length_counts(rows, 0, 3),
                                                            tessaline::path_length_counts(rows, 3, 8)};
  const std::vector<tessaline::EfficiencyCounts> pairs = {tessaline::efficiency_counts(rows, 0, 3),
                                                          tessaline::efficiency_counts(rows, 3, 8)};
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const double inf = std::numeric_limits<double>::infinity();
  const double limit = tessaline::kExactCountLimit;
  struct Case {
    const char* name;
    double hop_sum;  // written over the last total's hop sum and the last pair count
    int reached;     // written over the last total's reach
    bool valid;
  };
  const std::vector<Case> cases = {
      {"as written", -2.0, -2, true},
      {"NaN", nan, -2, false},
      {"-1", -1.0, -2, false},
      {"-0.0", -0.0, -2, true},
      {"a half", 0.5, -2, false},
      {"2^53", limit, -2, false},
      {"Inf", inf, -2, false},
      {"-Inf", -inf, -2, false},
      {"reach -1", -2.0, -1, false},
      {"reach n", -2.0, 8, false},
      {"reach INT_MIN", -2.0, INT_MIN, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Records records = records_of(lengths, pairs);
    if (c.hop_sum != -2.0) {
      records.hop_sums.back().back() = c.hop_sum;
      records.pair_counts.back().back() = c.hop_sum;
    }
    if (c.reached != -2) records.reached.back().back() = c.reached;
    const tessaline::CombinedRanges length = tessaline::combine_ranges(records.lengths);
    EXPECT_EQ(length.fault == nullptr, c.valid) << (length.fault ? length.fault : "");
    if (c.reached == -2) {
      const tessaline::CombinedRanges efficiency = tessaline::combine_ranges(records.pairs);
      // -0.0 reads back as the count 0, which leaves the last hop count 0:
      // the ranges then count fewer pairs, which they may.
      EXPECT_EQ(efficiency.fault == nullptr, c.valid) << (efficiency.fault ? efficiency.fault : "");
    }
  }
  // Counts that reach 2^53 are not written as records.
  tessaline::EfficiencyCounts big = pairs.front();
  big.pairs.back() = std::uint64_t{1} << 53;
  std::vector<double> room(big.pairs.size());
  EXPECT_FALSE(tessaline::write_record(big, room.data()));
  tessaline::PathLengthCounts long_sums = lengths.back();
  long_sums.totals.back().hop_sum = std::int64_t{1} << 53;
  std::vector<int> reached(long_sums.totals.size());
  std::vector<double> sums(long_sums.totals.size());
  EXPECT_FALSE(tessaline::write_record(long_sums, reached.data(), sums.data()));
  long_sums.totals.back().hop_sum = (std::int64_t{1} << 53) - 1;
  EXPECT_TRUE(tessaline::write_record(long_sums, reached.data(), sums.data()));
  EXPECT_EQ(sums.back(), limit - 1.0);
}

}  // namespace
