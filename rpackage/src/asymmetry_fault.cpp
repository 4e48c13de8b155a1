/*
 * Turns an asymmetry record into an R integer vector with a single allocation, so nothing here
 * needs PROTECT.
 */
#include "asymmetry_fault.h"

namespace tessaline_r {

SEXP asymmetry_fault(const tessaline::ArcAsymmetry& asymmetry) {
  SEXP fault_at = Rf_allocVector(INTSXP, 3);
  INTEGER(fault_at)[0] = asymmetry.kind == tessaline::ArcAsymmetry::kMissingReverse ? 1 : 2;
  INTEGER(fault_at)[1] = asymmetry.from + 1;
  INTEGER(fault_at)[2] = asymmetry.to + 1;
  return fault_at;
}

}  // namespace tessaline_r
