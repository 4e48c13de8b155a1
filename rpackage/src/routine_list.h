// The package's .Call routines, one line each: TL_CALL(name, (arguments))
// stands for SEXP tl_call_<name>(arguments), registered for R as "name"
// (C_name in the R code) with as many arguments as the list has. calls.h
// includes this file for the declarations and init.cpp for the table that
// R_registerRoutines reads, so a new routine is one line here and its
// definition. Each routine checks its arguments (call_arguments.h) before
// anything else, although the R layer has checked them already, so that a
// call made by name cannot read out of bounds; allocates each result once;
// and runs the library's typed API inside run_caught (core/guard.h).
// The file has no include guard: each includer expands it with its own
// TL_CALL.

// Ring lattices and random graphs (generator_calls.cpp).
TL_CALL(ring_lattice, (SEXP n, SEXP m))
TL_CALL(random_graph, (SEXP n, SEXP m))

// The small-world analysis (small_world_calls.cpp, small_world_batch.cpp).
//
// small_world_measure: list(measures = c(C, C_defined, transitivity, L, E
// (NA unless efficiency), E_loc (NA unless local), components, largest,
// largest_label, edges), labels = the component label of every node) of a
// network of n nodes given by its edges (ends: 1-based, two per edge, each
// pair once, as sw_read makes them), measured in O(n + m) memory with no
// matrix; a refused edge list is an error naming 'ends'.
TL_CALL(small_world_measure, (SEXP n, SEXP ends, SEXP local, SEXP efficiency, SEXP threads))
// Builds one reference graph of the network of n nodes given by its edges
// (ends: 1-based, two per edge, each edge once; model "rewire",
// "latticize", "gnm", "ring", or "given" for the edges as they are; swaps
// is the total number of swaps to attempt, for "latticize" the most it
// attempts; patience the attempts without a shorter ring after which a
// latticization stops, 0 for never; ring "random" or "given", its ring
// order) and measures it in the same call: the measures above (E NA unless
// efficiency, E_loc unless local), the attempted and accepted swaps and
// whether the latticization converged (1 or 0, NA for the other models), by
// name, and with keep its edges as the attribute "edges" (a two-column
// integer matrix). Draws come from R's generator. The edges, not the
// matrix, travel to wherever the call runs.
// With lengths (one value >= 0, +Inf allowed, per edge of ends, in its
// order) and strengths (NULL or one finite value >= 0 per edge), a swap
// model's or the given edges carry the network's weights, and the graph is
// measured then by C_w, L_w and E_w too (NA where absent): the binary
// values are those of the same draws without lengths. With keep, the
// attribute "lengths" holds the length each row of "edges" carries.
// Refused when 28 n^2 bytes, the dense matrices of the weighted measures,
// exceed limit (read only with lengths).
TL_CALL(small_world_reference, (SEXP n, SEXP ends, SEXP strengths, SEXP lengths, SEXP model, SEXP swaps,
                                SEXP patience, SEXP ring, SEXP connected, SEXP efficiency, SEXP local,
                                SEXP keep, SEXP threads, SEXP limit))
// The reference graph itself, as an edge list: list(edges = a two-column
// integer matrix of its edges {i, j}, i < j, by i then j, swaps =
// c(attempted, accepted, converged)), in O(n + m) memory.
TL_CALL(small_world_generate, (SEXP n, SEXP ends, SEXP model, SEXP swaps, SEXP patience, SEXP ring,
                               SEXP connected))
// A chunk of one network's reference graphs: for each 1-based place r of
// places, the random model's graph and then the lattice model's (lattice
// "none": no lattice graphs) of network `network`, drawn by the library
// from the streams its key (the call's seed words, an integer vector) gives
// that network, reference and model, on up to `threads` threads, and
// measured as small_world_reference measures them. Returns list(random = ,
// lattice = ): a matrix per model, one row per place, its columns the
// fields that routine returns (with C_w, L_w, E_w when lengths is not NULL;
// NA for a model whose carries element is FALSE), with keep the graphs'
// edge lists as the attribute "edges". The same at every thread count and
// in every split of the places; R's generator is not touched. With
// weighted_lattice TRUE and strengths given, the lattice scores ring
// distance times strength.
TL_CALL(small_world_batch, (SEXP n, SEXP ends, SEXP strengths, SEXP lengths, SEXP limit, SEXP carries,
                            SEXP random, SEXP swaps, SEXP lattice, SEXP lattice_swaps, SEXP patience,
                            SEXP ring, SEXP connected, SEXP efficiency, SEXP local, SEXP keep,
                            SEXP threads, SEXP key, SEXP network, SEXP places, SEXP weighted_lattice))

