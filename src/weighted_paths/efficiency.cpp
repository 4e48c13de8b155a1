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

// Sources per item. Row s of the distance matrix is strided in memory (one
// element per column, n apart), so writing or reading a row alone touches a
// page per element. A block of consecutive rows is moved through a buffer
// instead, column by column: kBlock neighbouring elements of a column share
// a cache line and a page.
constexpr int kBlock = 16;

// Without a distance matrix, the rows a wave of searches holds at once: no
// more than this many doubles (16 MB, so that the sum reads rows still in
// cache) unless the threads need more, kBlocksPerThread blocks each, so
// that the blocks of a wave share out evenly.
constexpr std::size_t kWaveDoubles = std::size_t{1} << 21;
constexpr std::size_t kBlocksPerThread = 4;

// A block's rows, one after another, each n long.
struct BlockRows {
  explicit BlockRows(int n) : n(n), row(static_cast<std::size_t>(n) * kBlock) {}

  double* of(int b) { return row.data() + static_cast<std::size_t>(b) * static_cast<std::size_t>(n); }

  // Rows first..first+count-1 of distances to or from the buffer, a column at
  // a time.
  void write_to(const DistanceView& distances, int first, int count) {
    for (int k = 0; k < n; ++k)
      for (int b = 0; b < count; ++b) distances.at(first + b, k) = of(b)[k];
  }
  void read_from(const DistanceView& distances, int first, int count) {
    for (int k = 0; k < n; ++k)
      for (int b = 0; b < count; ++b) of(b)[k] = distances.at(first + b, k);
  }

  int n;
  std::vector<double> row;
};

struct Scratch {
  explicit Scratch(int n) : search(n), rows(n) {}

  HeapSearch search;
  BlockRows rows;
};

// Adds the rows of sources first.. in order to the running total: within a
// row the targets in ascending order, 1.0 / d for every reached target but
// the source itself, each term added at once. A reached target is below the
// cut-off and an unreached one holds the cut-off itself, so d != cut_off
// means "reached", with no cut-off (+infinity) as with any.
template <class Row>
void add_rows(int first, int count, int n, double cut_off, const Row& row, double& total) {
  for (int b = 0; b < count; ++b) {
    const int s = first + b;
    const double* distance = row(b);
    for (int k = 0; k < n; ++k) {
      const double d = distance[k];
      if (k != s && d != cut_off) total = total + 1.0 / d;
    }
  }
}

// With the distance matrix: the searches write their rows of it and their
// means, each source its own, on any thread; the total is then summed on
// this thread over the rows the searches wrote.
template <class Graph>
double efficiency_into_matrix(const Graph& arcs, double* mean_path_length, const DistanceView& distances,
                              int threads, ThreadUse use, double cut_off) {
  const int n = arcs.size();
  const int blocks = (n + kBlock - 1) / kBlock;
  BlockRows rows(n);  // for the sum, allocated before any output is written
  parallel_for(
      threads_worth_starting(threads, blocks, kBlock * steps_per_heap_search(arcs), use), blocks,
      [n] { return Scratch(n); },
      [&](int block, Scratch& scratch) {
        const int first = block * kBlock;
        const int count = std::min(kBlock, n - first);
        for (int b = 0; b < count; ++b) {
          const int s = first + b;
          heap_dijkstra(arcs, s, cut_off, scratch.search);
          std::copy(scratch.search.weighted_distance.begin(), scratch.search.weighted_distance.end(),
                    scratch.rows.of(b));
          if (mean_path_length != nullptr) mean_path_length[s] = mean_chain_length(scratch.search, s);
        }
        scratch.rows.write_to(distances, first, count);
      });
  double total = 0.0;
  for (int first = 0; first < n; first += kBlock) {
    const int count = std::min(kBlock, n - first);
    rows.read_from(distances, first, count);
    add_rows(
        first, count, n, cut_off, [&](int b) { return rows.of(b); }, total);
  }
  return total;
}

// Without it: the sources run in waves of consecutive rows, the searches of
// a wave on any thread, a block of rows per item, each writing its own rows
// of the wave's buffer and its own means; between waves this thread adds the
// wave's rows to the total.
template <class Graph>
double efficiency_in_waves(const Graph& arcs, double* mean_path_length, int threads, ThreadUse use,
                           double cut_off) {
  const int n = arcs.size();
  const std::size_t row_length = static_cast<std::size_t>(n);
  const int blocks = (n + kBlock - 1) / kBlock;
  const int used = threads_worth_starting(threads, blocks, kBlock * steps_per_heap_search(arcs), use);
  const std::size_t wave_blocks = std::max<std::size_t>(kBlocksPerThread * static_cast<std::size_t>(used),
                                                        kWaveDoubles / row_length / kBlock);
  const int wave = static_cast<int>(std::min<std::size_t>(row_length, wave_blocks * kBlock));
  // Every buffer and search is made before any output is written.
  std::vector<double> rows(static_cast<std::size_t>(wave) * row_length);
  std::vector<HeapSearch> searches;
  searches.reserve(static_cast<std::size_t>(used));
  for (int t = 0; t < used; ++t) searches.emplace_back(n);
  const auto row = [&](int b) { return rows.data() + static_cast<std::size_t>(b) * row_length; };
  double total = 0.0;
  for (int first = 0; first < n; first += wave) {
    const int count = std::min(wave, n - first);
    const int items = (count + kBlock - 1) / kBlock;
    std::atomic<int> handed{0};
    parallel_for(
        std::min(used, items), items, [&] { return &searches[static_cast<std::size_t>(handed++)]; },
        [&](int item, HeapSearch* search) {
          const int end = std::min((item + 1) * kBlock, count);
          for (int b = item * kBlock; b < end; ++b) {
            const int s = first + b;
            heap_dijkstra(arcs, s, cut_off, *search);
            std::copy(search->weighted_distance.begin(), search->weighted_distance.end(), row(b));
            if (mean_path_length != nullptr) mean_path_length[s] = mean_chain_length(*search, s);
          }
        });
    add_rows(first, count, n, cut_off, row, total);
  }
  return total;
}

}  // namespace

// Both ways add the rows in the order of the plain loop, which adds each row
// as its search ends: sources in ascending order, one running sum (see
// add_rows). So the total is the same whatever thread ran which search, and
// however many rows a wave holds; with the same arcs, the matrix forms and
// the sparse form, with a distance matrix or without, give the same bits.
template <class Graph>
double every_efficiency(const Graph& arcs, double* mean_path_length, const DistanceView* distances,
                        int threads, ThreadUse use, double cut_off) {
  if (distances != nullptr)
    return efficiency_into_matrix(arcs, mean_path_length, *distances, threads, use, cut_off);
  return efficiency_in_waves(arcs, mean_path_length, threads, use, cut_off);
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
