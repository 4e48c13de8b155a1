#include <climits>
#include <cstddef>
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

// Every part checked for its shape, in the routine's frame: an R error here
// leaves no C++ object behind. The values are the library's to check.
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
      part_element(part, 6, REALSXP, count);
    } else {
      part_element(part, 3, REALSXP, -1);
    }
  }
}

int int_of(SEXP part, int k) { return INTEGER(VECTOR_ELT(part, k))[0]; }

// A checked part as the library reads it, pointing into R's vectors.
tessaline::PathLengthRecord path_length_record(SEXP part) {
  const SEXP reached = VECTOR_ELT(part, 5);
  return {int_of(part, 0),           int_of(part, 1),
          int_of(part, 2),           int_of(part, 3),
          int_of(part, 4),           INTEGER(reached),
          REAL(VECTOR_ELT(part, 6)), static_cast<std::size_t>(XLENGTH(reached))};
}

tessaline::EfficiencyRecord efficiency_record(SEXP part) {
  const SEXP pairs = VECTOR_ELT(part, 3);
  return {int_of(part, 0), int_of(part, 1), int_of(part, 2), REAL(pairs),
          static_cast<std::size_t>(XLENGTH(pairs))};
}

// The library's combination of every part's record.
template <class Record>
tessaline::CombinedRanges combined(SEXP parts, Record (*record_of)(SEXP)) {
  std::vector<Record> records;
  records.reserve(static_cast<std::size_t>(XLENGTH(parts)));
  for (R_xlen_t p = 0; p < XLENGTH(parts); ++p) records.push_back(record_of(VECTOR_ELT(parts, p)));
  return tessaline::combine_ranges(records);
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
      used = static_cast<R_xlen_t>(range.totals.size());
      exact = tessaline::write_record(range, reached_out, counts_out);
      return;
    }
    const EfficiencyCounts range = tessaline::efficiency_counts(graph, begin, end, thread_count);
    used = static_cast<R_xlen_t>(range.pairs.size());
    exact = tessaline::write_record(range, counts_out);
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
  tessaline::CombinedRanges whole;
  const Outcome outcome = tessaline::run_caught([&] {
    whole = which == Measure::kPathLength ? combined(parts, path_length_record)
                                          : combined(parts, efficiency_record);
  });
  tessaline_r::raise_unless_done(outcome, int_of(VECTOR_ELT(parts, 0), 0));
  if (whole.fault != nullptr) {
    Rf_error("'parts' are not the counts of consecutive ranges of one graph: %s", whole.fault);
  }
  return Rf_ScalarReal(whole.value ? *whole.value : NA_REAL);
}
