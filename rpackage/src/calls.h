#pragma once

#include <Rinternals.h>

// The package's .Call routines, registered in init.cpp. Each takes arguments
// that the R layer has checked (types, shapes, ranges), allocates each result
// once, and runs the library's typed API inside run_guarded.
extern "C" {

SEXP tl_call_check_adjacency(SEXP adj);
SEXP tl_call_check_lengths(SEXP adj, SEXP weights);

SEXP tl_call_reachable(SEXP adj, SEXP node);
SEXP tl_call_components(SEXP adj);
SEXP tl_call_path_length(SEXP adj, SEXP node, SEXP threads);

SEXP tl_call_degree(SEXP adj, SEXP loops);
SEXP tl_call_clustering(SEXP adj, SEXP loops, SEXP threads);

SEXP tl_call_mean_path_length(SEXP adj, SEXP weights, SEXP exponent, SEXP threads);
SEXP tl_call_efficiency(SEXP adj, SEXP weights, SEXP exponent, SEXP threads);

SEXP tl_call_ring_lattice(SEXP n, SEXP m);
SEXP tl_call_random_graph(SEXP n, SEXP m);

SEXP tl_call_local_efficiency(SEXP adj, SEXP weights, SEXP exponent, SEXP threads);
SEXP tl_call_weighted_clustering(SEXP adj, SEXP strengths, SEXP threads);
}
