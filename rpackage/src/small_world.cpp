#include "small_world.h"

#include <R.h>
#include <R_ext/Random.h>

#include <cstring>
#include <memory>
#include <vector>

#include "connectivity/connectivity.h"
#include "core/matrix_view.h"
#include "core/row_bits.h"
#include "generators/generators.h"
#include "node_measures/node_measures.h"
#include "settle.h"
#include "uniform_draws_from_r.h"

// Every routine here reads its arguments, allocates its results and takes
// R's generator state while no C++ object exists yet; all the C++ work runs
// inside run_caught, and R's errors (or R's interrupt) are raised only after
// it has returned and unwound its frames.

namespace {

using tessaline::AdjacencyView;
using tessaline::MutableAdjacencyView;
using tessaline::Outcome;
using tessaline::RowBits;
using tessaline::SwapCounts;

enum class Model { kRewire, kLatticize, kGnm, kRing };

// The order of the measures in the vectors handed back to R.
enum MeasureField {
  kClusteringAll,
  kClusteringDefined,
  kPathLength,
  kEfficiency,
  kComponents,
  kLargestSize,
  kLargestLabel,
  kEdges,
  kMeasureFields
};
enum ReferenceField { kSwapsAttempted = kMeasureFields, kSwapsAccepted, kConverged, kReferenceFields };

Model model_of(SEXP model) {
  const char* name = CHAR(STRING_ELT(model, 0));
  if (std::strcmp(name, "latticize") == 0) return Model::kLatticize;
  if (std::strcmp(name, "gnm") == 0) return Model::kGnm;
  if (std::strcmp(name, "ring") == 0) return Model::kRing;
  return Model::kRewire;
}

bool draws_from_r(Model model) { return model != Model::kRing; }

long long edge_count(const AdjacencyView& adjacency) {
  long long edges = 0;
  for (int col = 1; col < adjacency.size(); ++col) {
    const int* column = adjacency.column(col);
    for (int row = 0; row < col; ++row) edges += column[row] == 1;
  }
  return edges;
}

// The network given by its edges (1-based ends, two per edge) as row bits,
// both ways round.
RowBits rows_of_edges(const int* ends, long long edges, int n) {
  RowBits rows = RowBits::all_clear(n);
  for (long long e = 0; e < edges; ++e) {
    const int i = ends[2 * e] - 1;
    const int j = ends[2 * e + 1] - 1;
    tessaline::set_bit(rows.row(i), j);
    tessaline::set_bit(rows.row(j), i);
  }
  return rows;
}

bool swaps_edges(Model model) { return model == Model::kRewire || model == Model::kLatticize; }

// G(n, m) or the ring lattice of the network's edge count, into graph (n*n
// ints, all 0).
void generate_matrix(Model model, long long edges, int n, int* graph, tessaline::UniformDraws& draws) {
  const MutableAdjacencyView view(graph, n);
  if (model == Model::kGnm)
    tessaline::uniform_random_graph(view, edges, draws);
  else
    tessaline::ring_lattice(view, static_cast<int>(edges));
}

// The reference graph of the model as row bits. The swaps work from the
// network's edges and hand back their final graph as rows, the graph the
// matrix form writes for the same draws; G(n, m) and the ring lattice are
// generated into a matrix and read back, since they have no other form.
// What the routines that build a reference graph are asked: the network's
// edges (1-based ends, two per edge), the model and its swaps, read from R
// once, before any C++ object exists. For the lattice model, swaps is the
// most tries, patience the tries without a shorter ring after which it
// stops (0: never), and ring "random" or "given"; the other models ignore
// both.
struct SwapRequest {
  int n;
  const int* ends;
  long long edges;
  Model model;
  long long swaps;
  bool connected;
  tessaline::LatticeEffort lattice;
};

// A count of tries from R: a double, NA or below 0 read as 0, and at most
// 2^62 (the R layer allows 2^52).
long long tries_of(SEXP tries) {
  const double value = Rf_asReal(tries);
  if (!(value >= 0)) return 0;
  return value < 0x1p62 ? static_cast<long long>(value) : static_cast<long long>(0x1p62);
}

tessaline::RingOrder ring_of(SEXP ring) {
  const bool given =
      TYPEOF(ring) == STRSXP && XLENGTH(ring) == 1 && std::strcmp(CHAR(STRING_ELT(ring, 0)), "given") == 0;
  return given ? tessaline::RingOrder::kGiven : tessaline::RingOrder::kRandom;
}

SwapRequest swap_request(SEXP n_nodes, SEXP ends, SEXP model, SEXP swaps, SEXP patience, SEXP ring,
                         SEXP connected) {
  const long long tries = tries_of(swaps);
  return SwapRequest{Rf_asInteger(n_nodes),
                     INTEGER(ends),
                     static_cast<long long>(XLENGTH(ends) / 2),
                     model_of(model),
                     tries,
                     Rf_asLogical(connected) == TRUE,
                     tessaline::LatticeEffort{tries, tries_of(patience), ring_of(ring)}};
}

// The swaps' counts and, for the lattice model, whether it converged (NA
// for the other models).
struct BuildCounts {
  long long attempted = 0;
  long long accepted = 0;
  int converged = NA_LOGICAL;
};

BuildCounts build_rows(const SwapRequest& request, tessaline::UniformDraws& draws,
                       std::unique_ptr<RowBits>& rows) {
  const int n = request.n;
  if (!swaps_edges(request.model)) {
    std::vector<int> graph(static_cast<std::size_t>(n) * static_cast<std::size_t>(n));
    generate_matrix(request.model, request.edges, n, graph.data(), draws);
    rows = std::make_unique<RowBits>(AdjacencyView(graph.data(), n));
    return BuildCounts{};
  }
  rows = std::make_unique<RowBits>(rows_of_edges(request.ends, request.edges, n));
  if (request.model == Model::kRewire) {
    const SwapCounts counts =
        tessaline::rewire_preserving_degrees(*rows, request.swaps, request.connected, draws);
    return BuildCounts{counts.attempted, counts.accepted, NA_LOGICAL};
  }
  const tessaline::LatticeCounts counts =
      tessaline::latticize_preserving_degrees(*rows, request.lattice, request.connected, draws);
  return BuildCounts{counts.attempted, counts.accepted, counts.converged ? 1 : 0};
}

double logical_as_double(int value) { return value == NA_LOGICAL ? NA_REAL : value; }

// C over all nodes and over the defined ones, L of the largest component
// (from its lowest node, over its size, as the characteristic path length is
// defined) and, when asked, E with unit lengths. An undefined node adds 0.0
// to the one running sum, which leaves its bits unchanged, so both means of
// C share that sum and differ only in the divisor. The edges are the
// caller's count: a reference graph has as many as the network it came from
// (its swaps keep every degree, G(n, m) and the ring lattice place exactly
// m), so only the network itself is counted, once, from its matrix. Every
// measure reads the graph through its row bits, which the matrix forms
// build first, so the network (a matrix, read into rows once here) and a
// reference graph (rows from the start) are measured by the same code.
void measure(const RowBits& rows, long long edges, bool with_efficiency, int threads, double* out,
             std::vector<int>* labels) {
  const int n = rows.size();
  std::vector<double> clustering(static_cast<std::size_t>(n));
  tessaline::clustering_coefficients(rows, clustering.data(), threads);
  double sum = 0.0;
  int defined = 0;
  for (const double value : clustering) {
    if (value < 0.0) continue;
    sum += value;
    ++defined;
  }
  out[kClusteringAll] = sum / n;
  out[kClusteringDefined] = defined > 0 ? sum / defined : NA_REAL;

  tessaline::Components components = tessaline::label_components(rows);
  out[kComponents] = components.searches;
  out[kLargestSize] = components.largest_size;
  out[kLargestLabel] = components.largest_label;
  out[kEdges] = static_cast<double>(edges);
  out[kPathLength] = components.largest_size >= 2
                         ? tessaline::characteristic_path_length(rows, components.largest_label - 1,
                                                                 components.largest_size, threads)
                         : NA_REAL;
  if (labels != nullptr) *labels = std::move(components.label);

  // The breadth-first efficiency is that of the search with every length
  // 1.0, to the bit (see unit_length_efficiency).
  out[kEfficiency] = with_efficiency && n >= 2 ? tessaline::unit_length_efficiency(rows, threads) : NA_REAL;
}

int threads_of(SEXP threads) { return Rf_asInteger(threads); }

}  // namespace

