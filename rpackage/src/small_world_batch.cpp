#include <R.h>
#include <Rinternals.h>

#include <climits>
#include <cstring>

#include "call_arguments.h"
#include "calls.h"
#include "small_world_calls.h"

// A chunk of one network's reference graphs in one call: each reference
// starts from its own generator state (a .Random.seed vector made in R),
// draws its random model's graph and then its lattice model's from that
// one stream, and both are measured as tl_call_small_world_reference
// measures them, so every value is the one that routine gives for the same
// state. The results come back as one matrix per model, a row per
// reference, rather than as a vector per graph for R to bind.

namespace {

// One model of the batch: its request (the edges are the network's) and
// the weights its graphs carry (none for a model whose graphs do not keep
// the network's edges), with its matrix of values and, with keep, the list
// of its graphs' edge lists.
struct BatchModel {
  tessaline::ReferenceRequest request;
  tessaline::EdgeWeights weights;
  double* values = nullptr;
  SEXP edges = R_NilValue;
};

// The model's matrix, named by field, with its edge lists as the attribute
// "edges" when kept; protected once, for the caller to release.
SEXP allocate_model(const BatchModel& model, int references, bool weighted, bool keep) {
  SEXP values = PROTECT(Rf_allocMatrix(REALSXP, references, tessaline_r::field_count(true, weighted)));
  SEXP columns = PROTECT(Rf_allocVector(VECSXP, 2));
  SET_VECTOR_ELT(columns, 1, tessaline_r::field_names(true, weighted));
  Rf_setAttrib(values, R_DimNamesSymbol, columns);
  UNPROTECT(1);
  if (keep) {
    const auto edges = static_cast<int>(model.request.ends_length / 2);
    SEXP graphs = PROTECT(Rf_allocVector(VECSXP, references));
    for (int r = 0; r < references; ++r) SET_VECTOR_ELT(graphs, r, Rf_allocMatrix(INTSXP, edges, 2));
    Rf_setAttrib(values, Rf_install("edges"), graphs);
    UNPROTECT(1);
  }
  return values;
}

// Measures reference r of one model into row r of its matrix (through the
// row buffer, since the library writes a graph's fields side by side).
void measure_row(const BatchModel& model, const tessaline_r::ReferenceOutput& options, SEXP row, int r,
                 int references) {
  tessaline_r::ReferenceOutput output = options;
  output.values = REAL(row);
  output.edges = model.edges == R_NilValue ? nullptr : INTEGER(VECTOR_ELT(model.edges, r));
  tessaline_r::measure_reference(model.request, model.weights, output);
  const int width = static_cast<int>(XLENGTH(row));
  const double* from = REAL(row);
  for (int k = 0; k < width; ++k) model.values[r + static_cast<R_xlen_t>(k) * references] = from[k];
}

// A model carries the network's weights only when weights are given and
// the R layer marks it as one whose graphs keep the network's edges.
tessaline::EdgeWeights carried_weights(SEXP carries, int at, const tessaline::EdgeWeights& weights) {
  return LOGICAL(carries)[at] == TRUE ? weights : tessaline::EdgeWeights{};
}

}  // namespace

