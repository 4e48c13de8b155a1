#pragma once

#include <Rinternals.h>

// The package's .Call routines, registered in init.cpp. Each checks its
// arguments (call_arguments.h) before anything else, although the R layer
// has checked them already, so that a call made by name cannot read out of
// bounds; allocates each result once; and runs the library's typed API
// inside run_caught (core/guard.h).
extern "C" {

SEXP tl_call_check_adjacency(SEXP adj);
SEXP tl_call_check_lengths(SEXP adj, SEXP weights, SEXP ceiling);

SEXP tl_call_reachable(SEXP adj, SEXP node);
SEXP tl_call_components(SEXP adj);
SEXP tl_call_path_length(SEXP adj, SEXP node, SEXP threads);

SEXP tl_call_degree(SEXP adj, SEXP loops);
SEXP tl_call_clustering(SEXP adj, SEXP loops, SEXP threads);

SEXP tl_call_mean_path_length(SEXP adj, SEXP weights, SEXP threads);
SEXP tl_call_efficiency(SEXP adj, SEXP weights, SEXP threads);

SEXP tl_call_ring_lattice(SEXP n, SEXP m);
SEXP tl_call_random_graph(SEXP n, SEXP m);

SEXP tl_call_local_efficiency(SEXP adj, SEXP weights, SEXP threads);
SEXP tl_call_weighted_clustering(SEXP adj, SEXP strengths, SEXP threads);
}

// Thresholding and resilience (threshold_calls.cpp, resilience_calls.cpp);
// these also refuse, by an R error, arguments the R layer would not pass.
extern "C" {
SEXP tl_call_threshold(SEXP similarity, SEXP signed_keys, SEXP backbone, SEXP counts, SEXP values);
SEXP tl_call_threshold_series(SEXP series, SEXP signed_keys, SEXP backbone, SEXP counts, SEXP values,
                              SEXP threads);
SEXP tl_call_series_correlations(SEXP series, SEXP threads);
SEXP tl_call_degree_orders(SEXP adj);
SEXP tl_call_resilience(SEXP adj, SEXP orders, SEXP efficiency, SEXP remaining, SEXP threads);
SEXP tl_call_edge_orders(SEXP adj);
SEXP tl_call_edge_resilience(SEXP adj, SEXP orders, SEXP efficiency, SEXP threads);
}

// Measures of a graph given as an edge list, which never take an n-by-n
// matrix (sparse_calls.cpp), and the matching breadth-first efficiency of a
// matrix (hop_efficiency_call.cpp).
extern "C" {
SEXP tl_call_sparse_measure(SEXP measure, SEXP n, SEXP from, SEXP to, SEXP symmetric, SEXP node, SEXP loops,
                            SEXP threads);
SEXP tl_call_hop_efficiency(SEXP adj, SEXP threads);
}
