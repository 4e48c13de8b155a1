#pragma once

#include <cstdint>
#include <vector>

#include "core/sparse_graph.h"
#include "harness/harness.h"

// The modules family and the rich club against the plain reference, shared
// by the unit tests and the fuzzer.
namespace harness {

// The compressed rows of an n*n matrix of weights (column-major, 0 for no
// edge; an entry on the diagonal is a loop), each arc carrying its entry
// when weighted, none otherwise (weight 1).
tessaline::SparseGraph graph_of_weights(int n, const std::vector<double>& weights, bool weighted);

// n >= 0, weights symmetric with finite entries above 0 or 0, module[i] in
// 0..modules-1. The modularity at this resolution, the participation
// coefficients, the within-module z-scores and the rich club against the
// reference to the bit, on the weights (weighted) or on their edges with
// weight 1; then Louvain at this seed: numbered in order of first
// appearance, its Q the reference's modularity of its partition to the
// bit, the same partition from a second run, no module across two
// components, and Q no lower than that of the singletons.
Verdict check_modules(int n, const std::vector<double>& weights, bool weighted,
                      const std::vector<int>& module, int modules, double resolution, std::uint64_t seed);

}  // namespace harness
