#include <R.h>
#include <Rinternals.h>

#include <climits>
#include <cstdint>
#include <cstring>
#include <vector>

#include "call_arguments.h"
#include "calls.h"
#include "small_world_calls.h"

// A chunk of one network's reference graphs in one call, built by the
// library on the call's threads: reference r (a 1-based place among the
// network's) draws its random model's graph and its lattice model's from
// the streams the library derives from the call's seed words, the network
// and r (see build_reference_batch), with no draw from R. Each is measured
// as tl_call_small_world_reference measures a graph. The results come back
// as one matrix per model, a row per reference in the order of the places,
// rather than as a vector per graph for R to bind.
//
// The arguments are checked and the results allocated while no C++ object
// exists (an R error skips destructors); the C++ work, the batch and its
// pointers included, runs inside run_reference_work.

namespace {

// The model's matrix of NA, named by field, with its edge lists as the
// attribute "edges" when kept; protected once, for the caller to release.
SEXP allocate_model(const tessaline::ReferenceRequest& request, int references, bool weighted, bool keep) {
  SEXP values = PROTECT(Rf_allocMatrix(REALSXP, references, tessaline_r::field_count(true, weighted)));
  SEXP columns = PROTECT(Rf_allocVector(VECSXP, 2));
  SET_VECTOR_ELT(columns, 1, tessaline_r::field_names(true, weighted));
  Rf_setAttrib(values, R_DimNamesSymbol, columns);
  UNPROTECT(1);
  double* all = REAL(values);
  for (R_xlen_t k = 0; k < XLENGTH(values); ++k) all[k] = NA_REAL;
  if (keep) {
    const auto edges = static_cast<int>(request.ends_length / 2);
    SEXP graphs = PROTECT(Rf_allocVector(VECSXP, references));
    for (int r = 0; r < references; ++r) SET_VECTOR_ELT(graphs, r, Rf_allocMatrix(INTSXP, edges, 2));
    Rf_setAttrib(values, Rf_install("edges"), graphs);
    UNPROTECT(1);
  }
  return values;
}

// A model carries the network's weights only when weights are given and
// the R layer marks it as one whose graphs keep the network's edges.
tessaline::EdgeWeights carried_weights(SEXP carries, int at, const tessaline::EdgeWeights& weights) {
  return LOGICAL(carries)[at] == TRUE ? weights : tessaline::EdgeWeights{};
}

void check_key(SEXP key) {
  if (TYPEOF(key) != INTSXP || XLENGTH(key) < 1 || XLENGTH(key) > 64)
    Rf_error("'key' must be an integer vector of 1 to 64 seed words");
}

// The 1-based places of the references, each a whole number of 1 or more.
int check_places(SEXP places) {
  if (TYPEOF(places) != INTSXP) Rf_error("'places' must be an integer vector");
  if (XLENGTH(places) > INT_MAX) Rf_error("'places' must hold at most %d references", INT_MAX);
  const int* at = INTEGER(places);
  for (R_xlen_t r = 0; r < XLENGTH(places); ++r) {
    if (at[r] == NA_INTEGER || at[r] < 1)
      Rf_error("'places' must hold whole numbers of 1 or more, but element %ld does not",
               static_cast<long>(r + 1));
  }
  return static_cast<int>(XLENGTH(places));
}

}  // namespace

