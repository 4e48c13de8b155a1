#include "core/parallel.h"
#include "core/row_bits.h"
#include "weighted_paths/heap_dijkstra.h"
#include "weighted_paths/weighted_paths.h"

namespace tessaline {

// Each source's mean comes from its own search alone, so sources may run in
// any order and on any thread: each writes only its own slot. The matrix
// forms and the sparse form run this one loop, over arcs that hold the same
// targets in the same order with the same lengths, so they give the same
// bits.
template <class Graph>
void every_mean_path_length(const Graph& arcs, double* mean_path_length, int threads, ThreadUse use,
                            double cut_off) {
  const int n = arcs.size();
  parallel_for(
      threads_worth_starting(threads, n, steps_per_heap_search(arcs), use), n, [n] { return HeapSearch(n); },
      [&](int s, HeapSearch& search) {
        heap_dijkstra(arcs, s, cut_off, search);
        mean_path_length[s] = mean_chain_length(search, s);
      });
}

template void every_mean_path_length(const AdjacencyLists&, double*, int, ThreadUse, double);

void mean_path_lengths(const AdjacencyView& adjacency, const WeightView& weights, double* mean_path_length,
                       int threads, ThreadUse use, double cut_off) {
  every_mean_path_length(AdjacencyLists(RowBits(adjacency, threads, use), weights, threads, use),
                         mean_path_length, threads, use, cut_off);
}

void mean_path_lengths(const AdjacencyView& adjacency, double* mean_path_length, int threads, ThreadUse use,
                       double cut_off) {
  every_mean_path_length(unit_length_arcs(adjacency, threads, use), mean_path_length, threads, use, cut_off);
}

void mean_path_lengths(const SparseGraph& graph, double* mean_path_length, int threads, ThreadUse use,
                       double cut_off) {
  every_mean_path_length(graph, mean_path_length, threads, use, cut_off);
}

}  // namespace tessaline
