#include <cstddef>
#include <optional>
#include <vector>

#include "adjacency_input.h"
#include "call_arguments.h"
#include "calls.h"
#include "connectivity/connectivity.h"
#include "hop_results.h"
#include "outcome_errors.h"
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
  tessaline_r::raise_unless_done(outcome, n);
  const SEXP result = tessaline_r::reached_list(flags, n, mean);
  UNPROTECT(1);
  return result;
}

// list(membership, largest label, its size, number of searches); n >= 1.
SEXP tl_call_components(SEXP adj) {
  const AdjacencyArgument argument = tessaline_r::adjacency_argument(adj, 1);
  const int n = argument.n;
  SEXP membership = PROTECT(Rf_allocVector(INTSXP, n));
  int* labels = INTEGER(membership);
  tessaline::Components components;
  const Outcome outcome = tessaline::run_caught([&] {
    const AdjacencyInts adjacency(argument, false);
    components = tessaline::label_components(adjacency.view());
    for (int k = 0; k < n; ++k) labels[k] = components.label[static_cast<std::size_t>(k)];
    components.label = std::vector<int>();
  });
  tessaline_r::raise_unless_done(outcome, n);
  const SEXP result = tessaline_r::components_list(membership, components);
  UNPROTECT(1);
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
      // One set of row bits serves both the labels and the searches; the
      // row-bits forms give the matrix forms' bits.
      const tessaline::RowBits rows(adjacency.view(), thread_count);
      const std::optional<double> whole =
          tessaline::largest_component_path_length(rows, tessaline::label_components(rows), thread_count);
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
  tessaline_r::raise_unless_done(outcome, n);
  return Rf_ScalarReal(reaches_nothing ? NA_REAL : length);
}