extern "C" SEXP tl_call_small_world_batch(SEXP n_nodes, SEXP ends, SEXP strengths, SEXP lengths, SEXP limit,
                                          SEXP carries, SEXP random, SEXP swaps, SEXP lattice,
                                          SEXP lattice_swaps, SEXP patience, SEXP ring, SEXP connected,
                                          SEXP efficiency, SEXP local, SEXP keep, SEXP threads, SEXP key,
                                          SEXP network, SEXP places, SEXP weighted_lattice) {
  check_key(key);
  const int network_place = tessaline_r::integer_scalar(network, "network", 1, INT_MAX);
  const int references = check_places(places);
  if (TYPEOF(carries) != LGLSXP || XLENGTH(carries) != 2)
    Rf_error("'carries' must be a logical vector of two");
  const bool with_lattice = TYPEOF(lattice) == STRSXP && XLENGTH(lattice) == 1 &&
                            STRING_ELT(lattice, 0) != NA_STRING &&
                            std::strcmp(CHAR(STRING_ELT(lattice, 0)), "none") != 0;
  const int model_count = with_lattice ? 2 : 1;
  tessaline::ReferenceRequest requests[2];
  // The random model's graphs take no patience and no ring order.
  SEXP no_patience = PROTECT(Rf_ScalarReal(0.0));
  SEXP given_ring = PROTECT(Rf_mkString("given"));
  requests[0] = tessaline_r::request_argument(n_nodes, ends, random, swaps, no_patience, given_ring,
                                              connected, tessaline_r::kMaxListNodes);
  UNPROTECT(2);
  if (with_lattice)
    requests[1] = tessaline_r::request_argument(n_nodes, ends, lattice, lattice_swaps, patience, ring,
                                                connected, tessaline_r::kMaxListNodes);
  const bool weighted = lengths != R_NilValue;
  const tessaline::EdgeWeights weights =
      weighted ? tessaline_r::weights_argument(requests[0], strengths, lengths, limit)
               : tessaline::EdgeWeights{};
  // lattice_cost = "weighted": the latticization scores ring distance times
  // strength (a matrix of lengths has no strengths, and keeps the binary
  // cost).
  if (tessaline_r::flag_scalar(weighted_lattice, "weighted_lattice") && with_lattice && weighted &&
      LOGICAL(carries)[1] == TRUE)
    requests[1].lattice_weights = weights.strengths;
  const bool with_efficiency = tessaline_r::flag_scalar(efficiency, "efficiency");
  const bool with_local = tessaline_r::flag_scalar(local, "local");
  const bool with_edges = tessaline_r::flag_scalar(keep, "keep");
  const int thread_count = tessaline_r::thread_scalar(threads);
  const int width = tessaline_r::field_count(true, weighted);

  SEXP result = PROTECT(Rf_allocVector(VECSXP, 2));
  SEXP names = PROTECT(Rf_allocVector(STRSXP, 2));
  SET_STRING_ELT(names, 0, Rf_mkChar("random"));
  SET_STRING_ELT(names, 1, Rf_mkChar("lattice"));
  Rf_setAttrib(result, R_NamesSymbol, names);
  UNPROTECT(1);
  for (int k = 0; k < model_count; ++k) {
    SET_VECTOR_ELT(result, k, allocate_model(requests[k], references, weighted, with_edges));
    UNPROTECT(1);
  }
  tessaline_r::run_reference_work(requests[0].n, [&] {
    tessaline::ReferenceBatch batch;
    std::vector<std::uint32_t> words(static_cast<std::size_t>(XLENGTH(key)));
    for (std::size_t k = 0; k < words.size(); ++k) words[k] = static_cast<std::uint32_t>(INTEGER(key)[k]);
    batch.key = tessaline::stream_key(words.data(), words.size());
    batch.network = static_cast<std::uint32_t>(network_place - 1);
    for (int r = 0; r < references; ++r)
      batch.references.push_back(static_cast<std::uint32_t>(INTEGER(places)[r] - 1));
    batch.efficiency = with_efficiency;
    batch.local_efficiency = with_local;
    // Where each model's graphs go: its matrix and, kept, each graph's
    // edge list, found here so that the threads touch no R object.
    std::vector<double*> values;
    std::vector<std::vector<int*>> edge_lists(static_cast<std::size_t>(model_count));
    for (int k = 0; k < model_count; ++k) {
      batch.models.push_back(tessaline::BatchModel{requests[k], carried_weights(carries, k, weights)});
      SEXP matrix = VECTOR_ELT(result, k);
      values.push_back(REAL(matrix));
      if (!with_edges) continue;
      SEXP graphs = Rf_getAttrib(matrix, Rf_install("edges"));
      for (int r = 0; r < references; ++r) edge_lists[k].push_back(INTEGER(VECTOR_ELT(graphs, r)));
    }
    // A graph's fields as the library writes them side by side, then into
    // its row of the model's matrix; the weighted columns stay NA for a
    // model that carries no weights.
    tessaline::build_reference_batch(
        batch, thread_count, [&](int item, int model, const tessaline::BuiltReference& built) {
          const auto k = static_cast<std::size_t>(model);
          std::vector<double> row(static_cast<std::size_t>(width), NA_REAL);
          tessaline_r::write_reference_fields(
              built, row.data(), with_edges ? edge_lists[k][static_cast<std::size_t>(item)] : nullptr);
          for (int f = 0; f < width; ++f)
            values[k][item + static_cast<R_xlen_t>(f) * references] = row[static_cast<std::size_t>(f)];
        });
  });
  UNPROTECT(1);
  return result;
}
