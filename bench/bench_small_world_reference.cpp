// One reference graph of a small-world analysis at voxel scale, built and
// measured as the analysis does it (C, the transitivity, L and the
// components; E and E_loc off, as by default), in the row-bits form
// (build_reference_graph, then measure_graph on its rows) and in the sparse
// form (build_sparse_reference_graph, then measure_graph on its compressed
// rows), which give the same graph and the same bits for the same draws.
//
// The network: n = 20,000 nodes, mean degree 20 (m = 10 n), connected (a
// spanning path through a shuffled order of the nodes, then uniform pairs),
// as 1-based ends in a shuffled order. Models: rewire (10 swaps per edge,
// kept connected), latticize (10 tries per edge, kept connected, no
// patience, so every run takes the same tries), gnm and ring. 4 threads.
//
// Counter peak_MiB: the heap peak of one build and measure beyond what the
// caller holds (heap_meter.h). For the process's peak resident memory, run
// one benchmark per process under /usr/bin/time -v (bench/README_small_world_reference.md):
//   /usr/bin/time -v tessaline_bench_small_world_reference --benchmark_filter='^Sparse/2/'
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdint>
#include <random>
#include <unordered_set>
#include <vector>

#include "heap_meter.h"
#include "small_world/small_world.h"
#include "weighted_paths/weighted_paths.h"

namespace {

constexpr int kNodes = 20000;
constexpr int kMeanDegree = 20;
constexpr long long kSwapsPerEdge = 10;
constexpr int kThreads = 4;

class Engine final : public tessaline::UniformDraws {
 public:
  explicit Engine(std::uint64_t seed) : engine_(seed) {}
  std::int64_t below(std::int64_t bound) override {
    return std::uniform_int_distribution<std::int64_t>(0, bound - 1)(engine_);
  }

