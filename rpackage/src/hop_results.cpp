/*
 * Packs finished hop-search results into unnamed R lists, whose elements are told apart by
 * position alone.
 */
#include "hop_results.h"

namespace tessaline_r {

SEXP reached_list(const int* flags, int n, double mean) {
  int count = 0;
  // Counting first sizes the vector exactly for the second pass: flags 1, 0, 1 give count 2, then
  // nodes 1 and 3.
  for (int k = 0; k < n; ++k) count += flags[k] == 1;
  SEXP reached = PROTECT(Rf_allocVector(INTSXP, count));
  int* nodes = INTEGER(reached);
  for (int k = 0; k < n; ++k) {
    if (flags[k] == 1) *nodes++ = k + 1;
  }
  SEXP result = PROTECT(Rf_allocVector(VECSXP, 2));
  SET_VECTOR_ELT(result, 0, reached);
  // The new scalar needs no PROTECT of its own, being stored at once in the protected list.
  SET_VECTOR_ELT(result, 1, Rf_ScalarReal(mean == -1.0 ? NA_REAL : mean));
  UNPROTECT(2);
  return result;
}

SEXP components_list(SEXP membership, const tessaline::Components& components) {
  // This allocation can trigger a collection, so the caller must still hold membership protected;
  // it is stored here without a copy.
  SEXP result = PROTECT(Rf_allocVector(VECSXP, 4));
  SET_VECTOR_ELT(result, 0, membership);
  SET_VECTOR_ELT(result, 1, Rf_ScalarInteger(components.largest_label));
  SET_VECTOR_ELT(result, 2, Rf_ScalarInteger(components.largest_size));
  SET_VECTOR_ELT(result, 3, Rf_ScalarInteger(components.searches));
  UNPROTECT(1);
  return result;
}

}  // namespace tessaline_r
