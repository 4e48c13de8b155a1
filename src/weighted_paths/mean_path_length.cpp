#include "interface/boundary.h"
#include "interface/fallback.h"
#include "interface/tessaline.h"
#include "weighted_paths/heap_search.h"
#include "weighted_paths/paths.h"
#include "weighted_paths/weighted_search.h"

namespace tessaline {

void write_mean_path_lengths_plain(const AdjacencyView& adjacency, const WeightView& weights,
                                   double* mean_path_length) {
  WeightedSearch search(adjacency.size());
  for (int s = 0; s < adjacency.size(); ++s) {
    weighted_paths(adjacency, weights, s, search);
    mean_path_length[s] = mean_chain_length(weights, search, s);
  }
}

void write_mean_path_lengths_fast(const AdjacencyView& adjacency, const WeightView& weights,
                                  double* mean_path_length) {
  const WeightedArcs arcs(adjacency, weights);
  HeapSearch search(adjacency.size());
  for (int s = 0; s < adjacency.size(); ++s) {
    heap_paths(arcs, s, search);
    mean_path_length[s] = mean_chain_length(search, s);
  }
}

}  // namespace tessaline

void Rlpfun(const int* n_nodes, const int* adjacency, const double* weights,
            double* mean_path_length) noexcept {
  const int n = *n_nodes;
  if (n <= 0) return;
  tessaline::guarded([&] {
    const tessaline::AdjacencyView graph(adjacency, n);
    const tessaline::WeightView lengths(weights, n);
    tessaline::fast_or_plain(
        [&] { tessaline::write_mean_path_lengths_fast(graph, lengths, mean_path_length); },
        [&] { tessaline::write_mean_path_lengths_plain(graph, lengths, mean_path_length); });
  });
}
