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

// The weighted measures of an edge list (sparse_weighted_calls.cpp).
SEXP tl_call_sparse_weighted(SEXP measure, SEXP n, SEXP from, SEXP to, SEXP lengths, SEXP symmetric,
                             SEXP threads, SEXP distances);
}

// Thresholding and resilience (threshold_calls.cpp, resilience_calls.cpp);
// these also refuse, by an R error, arguments the R layer would not pass.
extern "C" {
SEXP tl_call_threshold(SEXP similarity, SEXP signed_keys, SEXP backbone, SEXP counts, SEXP values);
SEXP tl_call_threshold_series(SEXP series, SEXP signed_keys, SEXP backbone, SEXP counts, SEXP values,
                              SEXP threads);
SEXP tl_call_series_correlations(SEXP series, SEXP threads);
SEXP tl_call_degree_orders(SEXP adj);
SEXP tl_call_betweenness_orders(SEXP adj, SEXP threads);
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

// A tl_graph's native handle (graph_handle.cpp) and its hop and node
// measures (sparse_calls.cpp); the limits the R layer checks against.
extern "C" {
SEXP tl_call_graph_build(SEXP n, SEXP from, SEXP to, SEXP symmetric);
SEXP tl_call_graph_live(SEXP pointer, SEXP n, SEXP from, SEXP to, SEXP symmetric);
SEXP tl_call_graph_info(SEXP pointer);
SEXP tl_call_graph_measure(SEXP graph, SEXP measure, SEXP node, SEXP loops, SEXP threads);
SEXP tl_call_limits();
}

// A chunk of one network's reference graphs (small_world_batch.cpp): for
// each 1-based place r of places, the random model's graph and then the
// lattice model's (lattice "none": no lattice graphs) of network `network`,
// drawn by the library from the streams its key (the call's seed words,
// an integer vector) gives that network, reference and model, on up to
// `threads` threads, and measured as tl_call_small_world_reference
// measures them. Returns list(random = , lattice = ): a matrix per model,
// one row per place, its columns the fields that routine returns (with
// C_w, L_w, E_w when lengths is not NULL; NA for a model whose carries
// element is FALSE), with keep the graphs' edge lists as the attribute
// "edges". The same at every thread count and in every split of the
// places; R's generator is not touched. With weighted_lattice TRUE and
// strengths given, the lattice scores ring distance times strength.
extern "C" {
SEXP tl_call_small_world_batch(SEXP n, SEXP ends, SEXP strengths, SEXP lengths, SEXP limit, SEXP carries,
                               SEXP random, SEXP swaps, SEXP lattice, SEXP lattice_swaps, SEXP patience,
                               SEXP ring, SEXP connected, SEXP efficiency, SEXP local, SEXP keep,
                               SEXP threads, SEXP key, SEXP network, SEXP places, SEXP weighted_lattice);
}

// The whole-graph path length and efficiency of an edge list split by ranges
// of sources: one range's counts, and the whole from every range's counts
// (source_range_calls.cpp).
extern "C" {
SEXP tl_call_range_counts(SEXP measure, SEXP n, SEXP from, SEXP to, SEXP symmetric, SEXP first, SEXP last,
                          SEXP threads);
SEXP tl_call_combine_ranges(SEXP measure, SEXP parts);
}

// The network-based statistic of two groups' edge values (inference_calls.cpp).
extern "C" {
SEXP tl_call_nbs(SEXP x, SEXP y, SEXP n, SEXP threshold, SEXP tail, SEXP paired, SEXP labels, SEXP threads);
}

// The small-world propensity's measures (propensity_calls.cpp).
extern "C" {
SEXP tl_call_propensity(SEXP n, SEXP network, SEXP random, SEXP weighted, SEXP threads);
}

// Betweenness centrality of an edge list (centrality_calls.cpp).
extern "C" {
SEXP tl_call_betweenness(SEXP n, SEXP from, SEXP to, SEXP lengths, SEXP symmetric, SEXP directed, SEXP edges,
                         SEXP threads);
}

// Modules and the rich club of an edge list (module_calls.cpp,
// rich_club_calls.cpp).
extern "C" {
SEXP tl_call_modules(SEXP measure, SEXP n, SEXP from, SEXP to, SEXP weights, SEXP symmetric, SEXP membership,
                     SEXP modules, SEXP resolution, SEXP seed);
SEXP tl_call_rich_club(SEXP n, SEXP from, SEXP to, SEXP symmetric);
}
