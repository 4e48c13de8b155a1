#include <cstddef>
#include <optional>
#include <vector>

#include "adjacency_input.h"
#include "call_arguments.h"
#include "calls.h"
#include "connectivity/connectivity.h"
#include "settle.h"
#include "small_world/small_world.h"

using tessaline::Outcome;
using tessaline_r::AdjacencyArgument;
using tessaline_r::AdjacencyInts;

// list(reached: 1-based nodes in ascending order, the node itself included;
// mean hop distance, NA when the node reaches nothing).
SEXP tl_call_reachable(SEXP adj, SEXP node) {
  const AdjacencyArgument argument = tessaline_r::adjacency_argument(adj, 1);
  const int n = argument.n;
  const int source = tessaline_r::node_scalar(node, "node", n, false) - 1;
  SEXP visited = PROTECT(Rf_allocVector(INTSXP, n));
  int* flags = INTEGER(visited);
  double mean = 0.0;
  const Outcome outcome = tessaline::run_caught([&] {
    const AdjacencyInts adjacency(argument, false);
    mean = tessaline::reachable_set(adjacency.view(), source, flags);
  });
  tessaline_r::settle(outcome, n);

  int count = 0;
  for (int k = 0; k < n; ++k) count += flags[k] == 1;
  SEXP reached = PROTECT(Rf_allocVector(INTSXP, count));
  int* nodes = INTEGER(reached);
  for (int k = 0; k < n; ++k) {
    if (flags[k] == 1) *nodes++ = k + 1;
  }
  SEXP result = PROTECT(Rf_allocVector(VECSXP, 2));
  SET_VECTOR_ELT(result, 0, reached);
  SET_VECTOR_ELT(result, 1, Rf_ScalarReal(mean == -1.0 ? NA_REAL : mean));
  UNPROTECT(3);
  return result;
}

// list(membership, largest label, its size, number of searches); n >= 1.
SEXP tl_call_components(SEXP adj) {
  const AdjacencyArgument argument = tessaline_r::adjacency_argument(adj, 1);
  const int n = argument.n;
  SEXP membership = PROTECT(Rf_allocVector(INTSXP, n));
  int* labels = INTEGER(membership);
  int largest = 0;
  int largest_size = 0;
  int count = 0;
  const Outcome outcome = tessaline::run_caught([&] {
    const AdjacencyInts adjacency(argument, false);
    const tessaline::Components components = tessaline::label_components(adjacency.view());
    for (int k = 0; k < n; ++k) labels[k] = components.label[static_cast<std::size_t>(k)];
    largest = components.largest_label;
    largest_size = components.largest_size;
    count = components.searches;
  });
  tessaline_r::settle(outcome, n);

  SEXP result = PROTECT(Rf_allocVector(VECSXP, 4));
  SET_VECTOR_ELT(result, 0, membership);
  SET_VECTOR_ELT(result, 1, Rf_ScalarInteger(largest));
  SET_VECTOR_ELT(result, 2, Rf_ScalarInteger(largest_size));
  SET_VECTOR_ELT(result, 3, Rf_ScalarInteger(count));
  UNPROTECT(2);
  return result;
}

// The characteristic path length from a 1-based node, or from the label of
// the largest component when node is NA, over the size of that node's reach
// (the node included). NA when the node reaches nothing.
SEXP tl_call_path_length(SEXP adj, SEXP node, SEXP threads) {
  const AdjacencyArgument argument = tessaline_r::adjacency_argument(adj, 1);
  const int n = argument.n;
  const int given = tessaline_r::node_scalar(node, "node", n, true);
  const int thread_count = tessaline_r::thread_scalar(threads);
  double length = 0.0;
  bool reaches_nothing = false;
  const Outcome outcome = tessaline::run_caught([&] {
    const AdjacencyInts adjacency(argument, false);
    if (given == NA_INTEGER) {
      const std::optional<double> whole = tessaline::largest_component_path_length(
          adjacency.view(), tessaline::label_components(adjacency.view()), thread_count);
      reaches_nothing = !whole;
      if (whole) length = *whole;
      return;
    }
    const int source = given - 1;
    int divisor = 0;
    std::vector<int> visited(static_cast<std::size_t>(n));
    tessaline::reachable_set(adjacency.view(), source, visited.data());
    for (const int flag : visited) divisor += flag == 1;
    reaches_nothing = divisor <= 1;
    if (!reaches_nothing) {
      length = tessaline::characteristic_path_length(adjacency.view(), source, divisor, thread_count);
    }
  });
  tessaline_r::settle(outcome, n);
  return Rf_ScalarReal(reaches_nothing ? NA_REAL : length);
}
