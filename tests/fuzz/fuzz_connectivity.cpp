// Hop search, components and characteristic path length against the
// reference, on any matrix, node and divisor the bytes choose: the exports,
// and the typed API wherever the input is valid for it, the characteristic
// path length at 1, 2, 3 and 8 threads; and the sparse forms of the hop and
// node measures on the same graph, built from its edge list; and the path
// length and efficiency split into ranges of sources at cuts the bytes
// choose, carried as records whose values the bytes may spoil: the records
// as written give the whole graph's bits, and spoiled ones are refused or
// combined without touching memory they do not own; and the native form
// built from the matrix in the pass that checks its entries.
#include <algorithm>
#include <optional>
#include <string>

#include "connectivity/connectivity.h"
#include "core/row_bits.h"
#include "fuzz/fuzz_input.h"
#include "harness/bits.h"
#include "harness/matrix_forms.h"
#include "harness/sparse_forms.h"
#include "small_world/small_world.h"

namespace {

harness::Verdict split_ranges(fuzz::Bytes& bytes, int n, const std::vector<int>& adjacency) {
  harness::Verdict verdict;
  const tessaline::RowBits rows(tessaline::AdjacencyView(adjacency.data(), n));
  std::vector<int> cuts = {0, n};
  for (int k = bytes.byte() % 5; k > 0; --k) cuts.push_back(bytes.byte() % (n + 1));
  std::sort(cuts.begin(), cuts.end());
  std::vector<tessaline::PathLengthCounts> lengths;
  std::vector<tessaline::EfficiencyCounts> pairs;
  for (std::size_t k = 0; k + 1 < cuts.size(); ++k) {
    lengths.push_back(tessaline::path_length_counts(rows, cuts[k], cuts[k + 1]));
    pairs.push_back(tessaline::efficiency_counts(rows, cuts[k], cuts[k + 1]));
  }
  // The records and the storage they point into.
  std::vector<std::vector<int>> reached;
  std::vector<std::vector<double>> hop_sums, pair_counts;
  std::vector<tessaline::PathLengthRecord> length_records;
  std::vector<tessaline::EfficiencyRecord> pair_records;
  for (std::size_t k = 0; k < lengths.size(); ++k) {
    reached.emplace_back(lengths[k].totals.size());
    hop_sums.emplace_back(lengths[k].totals.size());
    pair_counts.emplace_back(pairs[k].pairs.size());
    if (!tessaline::write_record(lengths[k], reached.back().data(), hop_sums.back().data()) ||
        !tessaline::write_record(pairs[k], pair_counts.back().data())) {
      return {false, "a small graph's counts do not fit doubles"};
    }
  }
  for (std::size_t k = 0; k < lengths.size(); ++k) {
    const auto& l = lengths[k];
    length_records.push_back(
        {l.n, l.first, l.last, l.source, l.divisor, reached[k].data(), hop_sums[k].data(), l.totals.size()});
    pair_records.push_back(
        {pairs[k].n, pairs[k].first, pairs[k].last, pair_counts[k].data(), pairs[k].pairs.size()});
  }
  // Now and then one value spoiled, any bit pattern.
  const std::uint8_t spoil = bytes.byte();
  const std::size_t part = bytes.byte() % lengths.size();
  const std::size_t at = bytes.byte();
  tessaline::PathLengthRecord& length_record = length_records[part];
  tessaline::EfficiencyRecord& pair_record = pair_records[part];
  switch (spoil % 16) {
    case 1:
      if (length_record.totals > 0) hop_sums[part][at % length_record.totals] = bytes.real();
      break;
    case 2:
      if (length_record.totals > 0) reached[part][at % length_record.totals] = bytes.integer();
      break;
    case 3:
      pair_counts[part][at % pair_record.hops] = bytes.real();
      break;
    case 4:
      length_record.source = pair_record.n = bytes.integer();
      break;
    case 5:
      length_record.divisor = pair_record.first = bytes.integer();
      break;
    case 6:
      length_record.last = pair_record.last = bytes.integer();
      break;
    case 7:  // fewer totals or pair counts than written: shorter, never longer than the storage
      length_record.totals = at % (length_record.totals + 1);
      break;
    case 8:
      pair_record.hops = at % (pair_record.hops + 1);
      break;
    default:
      break;
  }
  const tessaline::CombinedRanges length = tessaline::combine_ranges(length_records);
  const tessaline::CombinedRanges efficiency = tessaline::combine_ranges(pair_records);
  if (spoil % 16 >= 1 && spoil % 16 <= 8) return verdict;
  const std::optional<double> whole_length =
      tessaline::largest_component_path_length(rows, tessaline::label_components(rows), 1);
  const double whole_efficiency = tessaline::unit_length_efficiency(rows);
  if (length.fault != nullptr || efficiency.fault != nullptr) {
    return {false, std::string("the ranges as written are refused: ") +
                       (length.fault ? length.fault : efficiency.fault)};
  }
  if (length.value.has_value() != whole_length.has_value() ||
      (whole_length && !harness::same_value(*length.value, *whole_length))) {
    return {false, "the split path length differs from the whole graph's"};
  }
  if (efficiency.value.has_value() != (n >= 2) ||
      (n >= 2 && !harness::same_value(*efficiency.value, whole_efficiency))) {
    return {false, "the split efficiency differs from the whole graph's"};
  }
  return verdict;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::Bytes bytes(data, size);
  const int n = fuzz::node_count(bytes, true);
  const harness::Leftovers left = fuzz::leftovers(bytes);
  const int first = fuzz::node(bytes, n);
  const int second = fuzz::node(bytes, n);
  const int divisor = bytes.byte() < 128 ? n : bytes.integer();
  const std::vector<int> adjacency = fuzz::adjacency(bytes, n);

  fuzz::require(harness::check_Rconnex_components(n, adjacency, left));
  if (n >= 1) fuzz::require(harness::check_label_components(n, adjacency));
  for (int node : {first, second}) {
    fuzz::require(harness::check_Rreachable_component(node, n, adjacency, left));
    fuzz::require(
        harness::check_reachable_component(node > INT_MIN ? node - 1 : INT_MAX, n, adjacency, left));
    fuzz::require(harness::check_Rcharac_path_length(node, n, divisor, adjacency, left));
    if (node < 1 || node > n) continue;
    fuzz::require(harness::check_reachable_set(node - 1, n, adjacency));
    fuzz::require(harness::check_characteristic_path_length(node - 1, n, divisor, adjacency));
  }
  if (n >= 1 && first >= 1 && first <= n)
    fuzz::require(harness::check_sparse_forms(n, adjacency, first - 1, divisor, static_cast<unsigned>(size)));
  if (n >= 1) fuzz::require(split_ranges(bytes, n, adjacency));
  // The native form of the matrix, built in the pass that checks its
  // entries: as ints, as the same doubles, and as doubles of any bit pattern
  // or of the special values (NaN, -0, infinities) beside 0 and 1.
  if (n >= 0) {
    fuzz::require(harness::check_matrix_rows(adjacency, n));
    fuzz::require(harness::check_matrix_rows(std::vector<double>(adjacency.begin(), adjacency.end()), n));
    fuzz::require(harness::check_matrix_rows(fuzz::weights(bytes, n), n));
  }
  return 0;
}
