#include <Rinternals.h>

#include <cmath>
#include <cstddef>
#include <vector>

#include "call_arguments.h"
#include "calls.h"
#include "propensity/propensity.h"
#include "outcome_errors.h"

namespace {

// The n*(n-1)/2 upper-triangle entries of a graph, each 0 or finite and
// above 0, refused naming arg.
const double* upper_entries(SEXP x, const char* arg, int n) {
  const double pairs = static_cast<double>(n) * (n - 1) / 2;
  if (TYPEOF(x) != REALSXP || static_cast<double>(XLENGTH(x)) != pairs) {
    Rf_error("'%s' must be a numeric vector of the %.0f pairs of the nodes", arg, pairs);
  }
  const double* values = REAL(x);
  for (R_xlen_t k = 0; k < XLENGTH(x); ++k) {
    if (!(values[k] == 0.0 || (values[k] > 0.0 && std::isfinite(values[k])))) {
      Rf_error("'%s' must hold 0 or finite strengths above 0", arg);
    }
  }
  return values;
}

}  // namespace

// The small-world propensity's measures of a network and its references:
// a 2 x 3 matrix, rows C and L (NA where L is undefined), columns the
// network, its dealt ring lattice and the random reference given.
SEXP tl_call_propensity(SEXP n, SEXP network, SEXP random, SEXP weighted, SEXP threads) {
  const int nodes = tessaline_r::integer_scalar(n, "n", 2, tessaline_r::kMaxNodes);
  const double* observed = upper_entries(network, "network", nodes);
  const double* shuffled = upper_entries(random, "random", nodes);
  const bool is_weighted = tessaline_r::flag_scalar(weighted, "weighted");
  const int thread_count = tessaline_r::thread_scalar(threads);
  SEXP result = PROTECT(Rf_allocMatrix(REALSXP, 2, 3));
  double* out = REAL(result);
  const tessaline::Outcome outcome = tessaline::run_caught([&] {
    const std::vector<double> lattice = tessaline::dealt_ring_lattice(nodes, observed);
    const double* graphs[3] = {observed, lattice.data(), shuffled};
    for (int g = 0; g < 3; ++g) {
      const tessaline::PropensityMeasures measures =
          tessaline::propensity_measures(nodes, graphs[g], is_weighted, thread_count);
      out[2 * g] = measures.clustering;
      out[2 * g + 1] = measures.path_length.value_or(NA_REAL);
    }
  });
  tessaline_r::raise_unless_done(outcome, nodes);
  UNPROTECT(1);
  return result;
}