extern "C" SEXP tl_call_small_world_batch(SEXP n_nodes, SEXP ends, SEXP strengths, SEXP lengths, SEXP limit,
                                          SEXP carries, SEXP random, SEXP swaps, SEXP lattice,
                                          SEXP lattice_swaps, SEXP patience, SEXP ring, SEXP connected,
                                          SEXP efficiency, SEXP local, SEXP keep, SEXP threads, SEXP seeds,
                                          SEXP weighted_lattice) {
  if (TYPEOF(seeds) != VECSXP) Rf_error("'seeds' must be a list of integer vectors");
  const R_xlen_t count = XLENGTH(seeds);
  if (count > INT_MAX) Rf_error("'seeds' must hold at most %d states", INT_MAX);
  for (R_xlen_t r = 0; r < count; ++r) {
    if (TYPEOF(VECTOR_ELT(seeds, r)) != INTSXP || XLENGTH(VECTOR_ELT(seeds, r)) < 1)
      Rf_error("'seeds' must be a list of integer vectors, but element %ld is not one",
               static_cast<long>(r + 1));
  }
  const int references = static_cast<int>(count);
  if (TYPEOF(carries) != LGLSXP || XLENGTH(carries) != 2)
    Rf_error("'carries' must be a logical vector of two");
  const bool with_lattice = TYPEOF(lattice) == STRSXP && XLENGTH(lattice) == 1 &&
                            STRING_ELT(lattice, 0) != NA_STRING &&
                            std::strcmp(CHAR(STRING_ELT(lattice, 0)), "none") != 0;
  BatchModel models[2];
  // The random model's graphs take no patience and no ring order.
  SEXP no_patience = PROTECT(Rf_ScalarReal(0.0));
  SEXP given_ring = PROTECT(Rf_mkString("given"));
  models[0].request = tessaline_r::request_argument(n_nodes, ends, random, swaps, no_patience, given_ring,
                                                    connected, tessaline_r::kMaxListNodes);
  UNPROTECT(2);
  if (with_lattice)
    models[1].request = tessaline_r::request_argument(n_nodes, ends, lattice, lattice_swaps, patience, ring,
                                                      connected, tessaline_r::kMaxListNodes);
  const bool weighted = lengths != R_NilValue;
  const tessaline::EdgeWeights weights =
      weighted ? tessaline_r::weights_argument(models[0].request, strengths, lengths, limit)
               : tessaline::EdgeWeights{};
  // lattice_cost = "weighted": the latticization scores ring distance times
  // strength (a matrix of lengths has no strengths, and keeps the binary
  // cost).
  if (tessaline_r::flag_scalar(weighted_lattice, "weighted_lattice") && with_lattice && weighted &&
      LOGICAL(carries)[1] == TRUE)
    models[1].request.lattice_weights = weights.strengths;
  tessaline_r::ReferenceOutput options;
  options.efficiency = tessaline_r::flag_scalar(efficiency, "efficiency");
  options.local_efficiency = tessaline_r::flag_scalar(local, "local");
  const bool with_edges = tessaline_r::flag_scalar(keep, "keep");
  options.threads = tessaline_r::thread_scalar(threads);

  const int model_count = with_lattice ? 2 : 1;
  SEXP result = PROTECT(Rf_allocVector(VECSXP, 2));
  SEXP names = PROTECT(Rf_allocVector(STRSXP, 2));
  SET_STRING_ELT(names, 0, Rf_mkChar("random"));
  SET_STRING_ELT(names, 1, Rf_mkChar("lattice"));
  Rf_setAttrib(result, R_NamesSymbol, names);
  UNPROTECT(1);
  for (int k = 0; k < model_count; ++k) {
    models[k].weights = carried_weights(carries, k, weights);
    SEXP values = allocate_model(models[k], references, weighted, with_edges);
    SET_VECTOR_ELT(result, k, values);
    UNPROTECT(1);
    models[k].values = REAL(values);
    models[k].edges = Rf_getAttrib(values, Rf_install("edges"));
  }
  // One row's fields as the library writes them: the weighted columns stay
  // NA for a model that carries no weights.
  SEXP row = PROTECT(Rf_allocVector(REALSXP, tessaline_r::field_count(true, weighted)));
  SEXP seed_symbol = Rf_install(".Random.seed");
  for (int r = 0; r < references; ++r) {
    // A copy: the generator's state is then R's own object, whatever the
    // caller does with its list.
    Rf_defineVar(seed_symbol, Rf_duplicate(VECTOR_ELT(seeds, r)), R_GlobalEnv);
    for (int k = 0; k < model_count; ++k) {
      for (R_xlen_t f = 0; f < XLENGTH(row); ++f) REAL(row)[f] = NA_REAL;
      measure_row(models[k], options, row, r, references);
    }
  }
  UNPROTECT(2);
  return result;
}
