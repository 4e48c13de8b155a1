#include <cmath>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "call_arguments.h"
#include "calls.h"
#include "core/sparse_graph.h"
#include "modules/modules.h"
#include "asymmetry_fault.h"
#include "outcome_errors.h"

using tessaline::Outcome;
using tessaline::SparseGraph;

namespace {

enum class Measure { kModularity, kLouvain, kParticipation, kModuleZ };

constexpr const char* kMeasureNames[] = {"modularity", "louvain", "participation", "module_z"};

// The 64-bit seed from two doubles, each a whole number below 2^32 (high
// word first): R has no 64-bit integer, and its doubles hold 32 bits exactly.
std::uint64_t seed_argument(SEXP x) {
  if (TYPEOF(x) != REALSXP || XLENGTH(x) != 2) Rf_error("'seed' must be two doubles");
  std::uint64_t words[2];
  for (int k = 0; k < 2; ++k) {
    const double w = REAL(x)[k];
    if (!(w >= 0 && w < 4294967296.0) || w != std::floor(w)) {
      Rf_error("'seed' must hold two whole numbers from 0 to 2^32 - 1");
    }
    words[k] = static_cast<std::uint64_t>(w);
  }
  return words[0] << 32 | words[1];
}

}  // namespace

// The modules family on an undirected graph of n >= 1 nodes given as 0-based
// edges from[e] -> to[e] (also to[e] -> from[e] when symmetric), with
// weights[e] beside each (finite, above 0) or NULL for weight 1; loops are
// left out. membership holds a 0-based module of every node, 0..modules-1
// (unread by louvain). What each measure gives:
//   modularity: Q at the resolution, NaN without edges;
//   louvain: list(1-based modules of the nodes, Q), from the seed;
//   participation, module_z: one value per node.
// A graph that is not undirected with the same weight both ways gives the
// integer vector (kind, i, j), i and j 1-based, of find_asymmetry's fault:
// kind 1 for the edge i -> j without j -> i, 2 for weights that differ.
SEXP tl_call_modules(SEXP measure, SEXP n, SEXP from, SEXP to, SEXP weights, SEXP symmetric, SEXP membership,
                     SEXP modules, SEXP resolution, SEXP seed) {
  const auto which = static_cast<Measure>(tessaline_r::choice_scalar(measure, "measure", kMeasureNames, 4));
  const tessaline_r::EdgeListArgument list = tessaline_r::edge_list_argument(n, from, to);
  const int nodes = list.nodes;
  if (!Rf_isNull(weights)) {
    if (TYPEOF(weights) != REALSXP || XLENGTH(weights) != XLENGTH(from)) {
      Rf_error("'weights' must be NULL or a double vector of the length of 'from'");
    }
    for (R_xlen_t e = 0; e < XLENGTH(weights); ++e) {
      if (!(std::isfinite(REAL(weights)[e]) && REAL(weights)[e] > 0)) {
        Rf_error("'weights' must be finite and above 0");
      }
    }
  }
  const bool both_ways = tessaline_r::flag_scalar(symmetric, "symmetric");
  const double gamma = TYPEOF(resolution) == REALSXP && XLENGTH(resolution) == 1 ? REAL(resolution)[0] : -1.0;
  if (!(std::isfinite(gamma) && gamma >= 0)) Rf_error("'resolution' must be a finite number of 0 or more");
  const std::uint64_t key = which == Measure::kLouvain ? seed_argument(seed) : 0;
  const int count =
      which == Measure::kLouvain ? 0 : tessaline_r::integer_scalar(modules, "modules", 1, nodes);
  if (which != Measure::kLouvain) {
    if (TYPEOF(membership) != INTSXP || XLENGTH(membership) != nodes) {
      Rf_error("'membership' must be an integer vector of one module per node");
    }
    for (int u = 0; u < nodes; ++u) {
      const int c = INTEGER(membership)[u];
      if (c < 0 || c >= count) Rf_error("'membership' must hold modules from 0 to 'modules' - 1");
    }
  }
  const double* values = Rf_isNull(weights) ? nullptr : REAL(weights);
  const int* module_of = which == Measure::kLouvain ? nullptr : INTEGER(membership);

  const bool per_node = which == Measure::kParticipation || which == Measure::kModuleZ;
  SEXP out = PROTECT(Rf_allocVector(per_node ? REALSXP : VECSXP, per_node ? nodes : 2));
  SEXP found = R_NilValue;
  if (which == Measure::kLouvain) {
    found = Rf_allocVector(INTSXP, nodes);
    SET_VECTOR_ELT(out, 0, found);
  }
  double q = 0.0;
  tessaline::ArcAsymmetry asymmetry;
  const Outcome outcome = tessaline::run_caught([&] {
    const SparseGraph graph =
        tessaline::sparse_graph_from_edges(nodes, list.tails, list.heads, list.edges, values, both_ways);
    asymmetry = tessaline::find_asymmetry(graph);
    if (asymmetry.kind != tessaline::ArcAsymmetry::kNone) return;
    std::vector<int> module;
    if (module_of != nullptr) module.assign(module_of, module_of + nodes);
    switch (which) {
      case Measure::kModularity:
        q = tessaline::modularity(graph, module, count, gamma);
        return;
      case Measure::kLouvain: {
        const tessaline::Partition partition = tessaline::louvain(graph, gamma, key);
        for (int u = 0; u < nodes; ++u) INTEGER(found)[u] = partition.module[u] + 1;
        q = partition.modularity;
        return;
      }
      case Measure::kParticipation:
      case Measure::kModuleZ: {
        const std::vector<double> v = which == Measure::kParticipation
                                          ? tessaline::participation(graph, module, count)
                                          : tessaline::module_degree_z(graph, module, count);
        for (int u = 0; u < nodes; ++u) REAL(out)[u] = v[u];
        return;
      }
    }
  });
  tessaline_r::raise_unless_done(outcome, nodes);
  if (asymmetry.kind != tessaline::ArcAsymmetry::kNone) {
    SEXP fault_at = tessaline_r::asymmetry_fault(asymmetry);
    UNPROTECT(1);
    return fault_at;
  }
  if (which == Measure::kModularity) {
    UNPROTECT(1);
    return Rf_ScalarReal(q);
  }
  if (which == Measure::kLouvain) SET_VECTOR_ELT(out, 1, Rf_ScalarReal(q));
  UNPROTECT(1);
  return out;
}