extern "C" SEXP tl_call_small_world_measure(SEXP adjacency, SEXP threads) {
  const int n = Rf_nrows(adjacency);
  const int* network = INTEGER(adjacency);
  const int thread_count = threads_of(threads);
  SEXP result = PROTECT(Rf_allocVector(VECSXP, 2));
  SEXP measures = SET_VECTOR_ELT(result, 0, Rf_allocVector(REALSXP, kMeasureFields));
  SEXP labels = SET_VECTOR_ELT(result, 1, Rf_allocVector(INTSXP, n));
  double* out = REAL(measures);
  int* label_out = INTEGER(labels);
  const Outcome outcome = tessaline::run_caught([&] {
    std::vector<int> component_labels;
    const AdjacencyView view(network, n);
    measure(RowBits(view, thread_count), edge_count(view), true, thread_count, out, &component_labels);
    std::memcpy(label_out, component_labels.data(), component_labels.size() * sizeof(int));
  });
  tessaline_r::settle(outcome, n);
  UNPROTECT(1);
  return result;
}

extern "C" SEXP tl_call_small_world_reference(SEXP n_nodes, SEXP ends, SEXP model, SEXP swaps, SEXP patience,
                                              SEXP ring, SEXP connected, SEXP efficiency, SEXP threads) {
  const SwapRequest request = swap_request(n_nodes, ends, model, swaps, patience, ring, connected);
  const int n = request.n;
  const bool with_efficiency = Rf_asLogical(efficiency) == TRUE;
  const int thread_count = threads_of(threads);
  SEXP result = PROTECT(Rf_allocVector(REALSXP, kReferenceFields));
  double* out = REAL(result);
  if (draws_from_r(request.model)) GetRNGstate();
  const tessaline_r::RngGrid grid =
      draws_from_r(request.model) ? tessaline_r::rng_grid() : tessaline_r::RngGrid::kNone;
  const Outcome outcome = tessaline::run_caught([&] {
    tessaline_r::UniformDrawsFromR draws(grid);
    std::unique_ptr<RowBits> rows;
    const BuildCounts counts = build_rows(request, draws, rows);
    measure(*rows, request.edges, with_efficiency, thread_count, out, nullptr);
    out[kSwapsAttempted] = static_cast<double>(counts.attempted);
    out[kSwapsAccepted] = static_cast<double>(counts.accepted);
    out[kConverged] = logical_as_double(counts.converged);
  });
  if (draws_from_r(request.model)) PutRNGstate();
  tessaline_r::settle(outcome, n);
  UNPROTECT(1);
  return result;
}

