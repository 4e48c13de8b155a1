#include "small_world_calls.h"

#include <R.h>
#include <R_ext/Random.h>

#include <climits>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <functional>
#include <limits>
#include <optional>
#include <stdexcept>

#include "call_arguments.h"
#include "core/matrix_view.h"
#include "outcome_errors.h"
#include "small_world/small_world.h"
#include "uniform_draws_from_r.h"

// Every routine here checks and reads its arguments, allocates its results
// and takes R's generator state while no C++ object exists yet; all the C++
// work runs inside run_caught, and R's errors (or R's interrupt) are raised
// only after it has returned and unwound its frames. The library computes;
// these only marshal, and name the results from the library's field tables.

namespace {

using tessaline::Outcome;

constexpr int kMeasureCount =
    static_cast<int>(sizeof tessaline::kMeasureFields / sizeof tessaline::kMeasureFields[0]);
constexpr int kSwapCount = static_cast<int>(sizeof tessaline::kSwapFields / sizeof tessaline::kSwapFields[0]);
constexpr int kWeightedCount =
    static_cast<int>(sizeof tessaline::kWeightedMeasureFields / sizeof tessaline::kWeightedMeasureFields[0]);

tessaline::ReferenceModel model_argument(SEXP value) {
  std::optional<tessaline::ReferenceModel> model;
  if (TYPEOF(value) == STRSXP && XLENGTH(value) == 1 && STRING_ELT(value, 0) != NA_STRING)
    model = tessaline::parse_reference_model(CHAR(STRING_ELT(value, 0)));
  if (!model) Rf_error("'model' must be one of \"rewire\", \"latticize\", \"gnm\", \"ring\" or \"given\"");
  return *model;
}

// A total number of swaps (or of the lattice's patience), truncated to a
// whole number: finite, >= 0 and at most 2^53, where every whole double is
// exact.
long long swaps_argument(SEXP value, const char* arg) {
  const bool number = (TYPEOF(value) == INTSXP || TYPEOF(value) == REALSXP) && XLENGTH(value) == 1;
  const double x = number ? Rf_asReal(value) : NA_REAL;
  if (!number || !std::isfinite(x) || x < 0.0 || x > 9007199254740992.0)
    Rf_error("'%s' must be a single finite number in 0..2^53", arg);
  return static_cast<long long>(x);
}

tessaline::RingOrder ring_argument(SEXP value) {
  const bool named = TYPEOF(value) == STRSXP && XLENGTH(value) == 1 && STRING_ELT(value, 0) != NA_STRING;
  const char* name = named ? CHAR(STRING_ELT(value, 0)) : "";
  if (std::strcmp(name, "random") == 0) return tessaline::RingOrder::kRandom;
  if (std::strcmp(name, "given") != 0) Rf_error("'ring' must be \"random\" or \"given\"");
  return tessaline::RingOrder::kGiven;
}

// A double vector named from the field tables: the measures, then the swap
// counts and whether the latticization converged when with_swaps.
SEXP named_fields(bool with_swaps, bool with_weighted = false) {
  SEXP values = PROTECT(Rf_allocVector(REALSXP, tessaline_r::field_count(with_swaps, with_weighted)));
  Rf_setAttrib(values, R_NamesSymbol, tessaline_r::field_names(with_swaps, with_weighted));
  UNPROTECT(1);
  return values;
}

SEXP named_list(SEXP first, const char* first_name, SEXP second, const char* second_name) {
  SEXP result = PROTECT(Rf_allocVector(VECSXP, 2));
  SET_VECTOR_ELT(result, 0, first);
  SET_VECTOR_ELT(result, 1, second);
  SEXP names = PROTECT(Rf_allocVector(STRSXP, 2));
  SET_STRING_ELT(names, 0, Rf_mkChar(first_name));
  SET_STRING_ELT(names, 1, Rf_mkChar(second_name));
  Rf_setAttrib(result, R_NamesSymbol, names);
  UNPROTECT(2);
  return result;
}

// An absent measure is R's NA.
void write_measures(const tessaline::GraphMeasures& measures, double* out) {
  for (int k = 0; k < kMeasureCount; ++k) {
    const std::optional<double> value = tessaline::kMeasureFields[k].value(measures);
    out[k] = value ? *value : NA_REAL;
  }
}

// The counts, then converged as 1 or 0 (NA for the models that do not
// latticize).
void write_swaps(const tessaline::ReferenceSwaps& counts, double* out) {
  for (int k = 0; k < kSwapCount; ++k) out[k] = static_cast<double>(counts.*tessaline::kSwapFields[k].count);
  out[kSwapCount] = counts.converged ? (*counts.converged ? 1.0 : 0.0) : NA_REAL;
}

void write_weighted(const tessaline::WeightedMeasures& measures, double* out) {
  for (int k = 0; k < kWeightedCount; ++k) {
    const std::optional<double>& value = measures.*tessaline::kWeightedMeasureFields[k].value;
    out[k] = value ? *value : NA_REAL;
  }
}

// One weight per edge, a double vector of the edges' count, each finite
// and 0 or more (a length may also be +Inf, an edge no path takes); NULL
// for none when may_be_null.
const double* edge_weights_argument(SEXP value, std::size_t edges, bool may_be_null, bool infinite_ok,
                                    const char* arg) {
  if (may_be_null && value == R_NilValue) return nullptr;
  if (TYPEOF(value) != REALSXP || static_cast<std::size_t>(XLENGTH(value)) != edges)
    Rf_error("'%s' must be a double vector of one value per edge", arg);
  const double* weights = REAL(value);
  for (std::size_t e = 0; e < edges; ++e) {
    const double w = weights[e];
    if (std::isnan(w) || w < 0.0 || (!infinite_ok && std::isinf(w)))
      Rf_error("'%s' must hold values %s, but edge %lu has another", arg,
               infinite_ok ? "of 0 or more" : "finite and 0 or more", static_cast<unsigned long>(e + 1));
  }
  return weights;
}

// R's generator state is held around the draws of every model that draws.
class HeldRng {
 public:
  explicit HeldRng(tessaline::ReferenceModel model) : held_(tessaline::model_draws(model)) {
    if (held_) GetRNGstate();
    grid_ = held_ ? tessaline_r::rng_grid() : tessaline_r::RngGrid::kNone;
  }
  void release() {
    if (held_) PutRNGstate();
    held_ = false;
  }
  tessaline_r::RngGrid grid() const { return grid_; }

