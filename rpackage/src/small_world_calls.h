#pragma once

#include <Rinternals.h>

#include <functional>

#include "small_world/small_world.h"

// The package's .Call routines for the small-world analysis are declared
// with the others (calls.h, from routine_list.h). Each checks its arguments'
// types, lengths and ranges and names the one it refuses; the library
// checks the edge list. The results are named from the library's field
// tables (small_world.h there).
#include "calls.h"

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
