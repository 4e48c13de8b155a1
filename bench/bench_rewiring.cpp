// Degree-preserving rewiring against igraph_rewire on the graph that a
// small-world analysis meets: n = 1000, 5000 edges, 10 attempted swaps per
// edge. igraph's C library has no connected mode, so both of ours are set
// beside its one simple-graph mode. Each run starts from the same graph;
// restoring it is not timed.
#include <benchmark/benchmark.h>
#include <igraph/igraph.h>

#include <algorithm>
#include <cstdint>
#include <random>
#include <vector>

#include "core/matrix_view.h"
#include "harness/fixtures.h"
#include "harness/swap_oracle.h"
#include "rewiring/rewiring.h"

namespace {

constexpr int kNodes = 1000;
constexpr long long kEdges = 5000;
constexpr long long kSwaps = 10 * kEdges;

using harness::SeededDraws;

// G(n, m) drawn by the library, redrawn until connected so that the
// connected mode has a graph to keep connected.
const std::vector<int>& start_matrix() {
  static const std::vector<int> matrix = [] {
    std::vector<int> m(static_cast<std::size_t>(kNodes) * kNodes, 0);
    for (std::uint64_t seed = 1;; ++seed) {
      SeededDraws draws(seed);
      tessaline::uniform_random_graph(tessaline::MutableAdjacencyView(m.data(), kNodes), kEdges, draws);
      std::vector<int> seen(kNodes, 0), stack{0};
      seen[0] = 1;
      int reached = 1;
      while (!stack.empty()) {
        const int u = stack.back();
        stack.pop_back();
        for (int w = 0; w < kNodes; ++w)
          if (m[u + static_cast<std::size_t>(w) * kNodes] == 1 && !seen[w])
            seen[w] = 1, ++reached, stack.push_back(w);
      }
      if (reached == kNodes) return m;
    }
  }();
  return matrix;
}

void tessaline_rewire(benchmark::State& state, bool keep_connected, bool latticize, long long swaps) {
  std::vector<int> matrix;
  SeededDraws draws(7);
  long long accepted = 0;
  for (auto _ : state) {
    state.PauseTiming();
    matrix = start_matrix();
    state.ResumeTiming();
    const tessaline::MutableAdjacencyView view(matrix.data(), kNodes);
    const tessaline::SwapCounts counts =
        latticize ? harness::latticize_preserving_degrees(view, swaps, keep_connected, draws)
                  : harness::rewire_preserving_degrees(view, swaps, keep_connected, draws);
    accepted += counts.accepted;
    benchmark::DoNotOptimize(matrix.data());
  }
  state.counters["swaps_per_s"] =
      benchmark::Counter(static_cast<double>(swaps), benchmark::Counter::kIsIterationInvariantRate);
  state.counters["accepted_share"] =
      static_cast<double>(accepted) / (static_cast<double>(std::max(swaps, 1LL)) * state.iterations());
}

void igraph_rewire_simple(benchmark::State& state) {
  const std::vector<int>& m = start_matrix();
  igraph_vector_int_t edges;
  igraph_vector_int_init(&edges, 0);
  for (int j = 0; j < kNodes; ++j)
    for (int i = 0; i < j; ++i)
      if (m[i + static_cast<std::size_t>(j) * kNodes] == 1) {
        igraph_vector_int_push_back(&edges, i);
        igraph_vector_int_push_back(&edges, j);
      }
  igraph_t start;
  igraph_create(&start, &edges, kNodes, IGRAPH_UNDIRECTED);
  igraph_rng_seed(igraph_rng_default(), 7);
  for (auto _ : state) {
    state.PauseTiming();
    igraph_t graph;
    igraph_copy(&graph, &start);
    state.ResumeTiming();
    igraph_rewire(&graph, kSwaps, IGRAPH_REWIRING_SIMPLE);
    state.PauseTiming();
    igraph_destroy(&graph);
    state.ResumeTiming();
  }
  state.counters["swaps_per_s"] =
      benchmark::Counter(static_cast<double>(kSwaps), benchmark::Counter::kIsIterationInvariantRate);
  igraph_destroy(&start);
  igraph_vector_int_destroy(&edges);
}

// No swap: what reading the matrix and writing it back costs, which igraph,
// working on its own graph, does not pay.
BENCHMARK_CAPTURE(tessaline_rewire, matrix_only, false, false, 0)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(tessaline_rewire, free, false, false, kSwaps)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(tessaline_rewire, connected, true, false, kSwaps)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(tessaline_rewire, latticize_free, false, true, kSwaps)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(tessaline_rewire, latticize_connected, true, true, kSwaps)->Unit(benchmark::kMillisecond);
BENCHMARK(igraph_rewire_simple)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
