#include <algorithm>
#include <atomic>
#include <cstddef>
#include <vector>

#include "core/parallel.h"
#include "core/row_bits.h"
#include "weighted_paths/heap_dijkstra.h"
#include "weighted_paths/weighted_paths.h"

namespace tessaline {
namespace {

// The rows a wave of searches holds at once: no more than this many doubles
// (64 MB) unless the threads need more, one row each.
constexpr std::size_t kWaveDoubles = std::size_t{1} << 23;

}  // namespace

// The sources run in waves of consecutive rows. Within a wave the searches
// run on any thread, each writing its own row of the wave's buffer (and its
// own mean). Between waves this thread adds the wave's rows to the
// efficiency total, one running sum: sources in ascending order, within
// each the targets in ascending order, 1.0 / d for every reached target but
// the source itself, each term added at once. Wave after wave that is the
// order of the plain loop, which adds each row as its search ends, so the
// total is the same whatever thread ran which search and however many rows
// a wave holds; the matrix forms and the sparse form run this one function
// over the same arcs, so they give the same bits. A reached target is below
// the cut-off and an unreached one holds the cut-off itself, so
// d != cut_off means "reached", with no cut-off (+infinity) as with any.
// The wave's rows then go to the distance matrix, when there is one, column
// by column: a column's elements for consecutive rows are neighbours in
// memory, where a row alone would touch a page per element.
template <class Graph>
double every_efficiency(const Graph& arcs, double* mean_path_length, const DistanceView* distances,
                        int threads, ThreadUse use, double cut_off) {
  const int n = arcs.size();
  const std::size_t row_length = static_cast<std::size_t>(n);
  const int used = threads_worth_starting(threads, n, steps_per_heap_search(arcs), use);
  const int wave = static_cast<int>(std::min<std::size_t>(
      row_length, std::max<std::size_t>(static_cast<std::size_t>(used), kWaveDoubles / row_length)));
  // Every buffer and search is made before any output is written.
  std::vector<double> rows(static_cast<std::size_t>(wave) * row_length);
  std::vector<HeapSearch> searches;
  searches.reserve(static_cast<std::size_t>(used));
  for (int t = 0; t < used; ++t) searches.emplace_back(n);
  double total = 0.0;
  for (int first = 0; first < n; first += wave) {
    const int count = std::min(wave, n - first);
    std::atomic<int> handed{0};
    parallel_for(
        std::min(used, count), count, [&] { return &searches[static_cast<std::size_t>(handed++)]; },
        [&](int b, HeapSearch* search) {
          const int s = first + b;
          heap_dijkstra(arcs, s, cut_off, *search);
          std::copy(search->weighted_distance.begin(), search->weighted_distance.end(),
                    rows.begin() + static_cast<std::ptrdiff_t>(static_cast<std::size_t>(b) * row_length));
          if (mean_path_length != nullptr) mean_path_length[s] = mean_chain_length(*search, s);
        });
    for (int b = 0; b < count; ++b) {
      const int s = first + b;
      const double* distance = rows.data() + static_cast<std::size_t>(b) * row_length;
      for (int k = 0; k < n; ++k) {
        const double d = distance[k];
        if (k != s && d != cut_off) total = total + 1.0 / d;
      }
    }
    if (distances != nullptr)
      for (int k = 0; k < n; ++k)
        for (int b = 0; b < count; ++b)
          distances->at(first + b, k) = rows[static_cast<std::size_t>(b) * row_length + k];
  }
  return total;
}

double efficiency(const AdjacencyView& adjacency, const WeightView& weights, double* mean_path_length,
                  const DistanceView& distances, int threads, ThreadUse use, double cut_off) {
  return every_efficiency(AdjacencyLists(RowBits(adjacency, threads, use), weights, threads, use),
                          mean_path_length, &distances, threads, use, cut_off) /
         static_cast<double>(ordered_pairs(adjacency.size()));
}

double efficiency(const AdjacencyView& adjacency, double* mean_path_length, const DistanceView& distances,
                  int threads, ThreadUse use, double cut_off) {
  return every_efficiency(unit_length_arcs(adjacency, threads, use), mean_path_length, &distances, threads,
                          use, cut_off) /
         static_cast<double>(ordered_pairs(adjacency.size()));
}

double efficiency(const SparseGraph& graph, double* mean_path_length, const DistanceView* distances,
                  int threads, ThreadUse use, double cut_off) {
  // n (n - 1) in doubles: where the 32-bit product of the matrix forms does
  // not wrap (n <= 46341) it is that product exactly, and beyond it stays
  // the count of ordered pairs (exact below 2^26 nodes).
  const double n = graph.size();
  return every_efficiency(graph, mean_path_length, distances, threads, use, cut_off) / (n * (n - 1.0));
}

}  // namespace tessaline
