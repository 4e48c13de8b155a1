/*
 * Runs one search per source node and stores that source's mean path length in its own output
 * slot.
 */
#include "interface/boundary.h"
#include "interface/tessaline.h"
#include "weighted_paths/weighted_search.h"

namespace tessaline {
namespace {

void write_mean_path_lengths(const AdjacencyView& adjacency, const WeightView& weights,
                             double* mean_path_length) {
  WeightedSearch search(adjacency.size());
  for (int s = 0; s < adjacency.size(); ++s) {
    // Refills the shared scratch that mean_chain_length reads next, so this order matters.
    weighted_paths(adjacency, weights, s, search);
    mean_path_length[s] = mean_chain_length(weights, search, s);
  }
}

}  // namespace
}  // namespace tessaline

void Rlpfun(const int* n_nodes, const int* adjacency, const double* weights,
            double* mean_path_length) noexcept {
  const int n = *n_nodes;
  if (n <= 0) return;
  // An exception leaving a noexcept function ends the program, so the work that allocates runs
  // inside this wrapper.
  tessaline::guarded([&] {
    tessaline::write_mean_path_lengths(tessaline::AdjacencyView(adjacency, n),
                                       tessaline::WeightView(weights, n), mean_path_length);
  });
}
