#pragma once

#include <Rinternals.h>

#include <functional>

#include "small_world/small_world.h"

// The package's .Call routines for the small-world analysis, for the
// registration table. Each checks its arguments' types, lengths and ranges
// and names the one it refuses; the library checks the edge list. The
// results are named from the library's field tables (small_world.h there).
extern "C" {

// list(measures = c(C, C_defined, transitivity, L, E (NA unless
// efficiency), E_loc (NA unless local), components, largest, largest_label,
// edges), labels = the component label of every node) of a square integer
// matrix (symmetric, 0 or 1 off the diagonal, as the R layer makes it; any
// other entry is read as no edge).
SEXP tl_call_small_world_measure(SEXP adjacency, SEXP local, SEXP efficiency, SEXP threads);

// The same list, the same values, of a network of n nodes given by its
// edges (ends: 1-based, two per edge, each pair once, as sw_edge_ends makes
// them), measured in O(n + m) memory with no matrix; a refused edge list is
// an error naming 'ends'.
SEXP tl_call_small_world_measure_edges(SEXP n, SEXP ends, SEXP local, SEXP efficiency, SEXP threads);

// Builds one reference graph of the network of n nodes given by its edges
// (ends: 1-based, two per edge, each edge once; model "rewire",
// "latticize", "gnm", "ring", or "given" for the edges as they are; swaps
// is the total number of swaps to attempt, for "latticize" the most it
// attempts; patience the attempts without a shorter ring after which a
// latticization stops, 0 for never; ring "random" or "given", its ring
// order) and measures it in the same call: the measures above (E NA unless
// efficiency, E_loc unless local), the attempted and accepted swaps and whether the
// latticization converged (1 or 0, NA for the other models), by name, and
// with keep its edges as the attribute "edges" (a two-column integer
// matrix). Draws come from R's generator. The edges, not the matrix, travel
// to wherever the call runs.
SEXP tl_call_small_world_reference(SEXP n, SEXP ends, SEXP model, SEXP swaps, SEXP patience, SEXP ring,
                                   SEXP connected, SEXP efficiency, SEXP local, SEXP keep, SEXP threads);

// The same reference graph of a swap model or the given edges, its edges
// carrying the network's weights (strengths: NULL or one finite value >= 0
// per edge of ends, in its order; lengths: one value >= 0, +Inf allowed,
// per edge), measured as above and then by C_w, L_w and E_w (NA where
// absent): the binary values are those of tl_call_small_world_reference for
// the same draws. With keep, the attribute "lengths" holds the length each
// row of "edges" carries. Refused when 28 n^2 bytes, the dense matrices of
// the weighted measures, exceed limit.
SEXP tl_call_small_world_weighted_reference(SEXP n, SEXP ends, SEXP strengths, SEXP lengths, SEXP model,
                                            SEXP swaps, SEXP patience, SEXP ring, SEXP connected,
                                            SEXP efficiency, SEXP local, SEXP keep, SEXP threads, SEXP limit);

// The reference graph itself: list(adjacency, swaps = c(attempted,
// accepted, converged)).
SEXP tl_call_small_world_generate(SEXP n, SEXP ends, SEXP model, SEXP swaps, SEXP patience, SEXP ring,
                                  SEXP connected);

// The same graph, for the same draws, as an edge list: list(edges = a
// two-column integer matrix of its edges {i, j}, i < j, by i then j, swaps =
// as above), in O(n + m) memory, so n may pass the matrix's limit.
SEXP tl_call_small_world_generate_edges(SEXP n, SEXP ends, SEXP model, SEXP swaps, SEXP patience, SEXP ring,
                                        SEXP connected);
}

// The pieces the reference routines share with the batch of references
// (small_world_batch.cpp).
namespace tessaline_r {

// The length of a vector of fields: the measures, then with_swaps the swap
// counts and converged, then with_weighted C_w, L_w and E_w; and their
// names, from the library's field tables.
int field_count(bool with_swaps, bool with_weighted);
SEXP field_names(bool with_swaps, bool with_weighted);

// The request of a reference routine's arguments, each checked and named
// when refused (n at most most_nodes: the routines that write an n x n
// matrix take fewer nodes than those that keep edge lists); and the weights
// (strengths may be NULL) checked against the edges of the request, refused
// when 28 n^2 bytes exceed limit.
tessaline::ReferenceRequest request_argument(SEXP n, SEXP ends, SEXP model, SEXP swaps, SEXP patience,
                                             SEXP ring, SEXP connected, int most_nodes);
tessaline::EdgeWeights weights_argument(const tessaline::ReferenceRequest& request, SEXP strengths,
                                        SEXP lengths, SEXP limit);

// Where one reference graph's results go, all allocated by the caller:
// values holds field_count(true, weighted) doubles; edges (or nullptr)
// 2 m ints, the first ends then the second; carried (or nullptr) the m
// lengths its edges carry.
struct ReferenceOutput {
  double* values = nullptr;
  int* edges = nullptr;
  double* carried = nullptr;
  bool efficiency = false;
  bool local_efficiency = false;
  int threads = 1;
};

// Builds one reference graph from R's generator as it stands (taking and
// handing back its state around the draws) and measures it into output.
// Raises the library's refusal, an allocation failure or an interrupt as an
// R error or R's interrupt once the C++ work has unwound; so the caller
// holds no C++ object that needs destroying.
void measure_reference(const tessaline::ReferenceRequest& request, const tessaline::EdgeWeights& weights,
                       const ReferenceOutput& output);

// A built reference's fields, field_count(true, weighted) doubles, into out
// (the weighted ones only when it has them), and with edge_list its edges,
// the first ends then the second. Writes only there: safe on any thread.
void write_reference_fields(const tessaline::BuiltReference& built, double* out, int* edge_list);

// Runs work, the library's part of a routine, guarded; then
// before_settling (when set); then raises the library's refusal of an edge
// list (std::invalid_argument, as an error naming 'ends'), a failure or an
// interrupt, once no C++ frame of the work is left.
void run_reference_work(int n, const std::function<void()>& work,
                        const std::function<void()>& before_settling = nullptr);

}  // namespace tessaline_r
