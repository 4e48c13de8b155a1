#pragma once

#include <Rinternals.h>

#include "connectivity/connectivity.h"

namespace tessaline_r {

// The R results of the hop searches, shared by the matrix and the sparse
// routines, made in the routine's frame once the guarded work is done.

// list(reached: the 1-based nodes whose flag (of n) is 1, ascending; the
// mean hop distance, NA for the library's -1.0).
SEXP reached_list(const int* flags, int n, double mean);

// list(membership, largest label, its size, number of searches).
SEXP components_list(SEXP membership, const tessaline::Components& components);

}  // namespace tessaline_r
