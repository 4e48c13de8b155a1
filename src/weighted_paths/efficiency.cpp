#include <algorithm>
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

}  // namespace

// The searches write their rows of the distance matrix and their means, each
// source its own, on any thread. The efficiency total is then one running
// sum on this thread, over the rows the searches wrote: sources in ascending
// order, within each the targets in ascending order, 1.0 / d for every
// reached target but the source itself, each term added at once. That is
// the order of the plain loop, which adds each row as its search ends, so the
// total is the same whatever thread ran which search. A reached target is
// below the cut-off and an unreached one holds the cut-off itself, so
// d != cut_off means "reached", with no cut-off (+infinity) as with any.
double efficiency(const AdjacencyLists& arcs, double* mean_path_length, const DistanceView& distances,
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
          mean_path_length[s] = mean_chain_length(scratch.search, s);
        }
        scratch.rows.write_to(distances, first, count);
      });
  double total = 0.0;
  for (int first = 0; first < n; first += kBlock) {
    const int count = std::min(kBlock, n - first);
    rows.read_from(distances, first, count);
    for (int b = 0; b < count; ++b) {
      const int s = first + b;
      const double* distance = rows.of(b);
      for (int k = 0; k < n; ++k) {
        const double d = distance[k];
        if (k != s && d != cut_off) total = total + 1.0 / d;
      }
    }
  }
  return total / static_cast<double>(ordered_pairs(n));
}

double efficiency(const AdjacencyView& adjacency, const WeightView& weights, double* mean_path_length,
                  const DistanceView& distances, int threads, ThreadUse use, double cut_off) {
  return efficiency(AdjacencyLists(RowBits(adjacency, threads, use), weights, threads, use), mean_path_length,
                    distances, threads, use, cut_off);
}

double efficiency(const AdjacencyView& adjacency, double* mean_path_length, const DistanceView& distances,
                  int threads, ThreadUse use, double cut_off) {
  return efficiency(unit_length_arcs(adjacency, threads, use), mean_path_length, distances, threads, use,
                    cut_off);
}

}  // namespace tessaline
