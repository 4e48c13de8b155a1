// Degree-preserving rewiring and latticization at the scales a small-world
// analysis meets, beside igraph_rewire on the same graphs: connected
// G(n, 5n) for n = 90, 300 and 1000 (region scale), 10 attempted swaps per
// edge, in the row-bits form the analysis uses, in the edge-list form and,
// for igraph, on its own graph. Each run starts from the same graph;
// restoring it is not timed. The latticization runs to convergence at the
// default effort, on a fresh random ring per run.
//
// The swaps' memory at n = 20,000 and 100,000 (m = 5n, 10 swaps per edge,
// without keeping the graph connected): the heap peak of one call beyond
// what its caller holds (counter peak_MiB), in the edge-list form, which
// holds nothing of size n*n, and, at n = 20,000, in the row-bits form, whose
// result is itself n*n bits.
//
// The region-scale part also builds against a tree from before the edge set
// (whose swaps tested pairs in a table of n*n bits), so that both can be run
// side by side in one session:
//   cmake -S OLD_TREE -B build-old -DTESSALINE_BENCH=ON -DBUILD_TESTING=OFF
// with this file copied into OLD_TREE/bench; the benchmarks that need the
// edge-list form are left out there.
#include <benchmark/benchmark.h>
#include <igraph/igraph.h>

#include <algorithm>
#include <cstdint>
#include <map>
#include <random>
#include <vector>

#include "core/row_bits.h"
#include "harness/fixtures.h"
#include "heap_meter.h"
#include "rewiring/rewiring.h"

#if __has_include("rewiring/edge_set.h")
#define TESSALINE_BENCH_EDGE_LISTS 1
#endif

