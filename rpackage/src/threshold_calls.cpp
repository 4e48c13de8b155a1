#include <algorithm>
#include <cmath>
#include <cstddef>
#include <memory>
#include <vector>

#include "call_arguments.h"
#include "calls.h"
#include "outcome_errors.h"
#include "thresholding/thresholding.h"

using tessaline::Outcome;

namespace {

// The counts (whole numbers from 0 to n(n-1)/2) or the values (finite) of
// the graphs asked for, whichever counts is not NULL, checked before any work.
tessaline::ThresholdLevels wanted_levels(SEXP counts, SEXP values, int n) {
  const bool by_count = !Rf_isNull(counts);
  const SEXP wanted = by_count ? counts : values;
  if (TYPEOF(wanted) != REALSXP) Rf_error("the counts or the values must be a double vector");
  const tessaline::ThresholdLevels levels{by_count, REAL(wanted), static_cast<std::size_t>(XLENGTH(wanted))};
  const std::size_t bad = tessaline::first_bad_level(levels, n);
  if (bad < levels.size) Rf_error("the count or value %g is out of range", levels.wanted[bad]);
  return levels;
}

// The number of edges of the backbone (n - 1, or fewer when the non-zero
// strengths leave the nodes in several parts; 0 without one), as the
// attribute "backbone_edges" of a result.
void set_backbone_edges(SEXP result, int edges) {
  SEXP value = PROTECT(Rf_ScalarInteger(edges));
  Rf_setAttrib(result, Rf_install("backbone_edges"), value);
  UNPROTECT(1);
}

}  // namespace

// list of list(adjacency, strengths), one per count (or, when counts is
// NULL, per value), with the attribute "backbone_edges": see thresholding.h. The R layer checks the matrix
// for symmetry and names the arguments; this routine refuses by itself whatever would make the library
// misread memory or misorder: a matrix that is not a square double one, a non-finite entry above the
// diagonal, a count outside 0..n(n-1)/2, a non-finite value.
SEXP tl_call_threshold(SEXP similarity, SEXP signed_keys, SEXP backbone, SEXP counts, SEXP values) {
  if (TYPEOF(similarity) != REALSXP || !Rf_isMatrix(similarity))
    Rf_error("'similarity' must be a square double matrix of at least one row");
  // Held to the node limit of every matrix routine: each result is two n x n
  // matrices.
  const int n = tessaline_r::square_matrix(similarity, "similarity", 1);
  const tessaline::WeightView r(REAL(similarity), n);
  const std::size_t bad = tessaline::first_non_finite_pair(r);
  if (bad < static_cast<std::size_t>(n) * n) {
    Rf_error("the similarity [%d, %d] is not finite", static_cast<int>(bad % n) + 1,
             static_cast<int>(bad / n) + 1);
  }
  const bool by_sign = tessaline_r::flag_scalar(signed_keys, "signed");
  const bool with_tree = tessaline_r::flag_scalar(backbone, "backbone");
  const tessaline::ThresholdLevels levels = wanted_levels(counts, values, n);
  const R_xlen_t graphs = static_cast<R_xlen_t>(levels.size);

  // Every result is allocated here, while no C++ object exists; the work
  // below only reads the addresses of their storage, which cannot raise.
  SEXP result = PROTECT(Rf_allocVector(VECSXP, graphs));
  for (R_xlen_t g = 0; g < graphs; ++g) {
    SEXP graph = PROTECT(Rf_allocVector(VECSXP, 2));
    SET_VECTOR_ELT(graph, 0, Rf_allocMatrix(INTSXP, n, n));
    SET_VECTOR_ELT(graph, 1, Rf_allocMatrix(REALSXP, n, n));
    SET_VECTOR_ELT(result, g, graph);
    UNPROTECT(1);
  }
  int tree_edges = 0;
  const Outcome outcome = tessaline::run_caught([&] {
    std::vector<tessaline::MutableAdjacencyView> adjacency;
    std::vector<tessaline::DistanceView> strengths;
    for (R_xlen_t g = 0; g < graphs; ++g) {
      const SEXP graph = VECTOR_ELT(result, g);
      adjacency.emplace_back(INTEGER(VECTOR_ELT(graph, 0)), n);
      strengths.emplace_back(REAL(VECTOR_ELT(graph, 1)), n);
    }
    tree_edges = tessaline::threshold_graphs(r, by_sign, with_tree, levels, adjacency, strengths);
  });
  tessaline_r::raise_unless_done(outcome, n);
  set_backbone_edges(result, tree_edges);
  UNPROTECT(1);
  return result;
}