 private:
  bool held_;
  tessaline_r::RngGrid grid_ = tessaline_r::RngGrid::kNone;
};

// Why the library refused an edge list, kept in plain storage so that the
// R error raised from it skips no destructor.
struct Refusal {
  char text[256] = "";

  void keep(const std::invalid_argument& refused) { std::snprintf(text, sizeof text, "%s", refused.what()); }
};

// Ends a routine: the edge list's refusal, if any, or how the guarded work
// ended.
void raise_unless_done_or_refused(Outcome outcome, const Refusal& refusal, int n) {
  if (refusal.text[0] != '\0') Rf_error("'ends': %s", refusal.text);
  tessaline_r::raise_unless_done(outcome, n);
}

}  // namespace

namespace {

// list(measures, labels) of a network of n nodes, from measure() run inside
// the guarded work; a refused edge list is R's error after it.
template <class Measure>
SEXP measured_network(int n, Measure&& measure) {
  SEXP measures = PROTECT(named_fields(false));
  SEXP labels = PROTECT(Rf_allocVector(INTSXP, n));
  SEXP result = PROTECT(named_list(measures, "measures", labels, "labels"));
  double* out = REAL(measures);
  int* label_out = INTEGER(labels);
  Refusal refusal;
  const Outcome outcome = tessaline::run_caught([&] {
    try {
      const tessaline::GraphMeasures measured = measure();
      write_measures(measured, out);
      if (!measured.labels.empty())
        std::memcpy(label_out, measured.labels.data(), measured.labels.size() * sizeof(int));
    } catch (const std::invalid_argument& refused) {
      refusal.keep(refused);
    }
  });
  raise_unless_done_or_refused(outcome, refusal, n);
  UNPROTECT(3);
  return result;
}

}  // namespace

