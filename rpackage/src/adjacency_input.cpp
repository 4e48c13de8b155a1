/*
 * Splits reading a matrix in two: adjacency_argument may raise an R error and owns nothing, while
 * AdjacencyInts may allocate and serves the ints from R's storage or its own copy.
 */
#include "adjacency_input.h"

#include <cstddef>

#include "call_arguments.h"

namespace tessaline_r {

namespace {

bool has_diagonal_edge(const int* ints, int n) {
  // Stepping by n + 1 visits the diagonal: positions 0, 4 and 8 for n = 3, none for n = 0.
  const std::size_t step = static_cast<std::size_t>(n) + 1;
  for (std::size_t at = 0; at < static_cast<std::size_t>(n) * n; at += step) {
    if (ints[at] == 1) return true;
  }
  return false;
}

}  // namespace

AdjacencyArgument adjacency_argument(SEXP adj, int min_nodes) {
  AdjacencyArgument argument;
  argument.n = square_matrix(adj, "adj", min_nodes);
  if (TYPEOF(adj) == REALSXP) {
    argument.doubles = REAL(adj);
  } else if (TYPEOF(adj) == LGLSXP) {
    argument.ints = LOGICAL(adj);
  } else {
    argument.ints = INTEGER(adj);
  }
  return argument;
}

AdjacencyInts::AdjacencyInts(const AdjacencyArgument& argument, bool clear_diagonal) : n_(argument.n) {
  const std::size_t entries = static_cast<std::size_t>(n_) * static_cast<std::size_t>(n_);
  if (argument.ints != nullptr && !(clear_diagonal && has_diagonal_edge(argument.ints, n_))) {
    // Borrowed, so the R matrix must outlive this object.
    data_ = argument.ints;
    return;
  }
  copy_.resize(entries);
  if (argument.ints != nullptr) {
    for (std::size_t at = 0; at < entries; ++at) copy_[at] = argument.ints[at];
  } else {
    // NA and NaN compare unequal to 1.0 and become 0.
    for (std::size_t at = 0; at < entries; ++at) copy_[at] = argument.doubles[at] == 1.0 ? 1 : 0;
  }
  if (clear_diagonal) {
    for (std::size_t at = 0; at < entries; at += static_cast<std::size_t>(n_) + 1) copy_[at] = 0;
  }
  // Taken after the resize, since data_ points into copy_.
  data_ = copy_.data();
}

}  // namespace tessaline_r