namespace {

// The storage of an n-by-T double matrix of finite series, each of which
// can be standardised, or an R error. Returns n and T through the pointers.
const double* series_matrix(SEXP series, int* n, int* length) {
  if (TYPEOF(series) != REALSXP || !Rf_isMatrix(series) || Rf_nrows(series) < 1 || Rf_ncols(series) < 2) {
    Rf_error("'series' must be a double matrix of at least one row and two columns");
  }
  *n = Rf_nrows(series);
  *length = Rf_ncols(series);
  const double* x = REAL(series);
  const std::size_t cells = static_cast<std::size_t>(XLENGTH(series));
  if (tessaline::first_non_finite(x, cells) < cells) Rf_error("'series' must be finite, but an entry is not");
  const int bad = tessaline::first_unstandardisable_series(x, *n, *length);
  if (bad >= 0) Rf_error("'series' row %d is constant or cannot be scaled to unit variance", bad + 1);
  return x;
}

// The kept pairs of every level of a call, held for R by an external
// pointer while the R vectors of the result are made, so that an R error
// raised then (out of memory) still frees them, by the finalizer.
void free_series_graphs(SEXP holder) {
  delete static_cast<tessaline::SeriesThreshold*>(R_ExternalPtrAddr(holder));
  R_ClearExternalPtr(holder);
}

}  // namespace

// The Pearson correlations of the rows of series, as the series path forms
// them: the n-by-n matrix, for inputs small enough to hold it.
SEXP tl_call_series_correlations(SEXP series, SEXP threads) {
  int n = 0;
  int length = 0;
  const double* x = series_matrix(series, &n, &length);
  const int thread_count = tessaline_r::thread_scalar(threads);
  if (n > tessaline_r::kMaxNodes)
    Rf_error("'series' has %d rows; at most %d fit a matrix", n, tessaline_r::kMaxNodes);
  SEXP result = PROTECT(Rf_allocMatrix(REALSXP, n, n));
  double* out = REAL(result);
  const Outcome outcome = tessaline::run_caught([&] {
    const tessaline::StandardSeries z = tessaline::standardise_series(x, n, length);
    tessaline::series_correlations(z, tessaline::DistanceView(out, n), thread_count,
                                   tessaline::ThreadUse::kWhenWorthIt);
  });
  tessaline_r::raise_unless_done(outcome, n);
  UNPROTECT(1);
  return result;
}

// list of list(from, to, strength), one per count (or, when counts is NULL,
// per value): the kept pairs, 1-based, strongest first, with the attribute
// "backbone_edges" (see thresholding.h).
SEXP tl_call_threshold_series(SEXP series, SEXP signed_keys, SEXP backbone, SEXP counts, SEXP values,
                              SEXP threads) {
  int n = 0;
  int length = 0;
  const double* x = series_matrix(series, &n, &length);
  const bool by_sign = tessaline_r::flag_scalar(signed_keys, "signed");
  const bool with_tree = tessaline_r::flag_scalar(backbone, "backbone");
  const int thread_count = tessaline_r::thread_scalar(threads);
  const tessaline::ThresholdLevels levels = wanted_levels(counts, values, n);
  const R_xlen_t graphs = static_cast<R_xlen_t>(levels.size);

  SEXP holder = PROTECT(R_MakeExternalPtr(nullptr, R_NilValue, R_NilValue));
  R_RegisterCFinalizerEx(holder, free_series_graphs, TRUE);
  int tree_edges = 0;
  const Outcome outcome = tessaline::run_caught([&] {
    auto held = std::make_unique<tessaline::SeriesThreshold>(
        tessaline::threshold_series(tessaline::standardise_series(x, n, length), by_sign, with_tree, levels,
                                    thread_count, tessaline::ThreadUse::kWhenWorthIt));
    tree_edges = held->tree_edges;
    R_SetExternalPtrAddr(holder, held.release());
  });
  tessaline_r::raise_unless_done(outcome, n);

  const tessaline::SeriesThreshold& held =
      *static_cast<tessaline::SeriesThreshold*>(R_ExternalPtrAddr(holder));
  SEXP result = PROTECT(Rf_allocVector(VECSXP, graphs));
  for (R_xlen_t g = 0; g < graphs; ++g) {
    const std::vector<char>& kept = held.kept[static_cast<std::size_t>(g)];
    R_xlen_t edges = 0;
    for (const char k : kept) edges += k;
    SEXP graph = PROTECT(Rf_allocVector(VECSXP, 3));
    SET_VECTOR_ELT(graph, 0, Rf_allocVector(INTSXP, edges));
    SET_VECTOR_ELT(graph, 1, Rf_allocVector(INTSXP, edges));
    SET_VECTOR_ELT(graph, 2, Rf_allocVector(REALSXP, edges));
    int* from = INTEGER(VECTOR_ELT(graph, 0));
    int* to = INTEGER(VECTOR_ELT(graph, 1));
    double* strength = REAL(VECTOR_ELT(graph, 2));
    R_xlen_t e = 0;
    for (std::size_t r = 0; r < kept.size(); ++r) {
      if (kept[r] == 0) continue;
      from[e] = held.ranked[r].first + 1;
      to[e] = held.ranked[r].second + 1;
      strength[e] = held.ranked[r].key;
      ++e;
    }
    SET_VECTOR_ELT(result, g, graph);
    UNPROTECT(1);
  }
  free_series_graphs(holder);
  set_backbone_edges(result, tree_edges);
  UNPROTECT(2);
  return result;
}
