#include <cmath>
#include <cstddef>
#include <vector>

#include "calls.h"
#include "settle.h"
#include "thresholding/thresholding.h"

using tessaline::Outcome;

namespace {

// A scalar TRUE or FALSE, or an R error naming what it is.
bool flag_of(SEXP x, const char* what) {
  if (TYPEOF(x) != LGLSXP || XLENGTH(x) != 1 || LOGICAL(x)[0] == NA_LOGICAL) {
    Rf_error("'%s' must be TRUE or FALSE", what);
  }
  return LOGICAL(x)[0] == 1;
}

}  // namespace

// list of list(adjacency, strengths), one per count (or, when counts is
// NULL, per value): see thresholding.h. The R layer checks the matrix for
// symmetry and names the arguments; this routine refuses by itself whatever
// would make the library misread memory or misorder: a matrix that is not a
// square double one, a non-finite entry above the diagonal, a count outside
// 0..n(n-1)/2, a non-finite value.
SEXP tl_call_threshold(SEXP similarity, SEXP signed_keys, SEXP backbone, SEXP counts, SEXP values) {
  if (TYPEOF(similarity) != REALSXP || !Rf_isMatrix(similarity) ||
      Rf_nrows(similarity) != Rf_ncols(similarity) || Rf_nrows(similarity) < 1) {
    Rf_error("the similarities must be a square double matrix of at least one row");
  }
  const int n = Rf_nrows(similarity);
  const double* r = REAL(similarity);
  for (int j = 1; j < n; ++j) {
    for (int i = 0; i < j; ++i) {
      if (!std::isfinite(r[static_cast<std::size_t>(i) + static_cast<std::size_t>(j) * n])) {
        Rf_error("the similarity [%d, %d] is not finite", i + 1, j + 1);
      }
    }
  }
  const bool by_sign = flag_of(signed_keys, "signed");
  const bool with_tree = flag_of(backbone, "backbone");
  const bool by_count = !Rf_isNull(counts);
  const double pairs = static_cast<double>(n) * static_cast<double>(n - 1) / 2.0;
  if (by_count ? TYPEOF(counts) != REALSXP : TYPEOF(values) != REALSXP) {
    Rf_error("the counts or the values must be a double vector");
  }
  const R_xlen_t graphs = XLENGTH(by_count ? counts : values);
  const double* wanted = REAL(by_count ? counts : values);
  for (R_xlen_t g = 0; g < graphs; ++g) {
    const double x = wanted[g];
    if (by_count ? !(x >= 0.0 && x <= pairs && x == std::floor(x)) : !std::isfinite(x)) {
      Rf_error("the count or value %g is out of range", x);
    }
  }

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
  const Outcome outcome = tessaline::run_caught([&] {
    const auto ranked = tessaline::rank_pairs(tessaline::WeightView(r, n), by_sign);
    const std::vector<char> tree =
        with_tree ? tessaline::maximum_spanning_tree(ranked, n) : std::vector<char>();
    for (R_xlen_t g = 0; g < graphs; ++g) {
      const std::vector<char> kept =
          by_count ? tessaline::keep_strongest(ranked, tree, static_cast<std::size_t>(wanted[g]))
                   : tessaline::keep_at_least(ranked, tree, wanted[g]);
      SEXP graph = VECTOR_ELT(result, g);
      tessaline::write_threshold_graph(ranked, kept,
                                       tessaline::MutableAdjacencyView(INTEGER(VECTOR_ELT(graph, 0)), n),
                                       tessaline::DistanceView(REAL(VECTOR_ELT(graph, 1)), n));
    }
  });
  tessaline_r::settle(outcome, n);
  UNPROTECT(1);
  return result;
}