extern "C" SEXP tl_call_small_world_measure(SEXP n_nodes, SEXP ends, SEXP local, SEXP efficiency,
                                            SEXP threads) {
  const int n = tessaline_r::integer_scalar(n_nodes, "n", 0, tessaline_r::kMaxListNodes);
  if (TYPEOF(ends) != INTSXP) Rf_error("'ends' must be an integer vector");
  const bool with_local = tessaline_r::flag_scalar(local, "local");
  const bool with_efficiency = tessaline_r::flag_scalar(efficiency, "efficiency");
  const int thread_count = tessaline_r::thread_scalar(threads);
  const int* given = INTEGER(ends);
  const auto length = static_cast<std::size_t>(XLENGTH(ends));
  return measured_network(n, [&] {
    return tessaline::measure_edge_list(n, given, length, with_efficiency, thread_count, with_local);
  });
}

namespace tessaline_r {

int field_count(bool with_swaps, bool with_weighted) {
  return kMeasureCount + (with_swaps ? kSwapCount + 1 : 0) + (with_weighted ? kWeightedCount : 0);
}

SEXP field_names(bool with_swaps, bool with_weighted) {
  const int swapped = kMeasureCount + (with_swaps ? kSwapCount + 1 : 0);
  const int count = field_count(with_swaps, with_weighted);
  SEXP names = PROTECT(Rf_allocVector(STRSXP, count));
  for (int k = 0; k < kMeasureCount; ++k)
    SET_STRING_ELT(names, k, Rf_mkChar(tessaline::kMeasureFields[k].name));
  for (int k = kMeasureCount; k < swapped - 1; ++k)
    SET_STRING_ELT(names, k, Rf_mkChar(tessaline::kSwapFields[k - kMeasureCount].name));
  if (with_swaps) SET_STRING_ELT(names, swapped - 1, Rf_mkChar(tessaline::kConvergedField));
  for (int k = swapped; k < count; ++k)
    SET_STRING_ELT(names, k, Rf_mkChar(tessaline::kWeightedMeasureFields[k - swapped].name));
  UNPROTECT(1);
  return names;
}

tessaline::ReferenceRequest request_argument(SEXP n, SEXP ends, SEXP model, SEXP swaps, SEXP patience,
                                             SEXP ring, SEXP connected, int most_nodes) {
  tessaline::ReferenceRequest request;
  request.n = integer_scalar(n, "n", 0, most_nodes);
  if (TYPEOF(ends) != INTSXP) Rf_error("'ends' must be an integer vector");
  request.ends = INTEGER(ends);
  request.ends_length = static_cast<std::size_t>(XLENGTH(ends));
  request.model = model_argument(model);
  request.swaps = swaps_argument(swaps, "swaps");
  request.patience = swaps_argument(patience, "patience");
  request.ring = ring_argument(ring);
  request.keep_connected = flag_scalar(connected, "connected");
  return request;
}

tessaline::EdgeWeights weights_argument(const tessaline::ReferenceRequest& request, SEXP strengths,
                                        SEXP lengths, SEXP limit) {
  // The weighted measures lay the graph out densely: 4 bytes an entry for
  // the edges and 8 each for strengths, lengths and distances.
  const bool limited = TYPEOF(limit) == REALSXP && XLENGTH(limit) == 1 && !std::isnan(REAL(limit)[0]);
  if (!limited) Rf_error("'limit' must be a single number of bytes");
  const double bytes = 28.0 * static_cast<double>(request.n) * static_cast<double>(request.n);
  if (bytes > REAL(limit)[0])
    Rf_error("'n': the weighted measures of %d nodes need %.3g GB, above the limit of %.3g GB", request.n,
             bytes / 1e9, REAL(limit)[0] / 1e9);
  const std::size_t edges = request.ends_length / 2;
  tessaline::EdgeWeights weights;
  weights.strengths = edge_weights_argument(strengths, edges, true, false, "strengths");
  weights.lengths = edge_weights_argument(lengths, edges, false, true, "lengths");
  return weights;
}

void write_reference_fields(const tessaline::BuiltReference& built, double* out, int* edge_list) {
  write_measures(built.measures, out);
  write_swaps(built.swaps, out + kMeasureCount);
  if (built.weighted != nullptr) write_weighted(*built.weighted, out + kMeasureCount + kSwapCount + 1);
  const auto edges = static_cast<long long>(built.graph.arcs() / 2);
  if (edge_list != nullptr) tessaline::write_edge_list(built.graph, edge_list, edge_list + edges, edges);
}

void run_reference_work(int n, const std::function<void()>& work,
                        const std::function<void()>& before_settling) {
  Refusal refusal;
  const Outcome outcome = tessaline::run_caught([&] {
    try {
      work();
    } catch (const std::invalid_argument& refused) {
      refusal.keep(refused);
    }
  });
  if (before_settling) before_settling();
  raise_unless_done_or_refused(outcome, refusal, n);
}

void measure_reference(const tessaline::ReferenceRequest& request, const tessaline::EdgeWeights& weights,
                       const ReferenceOutput& output) {
  HeldRng rng(request.model);
  const tessaline_r::RngGrid grid = rng.grid();
  // The generator is handed back before an error or interrupt is raised.
  run_reference_work(
      request.n,
      [&] {
        UniformDrawsFromR draws(grid);
        tessaline::build_measured_reference(
            tessaline::BatchModel{request, weights}, draws, output.efficiency, output.local_efficiency,
            [&] { return output.threads; },
            [&](const tessaline::BuiltReference& built) {
              write_reference_fields(built, output.values, output.edges);
              if (output.carried != nullptr && built.carried != nullptr)
                tessaline::write_carried_weights(*built.carried, weights.lengths, output.carried);
            });
      },
      [&] { rng.release(); });
}

}  // namespace tessaline_r

