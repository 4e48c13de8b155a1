#include <algorithm>
#include <atomic>
#include <cstddef>
#include <thread>
#include <vector>

#include "centrality/centrality.h"
#include "centrality/dependency_search.h"
#include "core/interrupt.h"
#include "core/parallel.h"

namespace tessaline {
namespace {

// Sources per block. Fixed, so that the partial sums, and the order in which
// they are added, are the same at every thread count.
constexpr int kBlock = 32;

// The partial sums of the blocks of a wave are held at once: at most this
// many doubles (64 MB) unless the threads need more, and no more than
// kBlocksPerThread blocks per thread, enough to even out their work.
constexpr std::size_t kWaveDoubles = std::size_t{1} << 23;
constexpr int kBlocksPerThread = 4;

// Elements of the totals per item when a wave's partial sums are added in.
constexpr std::size_t kSumChunk = std::size_t{1} << 16;

double steps_per_source(const SparseGraph& graph) {
  return 4.0 * static_cast<double>(graph.arcs()) + 40.0 * graph.size();
}

}  // namespace

// Why the bits do not depend on the threads: block b holds the sources
// b*kBlock .. b*kBlock + kBlock - 1 whatever the thread count, one thread
// runs all of a block, adding its sources in ascending order into the
// block's own partial sums (zeroed first), and after each wave the partial
// sums of its blocks are added to the totals in ascending order of the
// block, element by element (each element by one thread, so sharing the
// elements out changes nothing). Every total is therefore
// ((0 + P_0) + P_1) + ... over the blocks, each P_b the same sum, at any
// thread count and any wave size. The totals are copied out at the end, so
// a failure or an interrupt leaves the outputs as they were.
void betweenness(const SparseGraph& graph, double* node, double* arc, int threads, ThreadUse use) {
  betweenness(graph, 0, graph.size(), node, arc, threads, use);
}

void betweenness(const SparseGraph& graph, int first_source, int source_count, double* node, double* arc,
                 int threads, ThreadUse use) {
  const int n = graph.size();
  const std::size_t nodes = static_cast<std::size_t>(n);
  const std::size_t arcs = arc != nullptr ? graph.arcs() : 0;
  const std::size_t width = nodes + arcs;  // one block's partial sums: nodes, then arcs
  const int blocks = (source_count + kBlock - 1) / kBlock;
  const int used = threads_worth_starting(threads, blocks, kBlock * steps_per_source(graph), use);
  const std::size_t by_memory = std::max<std::size_t>(1, kWaveDoubles / std::max<std::size_t>(width, 1));
  const int wave = static_cast<int>(std::min<std::size_t>(
      static_cast<std::size_t>(blocks),
      std::max<std::size_t>(
          static_cast<std::size_t>(used),
          std::min<std::size_t>(by_memory, static_cast<std::size_t>(kBlocksPerThread) * used))));

  std::vector<double> total(width, 0.0);
  std::vector<double> partial(static_cast<std::size_t>(wave) * width);
  std::vector<DependencySearch> searches;
  searches.reserve(static_cast<std::size_t>(used));
  for (int t = 0; t < used; ++t) searches.emplace_back(n);

  // A block of a large graph is seconds of work, so an interrupt is looked
  // for between its sources, not only between blocks: the calling thread
  // asks the host (it alone may), and once it has one every thread leaves
  // its block at the next source. The partial sums left unfinished are never
  // read, as parallel_for then throws.
  const std::thread::id caller = std::this_thread::get_id();
  InterruptPoll poll;
  std::atomic<bool> stopped{false};
  for (int first = 0; first < blocks; first += wave) {
    const int count = std::min(wave, blocks - first);
    std::atomic<int> handed{0};
    parallel_for(
        std::min(used, count), count, [&] { return &searches[static_cast<std::size_t>(handed++)]; },
        [&](int item, DependencySearch* search) {
          double* sums = partial.data() + static_cast<std::size_t>(item) * width;
          std::fill(sums, sums + width, 0.0);
          const int begin = first_source + (first + item) * kBlock;
          const int end = std::min(begin + kBlock, first_source + source_count);
          for (int s = begin; s < end; ++s) {
            if (stopped.load(std::memory_order_relaxed)) return;
            if (std::this_thread::get_id() == caller) {
              try {
                poll.check();
              } catch (...) {
                stopped.store(true, std::memory_order_relaxed);
                throw;
              }
            }
            search->add_source(graph, s, sums, arc != nullptr ? sums + nodes : nullptr);
          }
        });
    const int chunks = static_cast<int>((width + kSumChunk - 1) / kSumChunk);
    parallel_for(
        threads_worth_starting(used, chunks, static_cast<double>(kSumChunk) * count, use), chunks,
        [] { return 0; },
        [&](int chunk, int) {
          const std::size_t lo = static_cast<std::size_t>(chunk) * kSumChunk;
          const std::size_t hi = std::min(width, lo + kSumChunk);
          for (int b = 0; b < count; ++b) {
            const double* sums = partial.data() + static_cast<std::size_t>(b) * width;
            for (std::size_t k = lo; k < hi; ++k) total[k] += sums[k];
          }
        });
  }
  std::copy(total.begin(), total.begin() + static_cast<std::ptrdiff_t>(nodes), node);
  if (arc != nullptr) std::copy(total.begin() + static_cast<std::ptrdiff_t>(nodes), total.end(), arc);
}

SparseGraph sparse_graph_of_matrix(const AdjacencyView& adjacency, const WeightView* lengths) {
  const int n = adjacency.size();
  SparseGraph graph;
  graph.offset.assign(static_cast<std::size_t>(n) + 1, 0);
  // Entries are read by columns, as they lie; row u's count first, then the
  // targets placed in ascending order of the column.
  for (int k = 0; k < n; ++k)
    for (int u = 0; u < n; ++u)
      if (is_edge(adjacency, u, k)) ++graph.offset[static_cast<std::size_t>(u) + 1];
  for (int u = 0; u < n; ++u) graph.offset[static_cast<std::size_t>(u) + 1] += graph.offset[u];
  graph.target.resize(graph.offset[static_cast<std::size_t>(n)]);
  if (lengths != nullptr) graph.length.resize(graph.target.size());
  std::vector<std::uint64_t> next(graph.offset.begin(), graph.offset.end() - 1);
  for (int k = 0; k < n; ++k)
    for (int u = 0; u < n; ++u)
      if (is_edge(adjacency, u, k)) {
        const std::uint64_t at = next[static_cast<std::size_t>(u)]++;
        graph.target[at] = static_cast<std::uint32_t>(k);
        if (lengths != nullptr) graph.length[at] = lengths->at(u, k);
      }
  return graph;
}

namespace {

void dense_betweenness(const AdjacencyView& adjacency, const WeightView* lengths, double* node,
                       const DistanceView* arc, int threads, ThreadUse use) {
  const SparseGraph graph = sparse_graph_of_matrix(adjacency, lengths);
  std::vector<double> arc_values(arc != nullptr ? graph.arcs() : 0);
  std::vector<double> node_values(static_cast<std::size_t>(graph.size()));
  betweenness(graph, node_values.data(), arc != nullptr ? arc_values.data() : nullptr, threads, use);
  std::copy(node_values.begin(), node_values.end(), node);
  if (arc == nullptr) return;
  const int n = graph.size();
  for (int k = 0; k < n; ++k)
    for (int u = 0; u < n; ++u) arc->at(u, k) = 0.0;
  for (int u = 0; u < n; ++u)
    for (std::uint64_t a = graph.offset[u]; a < graph.offset[static_cast<std::size_t>(u) + 1]; ++a)
      arc->at(u, static_cast<int>(graph.target[a])) = arc_values[a];
}

}  // namespace

void betweenness(const AdjacencyView& adjacency, double* node, const DistanceView* arc, int threads,
                 ThreadUse use) {
  dense_betweenness(adjacency, nullptr, node, arc, threads, use);
}

void betweenness(const AdjacencyView& adjacency, const WeightView& lengths, double* node,
                 const DistanceView* arc, int threads, ThreadUse use) {
  dense_betweenness(adjacency, &lengths, node, arc, threads, use);
}

}  // namespace tessaline
