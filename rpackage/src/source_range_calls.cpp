#include <climits>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <vector>

#include "call_arguments.h"
#include "calls.h"
#include "connectivity/connectivity.h"
#include "core/sparse_graph.h"
#include "outcome_errors.h"

using tessaline::EfficiencyCounts;
using tessaline::Outcome;
using tessaline::PathLengthCounts;

// The whole-graph path length and efficiency of an edge list split by
// ranges of sources: the counts of one range, which a worker anywhere can
// compute, and the whole graph's value from the counts of every range. The
// counts travel as R lists; the integers that may exceed R's int (hop sums,
// pair counts) as doubles, which hold them exactly below 2^53:
//   path_length: list(n, first, last, source, divisor, reached, hop_sum), the
//     source 0-based, reached an integer and hop_sum a double per node of the
//     range that the source reaches (the source's first, see connectivity.h);
//   efficiency: list(n, first, last, pairs), pairs[h + 1] the ordered pairs
//     at h hops.
namespace {

enum class Measure { kPathLength, kEfficiency };

constexpr const char* kMeasureNames[] = {"path_length", "efficiency"};

Measure measure_argument(SEXP x) {
  return static_cast<Measure>(tessaline_r::choice_scalar(x, "measure", kMeasureNames, 2));
}

// 2^53: every whole double below it is exact, and so is its sum with 1.
constexpr double kExactDoubles = 9007199254740992.0;

// Element k of a part, of the given type and, unless length is -1, of that length.
SEXP part_element(SEXP part, int k, SEXPTYPE type, R_xlen_t length) {
  const SEXP x = VECTOR_ELT(part, k);
  if (TYPEOF(x) != type || (length >= 0 && XLENGTH(x) != length)) {
    Rf_error("'parts' must hold the lists that the counts routine returns; element %d of a part is not",
             k + 1);
  }
  return x;
}

int part_int(SEXP part, int k) {
  const int value = INTEGER(part_element(part, k, INTSXP, 1))[0];
  if (value == NA_INTEGER) Rf_error("'parts' holds an NA count");
  return value;
}

// Whole doubles from 0 below 2^53, checked before any is converted.
void check_counts(SEXP x) {
  const double* values = REAL(x);
  for (R_xlen_t k = 0; k < XLENGTH(x); ++k) {
    // NaN fails both comparisons.
    if (!(values[k] >= 0.0 && values[k] < kExactDoubles) || values[k] != std::trunc(values[k])) {
      Rf_error("'parts' must hold whole counts from 0 below 2^53");
    }
  }
}

// Every part checked for shape and values, in the routine's frame: an R
// error here leaves no C++ object behind.
void check_parts(SEXP parts, Measure which) {
  const R_xlen_t elements = which == Measure::kPathLength ? 7 : 4;
  if (TYPEOF(parts) != VECSXP || XLENGTH(parts) < 1 || XLENGTH(parts) > INT_MAX) {
    Rf_error("'parts' must be a non-empty list of the counts of ranges");
  }
  for (R_xlen_t p = 0; p < XLENGTH(parts); ++p) {
    const SEXP part = VECTOR_ELT(parts, p);
    if (TYPEOF(part) != VECSXP || XLENGTH(part) != elements) {
      Rf_error("'parts' must hold the lists that the counts routine returns; part %lld is not",
               (long long)p + 1);
    }
    for (int k = 0; k < 3; ++k) part_int(part, k);
    if (which == Measure::kPathLength) {
      part_int(part, 3);
      part_int(part, 4);
      const R_xlen_t count = XLENGTH(part_element(part, 5, INTSXP, -1));
      check_counts(part_element(part, 6, REALSXP, count));
    } else {
      check_counts(part_element(part, 3, REALSXP, -1));
    }
  }
}

template <class Counts>
Counts range_of(SEXP part) {
  Counts counts;
  counts.n = INTEGER(VECTOR_ELT(part, 0))[0];
  counts.first = INTEGER(VECTOR_ELT(part, 1))[0];
  counts.last = INTEGER(VECTOR_ELT(part, 2))[0];
  return counts;
}

PathLengthCounts path_length_part(SEXP part) {
  PathLengthCounts counts = range_of<PathLengthCounts>(part);
  counts.source = INTEGER(VECTOR_ELT(part, 3))[0];
  counts.divisor = INTEGER(VECTOR_ELT(part, 4))[0];
  const SEXP reached = VECTOR_ELT(part, 5);
  const double* hop_sum = REAL(VECTOR_ELT(part, 6));
  counts.totals.resize(static_cast<std::size_t>(XLENGTH(reached)));
  for (std::size_t k = 0; k < counts.totals.size(); ++k) {
    counts.totals[k].reached = INTEGER(reached)[k];
    counts.totals[k].hop_sum = static_cast<long long>(hop_sum[k]);
  }
  return counts;
}

EfficiencyCounts efficiency_part(SEXP part) {
  EfficiencyCounts counts = range_of<EfficiencyCounts>(part);
  const SEXP pairs = VECTOR_ELT(part, 3);
  counts.pairs.resize(static_cast<std::size_t>(XLENGTH(pairs)));
  for (std::size_t h = 0; h < counts.pairs.size(); ++h)
    counts.pairs[h] = static_cast<std::uint64_t>(REAL(pairs)[h]);
  return counts;
}

SEXP named_list(const char* const* names, int count) {
  SEXP list = PROTECT(Rf_allocVector(VECSXP, count));
  SEXP labels = PROTECT(Rf_allocVector(STRSXP, count));
  for (int k = 0; k < count; ++k) SET_STRING_ELT(labels, k, Rf_mkChar(names[k]));
  Rf_setAttrib(list, R_NamesSymbol, labels);
  UNPROTECT(2);
  return list;
}

}  // namespace