// Thresholding and resilience (threshold_calls.cpp, resilience_calls.cpp);
// these also refuse, by an R error, arguments the R layer would not pass.
TL_CALL(threshold, (SEXP similarity, SEXP signed_keys, SEXP backbone, SEXP counts, SEXP values))
TL_CALL(threshold_series, (SEXP series, SEXP signed_keys, SEXP backbone, SEXP counts, SEXP values,
                           SEXP threads))
TL_CALL(series_correlations, (SEXP series, SEXP threads))
TL_CALL(resilience_edges, (SEXP graph))
TL_CALL(degree_orders, (SEXP graph))
TL_CALL(betweenness_orders, (SEXP graph, SEXP threads))
TL_CALL(resilience, (SEXP graph, SEXP orders, SEXP efficiency, SEXP remaining, SEXP threads))
TL_CALL(edge_orders, (SEXP graph))
TL_CALL(edge_resilience, (SEXP graph, SEXP orders, SEXP efficiency, SEXP threads))

// The whole-graph path length and efficiency of an edge list split by
// ranges of sources: one range's counts, and the whole from every range's
// counts (source_range_calls.cpp).
TL_CALL(range_counts, (SEXP measure, SEXP n, SEXP from, SEXP to, SEXP symmetric, SEXP first, SEXP last,
                       SEXP threads))
TL_CALL(combine_ranges, (SEXP measure, SEXP parts))

// The weighted measures of an edge list (sparse_weighted_calls.cpp).
TL_CALL(sparse_weighted, (SEXP measure, SEXP n, SEXP from, SEXP to, SEXP lengths, SEXP symmetric,
                          SEXP threads, SEXP distances))

// The native handle of a graph, a tl_graph's or a dense matrix's for one
// call (graph_handle.cpp), and its hop and node measures, those of every
// form of graph (graph_measure_calls.cpp); the limits the R layer checks
// against (call_arguments.cpp).
TL_CALL(graph_build, (SEXP n, SEXP from, SEXP to, SEXP symmetric))
TL_CALL(graph_of_matrix, (SEXP adj, SEXP edges))
TL_CALL(graph_live, (SEXP pointer, SEXP n, SEXP from, SEXP to, SEXP symmetric))
TL_CALL(graph_info, (SEXP pointer))
TL_CALL(graph_measure, (SEXP graph, SEXP measure, SEXP node, SEXP loops, SEXP threads))
TL_CALL(limits, ())

// The network-based statistic of two groups' edge values (inference_calls.cpp).
TL_CALL(nbs, (SEXP x, SEXP y, SEXP n, SEXP threshold, SEXP tail, SEXP paired, SEXP labels, SEXP threads))

// The small-world propensity's measures (propensity_calls.cpp).
TL_CALL(propensity, (SEXP n, SEXP network, SEXP random, SEXP weighted, SEXP threads))

// Betweenness centrality of an edge list (centrality_calls.cpp).
TL_CALL(betweenness, (SEXP n, SEXP from, SEXP to, SEXP lengths, SEXP symmetric, SEXP directed, SEXP edges,
                      SEXP threads))

// Modules and the rich club of an edge list (module_calls.cpp,
// rich_club_calls.cpp).
TL_CALL(modules, (SEXP measure, SEXP n, SEXP from, SEXP to, SEXP weights, SEXP symmetric, SEXP membership,
                  SEXP modules, SEXP resolution, SEXP seed))
TL_CALL(rich_club, (SEXP n, SEXP from, SEXP to, SEXP symmetric))