namespace {

// Builds and measures one reference graph, its weighted measures too when
// weights.lengths is set, through the sparse forms: O(n + m) memory for the
// graph and its binary measures. With keep, the graph comes back as the attribute
// "edges": a two-column integer matrix of its edges, one row each, and when
// weighted the lengths its edges carry as "lengths", row by row. Every
// model has the network's edge count, so the matrix is allocated before the
// work.
SEXP reference_routine(const tessaline::ReferenceRequest& request, const tessaline::EdgeWeights& weights,
                       SEXP efficiency, SEXP local, SEXP keep, SEXP threads) {
  tessaline_r::ReferenceOutput output;
  output.efficiency = tessaline_r::flag_scalar(efficiency, "efficiency");
  output.local_efficiency = tessaline_r::flag_scalar(local, "local");
  const bool with_edges = tessaline_r::flag_scalar(keep, "keep");
  output.threads = tessaline_r::thread_scalar(threads);
  const bool weighted = weights.lengths != nullptr;
  const auto edges = static_cast<long long>(request.ends_length / 2);
  SEXP result = PROTECT(named_fields(true, weighted));
  SEXP edge_list = PROTECT(with_edges ? Rf_allocMatrix(INTSXP, static_cast<int>(edges), 2) : R_NilValue);
  SEXP carried = PROTECT(with_edges && weighted ? Rf_allocVector(REALSXP, edges) : R_NilValue);
  output.values = REAL(result);
  output.edges = with_edges ? INTEGER(edge_list) : nullptr;
  output.carried = carried == R_NilValue ? nullptr : REAL(carried);
  tessaline_r::measure_reference(request, weights, output);
  if (with_edges) Rf_setAttrib(result, Rf_install("edges"), edge_list);
  if (carried != R_NilValue) Rf_setAttrib(result, Rf_install("lengths"), carried);
  UNPROTECT(3);
  return result;
}

}  // namespace