namespace {

constexpr long long kSwapsPerEdge = 10;

using harness::SeededDraws;

// A connected G(n, 5n) as its edges {i, j}, i < j, by j and then i (the
// order in which the swaps list them): a spanning path through a shuffled
// order of the nodes, then uniformly drawn pairs until there are 5n edges.
// (Not G(n, m) exactly; the swaps' speed does not depend on that.)
struct Start {
  int n;
  std::vector<std::pair<int, int>> edges;  // (j, i)
};

const Start& start_graph(int n) {
  static std::map<int, Start> made;
  auto found = made.find(n);
  if (found != made.end()) return found->second;
  std::mt19937_64 engine(static_cast<std::uint64_t>(n));
  std::vector<int> order(static_cast<std::size_t>(n));
  for (int i = 0; i < n; ++i) order[i] = i;
  std::shuffle(order.begin(), order.end(), engine);
  std::vector<std::pair<int, int>> edges;
  std::vector<std::uint64_t> taken;
  auto key = [](int a, int b) { return static_cast<std::uint64_t>(std::min(a, b)) << 32 | std::max(a, b); };
  for (int k = 1; k < n; ++k) taken.push_back(key(order[k - 1], order[k]));
  std::sort(taken.begin(), taken.end());
  while (static_cast<long long>(taken.size()) < 5LL * n) {
    const int a = std::uniform_int_distribution<int>(0, n - 1)(engine);
    const int b = std::uniform_int_distribution<int>(0, n - 1)(engine);
    if (a == b) continue;
    const std::uint64_t k = key(a, b);
    auto at = std::lower_bound(taken.begin(), taken.end(), k);
    if (at != taken.end() && *at == k) continue;
    taken.insert(at, k);
  }
  for (const std::uint64_t k : taken)
    edges.emplace_back(static_cast<int>(k & 0xffffffffu), static_cast<int>(k >> 32));
  for (auto& e : edges) std::swap(e.first, e.second);
  std::sort(edges.begin(), edges.end());
  return made.emplace(n, Start{n, edges}).first->second;
}

tessaline::RowBits rows_of(const Start& s) {
  tessaline::RowBits rows = tessaline::RowBits::all_clear(s.n);
  for (const auto& e : s.edges) {
    tessaline::set_bit(rows.row(e.first), e.second);
    tessaline::set_bit(rows.row(e.second), e.first);
  }
  return rows;
}

// The region-scale graphs, n = 90, 300 and 1000.
void region_scale(benchmark::internal::Benchmark* b) {
  b->Arg(90)->Arg(300)->Arg(1000)->Unit(benchmark::kMillisecond);
}

void count_swaps(benchmark::State& state, long long swaps) {
  state.counters["swaps_per_s"] =
      benchmark::Counter(static_cast<double>(swaps), benchmark::Counter::kIsIterationInvariantRate);
}

void rewire_rows(benchmark::State& state, bool keep_connected) {
  const Start& s = start_graph(static_cast<int>(state.range(0)));
  const long long swaps = kSwapsPerEdge * static_cast<long long>(s.edges.size());
  SeededDraws draws(7);
  for (auto _ : state) {
    state.PauseTiming();
    tessaline::RowBits rows = rows_of(s);
    state.ResumeTiming();
    benchmark::DoNotOptimize(tessaline::rewire_preserving_degrees(rows, swaps, keep_connected, draws));
  }
  count_swaps(state, swaps);
}

void igraph_rewire_simple(benchmark::State& state) {
  const Start& s = start_graph(static_cast<int>(state.range(0)));
  const long long swaps = kSwapsPerEdge * static_cast<long long>(s.edges.size());
  igraph_vector_int_t edges;
  igraph_vector_int_init(&edges, 0);
  for (const auto& e : s.edges) {
    igraph_vector_int_push_back(&edges, e.second);
    igraph_vector_int_push_back(&edges, e.first);
  }
  igraph_t start;
  igraph_create(&start, &edges, s.n, IGRAPH_UNDIRECTED);
  igraph_rng_seed(igraph_rng_default(), 7);
  for (auto _ : state) {
    state.PauseTiming();
    igraph_t graph;
    igraph_copy(&graph, &start);
    state.ResumeTiming();
    igraph_rewire(&graph, swaps, IGRAPH_REWIRING_SIMPLE);
    state.PauseTiming();
    igraph_destroy(&graph);
    state.ResumeTiming();
  }
  count_swaps(state, swaps);
  igraph_destroy(&start);
  igraph_vector_int_destroy(&edges);
}

BENCHMARK_CAPTURE(rewire_rows, free, false)->Apply(region_scale);
BENCHMARK_CAPTURE(rewire_rows, connected, true)->Apply(region_scale);
BENCHMARK(igraph_rewire_simple)->Apply(region_scale);

#ifdef TESSALINE_BENCH_EDGE_LISTS

tessaline::EdgeList list_of(const Start& s, bool weighted) {
  tessaline::EdgeList g;
  g.n = s.n;
  for (const auto& e : s.edges) {
    g.ends.push_back(e.second);
    g.ends.push_back(e.first);
    if (weighted) g.weights.push_back(1.0 / (1 + e.first));
  }
  return g;
}

// Rewires the graph that make(s) builds for every iteration (not timed), and
// records the call's heap peak beyond what its caller holds.
template <class Make>
void rewire_with_peak(benchmark::State& state, bool keep_connected, Make make) {
  const Start& s = start_graph(static_cast<int>(state.range(0)));
  const long long swaps = kSwapsPerEdge * static_cast<long long>(s.edges.size());
  SeededDraws draws(7);
  std::size_t peak = 0;
  for (auto _ : state) {
    state.PauseTiming();
    auto g = make(s);
    const std::size_t held = heap_in_use();
    reset_heap_peak();
    state.ResumeTiming();
    benchmark::DoNotOptimize(tessaline::rewire_preserving_degrees(g, swaps, keep_connected, draws));
    peak = std::max(peak, heap_peak() - held);
  }
  count_swaps(state, swaps);
  state.counters["peak_MiB"] = static_cast<double>(peak) / (1 << 20);
}

void rewire_list(benchmark::State& state, bool keep_connected, bool weighted) {
  rewire_with_peak(state, keep_connected, [&](const Start& s) { return list_of(s, weighted); });
}

// The row-bits form's peak at a scale where n*n bits is large.
void rewire_rows_memory(benchmark::State& state) { rewire_with_peak(state, false, rows_of); }

void latticize_converged(benchmark::State& state, bool keep_connected) {
  const Start& s = start_graph(static_cast<int>(state.range(0)));
  const long long m = static_cast<long long>(s.edges.size());
  SeededDraws draws(7);
  double tries = 0;
  for (auto _ : state) {
    state.PauseTiming();
    tessaline::RowBits rows = rows_of(s);
    state.ResumeTiming();
    tries += static_cast<double>(tessaline::latticize_preserving_degrees(
                                     rows, tessaline::converging_lattice_effort(m), keep_connected, draws)
                                     .attempted);
  }
  state.counters["tries_per_edge"] = tries / static_cast<double>(m * state.iterations());
}

BENCHMARK_CAPTURE(rewire_list, free, false, false)->Apply(region_scale);
BENCHMARK_CAPTURE(rewire_list, free_weighted, false, true)->Apply(region_scale);
BENCHMARK_CAPTURE(rewire_list, connected, true, false)->Apply(region_scale);
BENCHMARK_CAPTURE(latticize_converged, free, false)->Apply(region_scale);
BENCHMARK_CAPTURE(latticize_converged, connected, true)->Apply(region_scale);
BENCHMARK_CAPTURE(rewire_list, memory, false, false)
    ->Arg(20000)
    ->Arg(100000)
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(rewire_rows_memory)->Arg(20000)->Iterations(1)->Unit(benchmark::kMillisecond);

#endif

}  // namespace

BENCHMARK_MAIN();
