#pragma once

#include <Rinternals.h>

#include "core/sparse_graph.h"

namespace tessaline_r {

// What a routine of an undirected measure returns for find_asymmetry's
// first fault, for the R layer to refuse by name: the integer vector
// (kind, i, j), i and j 1-based, kind 1 for the edge i -> j without
// j -> i and 2 for values that differ between the two. Unprotected.
SEXP asymmetry_fault(const tessaline::ArcAsymmetry& asymmetry);

}  // namespace tessaline_r