extern "C" SEXP tl_call_small_world_reference(SEXP n_nodes, SEXP ends, SEXP strengths, SEXP lengths,
                                              SEXP model, SEXP swaps, SEXP patience, SEXP ring,
                                              SEXP connected, SEXP efficiency, SEXP local, SEXP keep,
                                              SEXP threads, SEXP limit) {
  const tessaline::ReferenceRequest request = tessaline_r::request_argument(
      n_nodes, ends, model, swaps, patience, ring, connected, tessaline_r::kMaxListNodes);
  if (lengths == R_NilValue) {
    if (strengths != R_NilValue) Rf_error("'strengths' must be NULL when 'lengths' is NULL");
    return reference_routine(request, tessaline::EdgeWeights{}, efficiency, local, keep, threads);
  }
  const tessaline::EdgeWeights weights = tessaline_r::weights_argument(request, strengths, lengths, limit);
  return reference_routine(request, weights, efficiency, local, keep, threads);
}

namespace {

// c(attempted, accepted, converged), by name, for a generated graph's swaps.
SEXP swap_counts_vector() {
  SEXP counts = PROTECT(Rf_allocVector(REALSXP, kSwapCount + 1));
  SEXP count_names = PROTECT(Rf_allocVector(STRSXP, kSwapCount + 1));
  for (int k = 0; k < kSwapCount; ++k)
    SET_STRING_ELT(count_names, k, Rf_mkChar(tessaline::kSwapFields[k].name));
  SET_STRING_ELT(count_names, kSwapCount, Rf_mkChar(tessaline::kConvergedField));
  Rf_setAttrib(counts, R_NamesSymbol, count_names);
  UNPROTECT(2);
  return counts;
}

// list(<graph_name> = graph, swaps = counts) with the graph generated by
// write(draws, counts_out) from R's generator; graph is allocated by the
// caller and protected once.
template <class Write>
SEXP generated_graph(const tessaline::ReferenceRequest& request, SEXP graph, const char* graph_name,
                     Write&& write) {
  SEXP counts = PROTECT(swap_counts_vector());
  SEXP result = PROTECT(named_list(graph, graph_name, counts, "swaps"));
  double* counts_out = REAL(counts);
  Refusal refusal;
  HeldRng rng(request.model);
  const Outcome outcome = tessaline::run_caught([&] {
    tessaline_r::UniformDrawsFromR draws(rng.grid());
    try {
      write(draws, counts_out);
    } catch (const std::invalid_argument& refused) {
      refusal.keep(refused);
    }
  });
  rng.release();
  raise_unless_done_or_refused(outcome, refusal, request.n);
  UNPROTECT(3);
  return result;
}

}  // namespace

extern "C" SEXP tl_call_small_world_generate(SEXP n_nodes, SEXP ends, SEXP model, SEXP swaps, SEXP patience,
                                             SEXP ring, SEXP connected) {
  const tessaline::ReferenceRequest request = tessaline_r::request_argument(
      n_nodes, ends, model, swaps, patience, ring, connected, tessaline_r::kMaxListNodes);
  // Every model places as many edges as the network has.
  const auto edges = static_cast<long long>(request.ends_length / 2);
  if (edges > INT_MAX) Rf_error("'ends': %lld edges are more than an edge list's rows can hold", edges);
  SEXP graph = PROTECT(Rf_allocMatrix(INTSXP, static_cast<int>(edges), 2));
  int* first = INTEGER(graph);
  return generated_graph(request, graph, "edges", [&](tessaline::UniformDraws& draws, double* counts_out) {
    const tessaline::SparseReferenceGraph built = tessaline::build_sparse_reference_graph(request, draws);
    tessaline::write_edge_list(built.graph, first, first + edges, edges);
    write_swaps(built.swaps, counts_out);
  });
}