// The counts of the sources first..last-1 (0-based, 0 <= first <= last <= n)
// of the graph of n >= 1 nodes with 0-based edges from[e] -> to[e] (also
// to[e] -> from[e] when symmetric).
SEXP tl_call_range_counts(SEXP measure, SEXP n, SEXP from, SEXP to, SEXP symmetric, SEXP first, SEXP last,
                          SEXP threads) {
  const Measure which = measure_argument(measure);
  const tessaline_r::EdgeListArgument list = tessaline_r::edge_list_argument(n, from, to);
  const int nodes = list.nodes;
  const bool both_ways = tessaline_r::flag_scalar(symmetric, "symmetric");
  const int begin = tessaline_r::integer_scalar(first, "first", 0, nodes);
  const int end = tessaline_r::integer_scalar(last, "last", begin, nodes);
  const int thread_count = tessaline_r::thread_scalar(threads);

  // Every result vector is allocated here, before any C++ object exists, at
  // the most the range can need (a total per node of the range; a pair
  // count per hop count, fewer than n + 1); the work writes into them, and
  // once it is gone they are cut to the length it used.
  const bool lengths = which == Measure::kPathLength;
  const R_xlen_t room = lengths ? end - begin : static_cast<R_xlen_t>(nodes) + 1;
  SEXP reached = PROTECT(Rf_allocVector(INTSXP, lengths ? room : 0));
  SEXP counts = PROTECT(Rf_allocVector(REALSXP, room));
  int* reached_out = INTEGER(reached);
  double* counts_out = REAL(counts);
  R_xlen_t used = 0;
  int source = 0;
  int divisor = 0;
  bool exact = true;
  const Outcome outcome = tessaline::run_caught([&] {
    const tessaline::SparseGraph graph =
        tessaline::sparse_graph_from_edges(nodes, list.tails, list.heads, list.edges, nullptr, both_ways);
    if (lengths) {
      const PathLengthCounts range = tessaline::path_length_counts(graph, begin, end, thread_count);
      source = range.source;
      divisor = range.divisor;
      for (const tessaline::HopTotals& totals : range.totals) {
        reached_out[used] = totals.reached;
        counts_out[used] = static_cast<double>(totals.hop_sum);
        exact = exact && totals.hop_sum < (std::int64_t{1} << 53);
        ++used;
      }
      return;
    }
    const EfficiencyCounts range = tessaline::efficiency_counts(graph, begin, end, thread_count);
    for (const std::uint64_t count : range.pairs) {
      counts_out[used++] = static_cast<double>(count);
      exact = exact && count < (std::uint64_t{1} << 53);
    }
  });
  tessaline_r::raise_unless_done(outcome, nodes);
  if (!exact) Rf_error("a count of this range reaches 2^53, beyond what a double holds exactly");
  if (used != room) {
    counts = Rf_xlengthgets(counts, used);
    UNPROTECT(1);
    PROTECT(counts);
    if (lengths) {
      reached = Rf_xlengthgets(reached, used);
      UNPROTECT(2);
      PROTECT(reached);
      PROTECT(counts);
    }
  }
  static const char* const kLengthNames[] = {"n", "first", "last", "source", "divisor", "reached", "hop_sum"};
  static const char* const kPairNames[] = {"n", "first", "last", "pairs"};
  SEXP result = PROTECT(named_list(lengths ? kLengthNames : kPairNames, lengths ? 7 : 4));
  SET_VECTOR_ELT(result, 0, Rf_ScalarInteger(nodes));
  SET_VECTOR_ELT(result, 1, Rf_ScalarInteger(begin));
  SET_VECTOR_ELT(result, 2, Rf_ScalarInteger(end));
  if (lengths) {
    SET_VECTOR_ELT(result, 3, Rf_ScalarInteger(source));
    SET_VECTOR_ELT(result, 4, Rf_ScalarInteger(divisor));
    SET_VECTOR_ELT(result, 5, reached);
    SET_VECTOR_ELT(result, 6, counts);
  } else {
    SET_VECTOR_ELT(result, 3, counts);
  }
  UNPROTECT(3);
  return result;
}

// The whole graph's value from the counts of consecutive ranges covering
// its nodes, in order: tl_call_path_length's (node NA) and
// tl_call_hop_efficiency's bits; NA where those give NA.
SEXP tl_call_combine_ranges(SEXP measure, SEXP parts) {
  const Measure which = measure_argument(measure);
  check_parts(parts, which);
  const int count = static_cast<int>(XLENGTH(parts));
  const char* fault = nullptr;
  double value = NA_REAL;
  int nodes = 0;
  const Outcome outcome = tessaline::run_caught([&] {
    if (which == Measure::kPathLength) {
      std::vector<PathLengthCounts> ranges;
      for (int p = 0; p < count; ++p) ranges.push_back(path_length_part(VECTOR_ELT(parts, p)));
      nodes = ranges.front().n;
      fault = tessaline::source_range_fault(ranges);
      if (fault != nullptr) return;
      const std::optional<double> length = tessaline::path_length_of_ranges(ranges);
      if (length) value = *length;
      return;
    }
    std::vector<EfficiencyCounts> ranges;
    for (int p = 0; p < count; ++p) ranges.push_back(efficiency_part(VECTOR_ELT(parts, p)));
    nodes = ranges.front().n;
    fault = tessaline::source_range_fault(ranges);
    if (fault != nullptr || nodes < 2) return;
    value = tessaline::efficiency_of_ranges(ranges);
  });
  tessaline_r::raise_unless_done(outcome, nodes);
  if (fault != nullptr) Rf_error("'parts' are not the counts of consecutive ranges of one graph: %s", fault);
  return Rf_ScalarReal(value);
}
