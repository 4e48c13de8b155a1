#pragma once

#include "core/matrix_view.h"
#include "core/parallel.h"

namespace tessaline {

// Typed API of the weighted shortest-path measures. n = adjacency.size() ==
// weights.size() >= 1, outputs of the stated sizes, threads >= 1; the C
// boundary settles everything else. A failed scratch allocation throws
// std::bad_alloc: on one thread before any output is written, on several
// possibly after some (a thread makes its scratch when it starts).

// Every node but the source starts at this length, and each selection of the
// next node starts from it: a path of this length or more counts as absent.
constexpr double UNREACHED_WEIGHTED_DISTANCE = 100000.0;

// n*(n-1), the number of ordered pairs the efficiency divides by, as a 32-bit
// product: it wraps rather than overflows, so that no n, however far outside
// the contract, is undefined behaviour (for n <= 0 the C boundary divides
// 0.0 by it).
constexpr int ordered_pairs(int n) {
  return static_cast<int>(static_cast<unsigned>(n) * (static_cast<unsigned>(n) - 1u));
}

// mean_path_length[s] (n doubles): the mean over the nodes s reaches of each
// node's path length summed from the node back toward s, link by link
// (entry (predecessor, node)); -1.0 if s reaches none. Sources are
// shared out over up to `threads` threads, each writing its own slots.
void mean_path_lengths(const AdjacencyView& adjacency, const WeightView& weights, double* mean_path_length,
                       int threads = 1, ThreadUse use = ThreadUse::kWhenWorthIt);

// The mean path lengths as above, the distance matrix (row s: the distances
// the search from s holds, 100000.0 where unreached) and the efficiency
// total: 1.0 / d over every reached ordered pair, sources then targets in
// ascending order, one running sum. Returns that total divided by
// ordered_pairs(n), so n = 1 gives 0/0, a NaN. The sum runs on one thread
// after the searches, so every thread count gives the same bits.
double efficiency(const AdjacencyView& adjacency, const WeightView& weights, double* mean_path_length,
                  const DistanceView& distances, int threads = 1, ThreadUse use = ThreadUse::kWhenWorthIt);

}  // namespace tessaline