extern "C" SEXP tl_call_small_world_generate(SEXP n_nodes, SEXP ends, SEXP model, SEXP swaps, SEXP patience,
                                             SEXP ring, SEXP connected) {
  const SwapRequest request = swap_request(n_nodes, ends, model, swaps, patience, ring, connected);
  const int n = request.n;
  SEXP result = PROTECT(Rf_allocVector(VECSXP, 2));
  SEXP graph = SET_VECTOR_ELT(result, 0, Rf_allocMatrix(INTSXP, n, n));
  SEXP counts = SET_VECTOR_ELT(result, 1, Rf_allocVector(REALSXP, 3));
  int* graph_out = INTEGER(graph);
  double* counts_out = REAL(counts);
  if (draws_from_r(request.model)) GetRNGstate();
  const tessaline_r::RngGrid grid =
      draws_from_r(request.model) ? tessaline_r::rng_grid() : tessaline_r::RngGrid::kNone;
  const Outcome outcome = tessaline::run_caught([&] {
    std::memset(graph_out, 0, static_cast<std::size_t>(n) * static_cast<std::size_t>(n) * sizeof(int));
    tessaline_r::UniformDrawsFromR draws(grid);
    BuildCounts done;
    if (swaps_edges(request.model)) {
      std::unique_ptr<RowBits> rows;
      done = build_rows(request, draws, rows);
      tessaline::write_edges(MutableAdjacencyView(graph_out, n), *rows);
    } else {
      generate_matrix(request.model, request.edges, n, graph_out, draws);
    }
    counts_out[0] = static_cast<double>(done.attempted);
    counts_out[1] = static_cast<double>(done.accepted);
    counts_out[2] = logical_as_double(done.converged);
  });
  if (draws_from_r(request.model)) PutRNGstate();
  tessaline_r::settle(outcome, n);
  UNPROTECT(1);
  return result;
}
