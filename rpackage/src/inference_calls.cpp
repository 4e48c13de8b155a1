#include <Rinternals.h>

#include <cmath>
#include <cstddef>
#include <cstring>
#include <vector>

#include "call_arguments.h"
#include "calls.h"
#include "inference/inference.h"
#include "outcome_errors.h"

using tessaline::Outcome;

namespace {

// The storage of a numeric matrix of `edges` rows, one column per subject,
// with at least min_columns columns.
const double* edge_matrix(SEXP x, const char* arg, int edges, int min_columns) {
  if (TYPEOF(x) != REALSXP || !Rf_isMatrix(x)) Rf_error("'%s' must be a numeric matrix", arg);
  if (Rf_nrows(x) != edges || Rf_ncols(x) < min_columns) {
    Rf_error("'%s' must have %d rows (the pairs of the nodes) and at least %d columns", arg, edges,
             min_columns);
  }
  return REAL(x);
}

}  // namespace

// The network-based statistic of two groups' edge values x and y (edges x
// subjects each, the pairs of n nodes in upper.tri() order): the observed
// statistics and their components, and the largest extent of each column
// of labels (0/1 per subject, the pooled subjects x then y; unpaired, each
// column has ncol(y) ones; paired, a one flips a difference). Returns
// list(t, component per edge, extents, nodes per component, null).
SEXP tl_call_nbs(SEXP x, SEXP y, SEXP n, SEXP threshold, SEXP tail, SEXP paired, SEXP labels, SEXP threads) {
  const int nodes = tessaline_r::integer_scalar(n, "n", 2, tessaline_r::kMaxNodes);
  const int edges = static_cast<int>(static_cast<long long>(nodes) * (nodes - 1) / 2);
  const bool is_paired = tessaline_r::flag_scalar(paired, "paired");
  const double* first = edge_matrix(x, "x", edges, is_paired ? 2 : 1);
  const double* second = edge_matrix(y, "y", edges, 1);
  const int n1 = Rf_ncols(x);
  const int n2 = Rf_ncols(y);
  if (is_paired && n1 != n2) Rf_error("'y' must have as many columns as 'x' when paired");
  if (!is_paired && n1 + n2 < 3) Rf_error("'x' and 'y' must have at least 3 columns between them");
  if (TYPEOF(threshold) != REALSXP || XLENGTH(threshold) != 1 || !std::isfinite(REAL(threshold)[0])) {
    Rf_error("'threshold' must be a single finite number");
  }
  static const char* const kTails[] = {"both", "right", "left"};
  const auto which = static_cast<tessaline::Tail>(tessaline_r::choice_scalar(tail, "tail", kTails, 3));
  const int subjects = is_paired ? n1 : n1 + n2;
  if (TYPEOF(labels) != INTSXP || !Rf_isMatrix(labels) || Rf_nrows(labels) != subjects) {
    Rf_error("'labels' must be an integer matrix of %d rows", subjects);
  }
  const int count = Rf_ncols(labels);
  const int* given = INTEGER(labels);
  for (int k = 0; k < count; ++k) {
    int ones = 0;
    for (int s = 0; s < subjects; ++s) {
      const int label = given[static_cast<std::size_t>(k) * subjects + s];
      if (label != 0 && label != 1) Rf_error("'labels' must hold only 0 and 1");
      ones += label;
    }
    if (!is_paired && ones != n2)
      Rf_error("each column of 'labels' must put %d subjects in the second group", n2);
  }
  const int thread_count = tessaline_r::thread_scalar(threads);
  const double cut = REAL(threshold)[0];

  // A component has at least two nodes, so there are at most n / 2; the
  // sixth element says how many of those slots are filled.
  const int slots = nodes / 2;
  SEXP result = PROTECT(Rf_allocVector(VECSXP, 6));
  SET_VECTOR_ELT(result, 0, Rf_allocVector(REALSXP, edges));
  SET_VECTOR_ELT(result, 1, Rf_allocVector(INTSXP, edges));
  SET_VECTOR_ELT(result, 2, Rf_allocVector(INTSXP, slots));
  SET_VECTOR_ELT(result, 3, Rf_allocVector(INTSXP, slots));
  SET_VECTOR_ELT(result, 4, Rf_allocVector(INTSXP, count));
  SET_VECTOR_ELT(result, 5, Rf_ScalarInteger(0));
  double* t = REAL(VECTOR_ELT(result, 0));
  int* component = INTEGER(VECTOR_ELT(result, 1));
  int* extents = INTEGER(VECTOR_ELT(result, 2));
  int* sizes = INTEGER(VECTOR_ELT(result, 3));
  int* null = INTEGER(VECTOR_ELT(result, 4));
  int* components = INTEGER(VECTOR_ELT(result, 5));
  const Outcome outcome = tessaline::run_caught([&] {
    // The pooled subjects, or the differences, as the library reads them.
    const std::size_t size = static_cast<std::size_t>(edges);
    std::vector<double> values(size * subjects);
    if (is_paired) {
      for (std::size_t k = 0; k < size * subjects; ++k) values[k] = first[k] - second[k];
    } else {
      std::memcpy(values.data(), first, size * n1 * sizeof(double));
      std::memcpy(values.data() + size * n1, second, size * n2 * sizeof(double));
    }
    // The observed labelling, then the given ones.
    std::vector<unsigned char> flags(static_cast<std::size_t>(subjects) * (count + 1), 0);
    if (!is_paired) std::fill(flags.begin() + n1, flags.begin() + subjects, 1);
    for (std::size_t k = 0; k < static_cast<std::size_t>(subjects) * count; ++k) {
      flags[subjects + k] = static_cast<unsigned char>(given[k]);
    }
    const tessaline::EdgeColumns columns{values.data(), edges, subjects};
    tessaline::edge_statistics(columns, is_paired, flags.data(), t);
    const tessaline::SuprathresholdComponents observed =
        tessaline::suprathreshold_components(nodes, t, cut, which);
    const std::vector<int> largest = tessaline::permutation_extents(
        nodes, columns, is_paired, flags.data() + subjects, count, cut, which, thread_count);
    std::memcpy(component, observed.edge_component.data(), size * sizeof(int));
    *components = static_cast<int>(observed.extents.size());
    for (int c = 0; c < *components; ++c) {
      extents[c] = observed.extents[c];
      sizes[c] = observed.nodes[c];
    }
    if (count > 0) std::memcpy(null, largest.data(), static_cast<std::size_t>(count) * sizeof(int));
  });
  tessaline_r::raise_unless_done(outcome, nodes);
  UNPROTECT(1);
  return result;
}