 private:
  std::mt19937_64 engine_;
};

// A connected network of n nodes and m edges: a spanning path through a
// shuffled order of the nodes, then uniform pairs, as 1-based ends in a
// shuffled order.
std::vector<int> connected_ends(int n, std::size_t m, std::uint64_t seed) {
  std::mt19937_64 engine(seed);
  std::vector<int> order(n);
  for (int i = 0; i < n; ++i) order[i] = i;
  std::shuffle(order.begin(), order.end(), engine);
  const auto key = [](int a, int b) {
    return static_cast<std::uint64_t>(std::min(a, b)) << 32 | static_cast<std::uint64_t>(std::max(a, b));
  };
  std::unordered_set<std::uint64_t> taken;
  for (int k = 1; k < n; ++k) taken.insert(key(order[k - 1], order[k]));
  std::uniform_int_distribution<int> node(0, n - 1);
  while (taken.size() < m) {
    const int a = node(engine), b = node(engine);
    if (a != b) taken.insert(key(a, b));
  }
  std::vector<std::uint64_t> keys(taken.begin(), taken.end());
  std::sort(keys.begin(), keys.end());
  std::shuffle(keys.begin(), keys.end(), engine);
  std::vector<int> out;
  for (const std::uint64_t k : keys) {
    out.push_back(static_cast<int>(k >> 32) + 1);
    out.push_back(static_cast<int>(k & 0xffffffffu) + 1);
  }
  return out;
}

const std::vector<int>& network_ends() {
  static const std::vector<int> ends =
      connected_ends(kNodes, static_cast<std::size_t>(kNodes) * kMeanDegree / 2, 20000);
  return ends;
}

tessaline::ReferenceRequest request_of(int model) {
  const std::vector<int>& ends = network_ends();
  tessaline::ReferenceRequest request;
  request.n = kNodes;
  request.ends = ends.data();
  request.ends_length = ends.size();
  request.model = static_cast<tessaline::ReferenceModel>(model);
  request.swaps = kSwapsPerEdge * static_cast<long long>(ends.size() / 2);
  request.keep_connected = true;
  request.patience = 0;
  return request;
}

template <class Run>
void run_reference(benchmark::State& state, Run&& run) {
  const tessaline::ReferenceRequest request = request_of(static_cast<int>(state.range(0)));
  const long long edges = static_cast<long long>(request.ends_length / 2);
  std::uint64_t seed = 1;
  double largest = 0.0;
  for (auto _ : state) {
    reset_heap_peak();
    const std::size_t before = heap_in_use();
    Engine draws(seed++);
    const tessaline::GraphMeasures measured = run(request, draws, edges);
    benchmark::DoNotOptimize(measured.path_length);
    largest = std::max(largest, static_cast<double>(heap_peak() - before));
  }
  state.counters["peak_MiB"] = largest / (1024.0 * 1024.0);
}

void RowBits(benchmark::State& state) {
  run_reference(state, [](const tessaline::ReferenceRequest& request, Engine& draws, long long edges) {
    const tessaline::ReferenceGraph graph = tessaline::build_reference_graph(request, draws);
    return tessaline::measure_graph(graph.rows, edges, false, kThreads);
  });
}

void Sparse(benchmark::State& state) {
  run_reference(state, [](const tessaline::ReferenceRequest& request, Engine& draws, long long edges) {
    const tessaline::SparseReferenceGraph graph = tessaline::build_sparse_reference_graph(request, draws);
    return tessaline::measure_graph(graph.graph, edges, false, kThreads);
  });
}

// The network itself: from its matrix with E (as tl_small_world() measured
// it before) and without (as it does now by default), and from its edges
// without E (C_small_world_measure).
// state.range(0): whether E is measured.
void NetworkMatrix(benchmark::State& state) {
  const std::vector<int>& ends = network_ends();
  std::vector<int> matrix(static_cast<std::size_t>(kNodes) * kNodes, 0);
  for (std::size_t e = 0; e < ends.size(); e += 2) {
    const auto i = static_cast<std::size_t>(ends[e] - 1), j = static_cast<std::size_t>(ends[e + 1] - 1);
    matrix[i + j * kNodes] = matrix[j + i * kNodes] = 1;
  }
  for (auto _ : state) {
    const tessaline::GraphMeasures measured = tessaline::measure_network(
        tessaline::AdjacencyView(matrix.data(), kNodes), kThreads, false, state.range(0) != 0);
    benchmark::DoNotOptimize(measured.path_length);
  }
}

void NetworkEdgesWithoutE(benchmark::State& state) {
  const std::vector<int>& ends = network_ends();
  for (auto _ : state) {
    const tessaline::GraphMeasures measured =
        tessaline::measure_edge_list(kNodes, ends.data(), ends.size(), false, kThreads);
    benchmark::DoNotOptimize(measured.path_length);
  }
}

BENCHMARK(NetworkMatrix)->Arg(1)->Arg(0)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(NetworkEdgesWithoutE)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();

// Models by their place in ReferenceModel: rewire, latticize, gnm, ring.
BENCHMARK(RowBits)->DenseRange(0, 3)->Iterations(3)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(Sparse)->DenseRange(0, 3)->Iterations(3)->Unit(benchmark::kMillisecond)->UseRealTime();

// One random reference of a region-scale cohort: n = 90 at densities of
// 5 % to 40 %, rewired (10 swaps per edge, kept connected) and measured as
// the cohort call measures a reference (sparse form, one thread, C, L, E
// and E_loc), then its parts: the build alone, and on one fixed rewired
// graph the measures without E and E_loc, with E only, and E_loc alone.
// state.range(0): density in percent.
constexpr int kRegionNodes = 90;

tessaline::ReferenceRequest region_request(int percent) {
  static std::vector<int> ends[41];
  std::vector<int>& held = ends[percent];
  if (held.empty()) {
    const long long pairs = static_cast<long long>(kRegionNodes) * (kRegionNodes - 1) / 2;
    held = connected_ends(kRegionNodes, static_cast<std::size_t>(pairs * percent / 100), 90 + percent);
  }
  tessaline::ReferenceRequest request;
  request.n = kRegionNodes;
  request.ends = held.data();
  request.ends_length = held.size();
  request.model = tessaline::ReferenceModel::kRewire;
  request.swaps = kSwapsPerEdge * static_cast<long long>(held.size() / 2);
  request.keep_connected = true;
  request.patience = 0;
  return request;
}

void RegionReference(benchmark::State& state) {
  const tessaline::ReferenceRequest request = region_request(static_cast<int>(state.range(0)));
  const auto edges = static_cast<long long>(request.ends_length / 2);
  std::uint64_t seed = 1;
  for (auto _ : state) {
    Engine draws(seed++);
    const tessaline::SparseReferenceGraph graph = tessaline::build_sparse_reference_graph(request, draws);
    const tessaline::GraphMeasures measured = tessaline::measure_graph(graph.graph, edges, true, 1, true);
    benchmark::DoNotOptimize(measured.local_efficiency);
  }
}

void RegionBuild(benchmark::State& state) {
  const tessaline::ReferenceRequest request = region_request(static_cast<int>(state.range(0)));
  std::uint64_t seed = 1;
  for (auto _ : state) {
    Engine draws(seed++);
    const tessaline::SparseReferenceGraph graph = tessaline::build_sparse_reference_graph(request, draws);
    benchmark::DoNotOptimize(graph.graph.size());
  }
}

// state.range(1): 0 for C and L, 1 for C, L and E, 2 for E_loc alone.
void RegionMeasure(benchmark::State& state) {
  const tessaline::ReferenceRequest request = region_request(static_cast<int>(state.range(0)));
  const auto edges = static_cast<long long>(request.ends_length / 2);
  Engine draws(1);
  const tessaline::SparseReferenceGraph graph = tessaline::build_sparse_reference_graph(request, draws);
  std::vector<double> local(kRegionNodes);
  for (auto _ : state) {
    if (state.range(1) == 2) {
      benchmark::DoNotOptimize(tessaline::local_efficiency(graph.graph, local.data(), 1));
    } else {
      const tessaline::GraphMeasures measured =
          tessaline::measure_graph(graph.graph, edges, state.range(1) == 1, 1, false);
      benchmark::DoNotOptimize(measured.path_length);
    }
  }
}

void region_densities(benchmark::internal::Benchmark* b) {
  for (const int percent : {5, 10, 20, 40}) b->Arg(percent);
}

void region_parts(benchmark::internal::Benchmark* b) {
  for (const int percent : {5, 10, 20, 40})
    for (const int part : {0, 1, 2}) b->Args({percent, part});
}

BENCHMARK(RegionReference)->Apply(region_densities)->Unit(benchmark::kMicrosecond);
BENCHMARK(RegionBuild)->Apply(region_densities)->Unit(benchmark::kMicrosecond);
BENCHMARK(RegionMeasure)->Apply(region_parts)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
