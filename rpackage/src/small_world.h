#pragma once

#include <Rinternals.h>

// The package's .Call routines for the small-world analysis, for the
// registration table. The R layer checks every argument before it calls
// them: adjacency is a square integer matrix, symmetric, 0 or 1 off the
// diagonal, 0 on it; model is one of the model names below; swaps, threads
// and the flags are single values of the stated types.
extern "C" {

// C (all nodes), C (defined nodes), L, E (unit lengths), components, size
// and label of the largest, edges, as one double vector, and the component label
// of every node as an integer vector: list(measures, labels).
SEXP tl_call_small_world_measure(SEXP adjacency, SEXP threads);

// Builds one reference graph of the network of n nodes given by its edges
// (ends: 1-based, two per edge, each edge once; model "rewire",
// "latticize", "gnm" or "ring"; swaps is the total number of swaps to
// attempt, a double) and measures it in the same call: C (all), C
// (defined), L, E (NA unless efficiency), components, size and label of the
// largest, edges, attempted and accepted swaps, and whether the
// latticization converged (1 or 0; NA for the other models). For
// "latticize", swaps is the most tries, patience (a double) the tries
// without a shorter ring after which it stops (0: never), and ring
// "random" (a fresh ring order per graph) or "given" (the labels' order).
// Draws come from R's generator. The edges, not the matrix, travel to
// wherever the call runs.
SEXP tl_call_small_world_reference(SEXP n, SEXP ends, SEXP model, SEXP swaps, SEXP patience, SEXP ring,
                                   SEXP connected, SEXP efficiency, SEXP threads);

// The reference graph itself: list(adjacency, c(attempted, accepted,
// converged)).
SEXP tl_call_small_world_generate(SEXP n, SEXP ends, SEXP model, SEXP swaps, SEXP patience, SEXP ring,
                                  SEXP connected);
}
