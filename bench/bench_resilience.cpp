// The order of the attack that recomputes degrees, by the bucket queue of
// the library beside the scan it replaced (each step looking through the
// remaining nodes for the highest degree, O(n*n)), on the same seeded
// graphs held as row bits; and the bucket queue on the same graphs held as
// compressed rows. Each benchmark checks that its order is the scan's.
// Ratios and how to run them: bench/README_resilience.md.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <map>
#include <memory>
#include <random>
#include <stdexcept>
#include <utility>
#include <vector>

#include "core/row_bits.h"
#include "core/sparse_graph.h"
#include "harness/degree_scan.h"
#include "resilience/resilience.h"

namespace {

// A seeded G(n, m) with m = mean_degree * n / 2 edges drawn uniformly (a
// repeat kept once), in both forms, and the scan's order of it.
struct Graph {
  tessaline::SparseGraph rows;
  std::unique_ptr<tessaline::RowBits> bits;
  std::vector<int> scanned;
};

const Graph& graph_of(int n, int mean_degree) {
  static std::map<std::pair<int, int>, Graph> made;
  auto [at, fresh] = made.try_emplace({n, mean_degree});
  if (fresh) {
    std::mt19937_64 rng(20261221);
    std::uniform_int_distribution<int> node(0, n - 1);
    std::vector<std::int32_t> from;
    std::vector<std::int32_t> to;
    for (long long e = 0; e < static_cast<long long>(mean_degree) * n / 2; ++e) {
      const int a = node(rng);
      const int b = node(rng);
      if (a == b) continue;
      from.push_back(a);
      to.push_back(b);
    }
    at->second.rows =
        tessaline::sparse_graph_from_edges(n, from.data(), to.data(), from.size(), nullptr, true);
    at->second.bits = std::make_unique<tessaline::RowBits>(tessaline::row_bits_of(at->second.rows));
    at->second.scanned = harness::scanned_recomputed_degree_order(*at->second.bits);
  }
  return at->second;
}

// Times order_of(graph) on the graph of the benchmark's arguments, and
// checks that the order is the scan's.
template <class Order>
void time_order(benchmark::State& state, const Order& order_of) {
  const Graph& graph = graph_of(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
  for (auto _ : state) {
    std::vector<int> order = order_of(graph);
    benchmark::DoNotOptimize(order.data());
    if (order != graph.scanned) throw std::logic_error("the orders differ");
  }
}

void BM_ScannedRowBits(benchmark::State& state) {
  time_order(state, [](const Graph& graph) { return harness::scanned_recomputed_degree_order(*graph.bits); });
}

void BM_BucketRowBits(benchmark::State& state) {
  time_order(state, [](const Graph& graph) { return tessaline::recomputed_degree_order(*graph.bits); });
}

void BM_BucketCompressedRows(benchmark::State& state) {
  time_order(state, [](const Graph& graph) { return tessaline::recomputed_degree_order(graph.rows); });
}

// (n, mean degree): sparse graphs at both sizes, and one of density 0.1.
void sizes(benchmark::internal::Benchmark* b) {
  b->Args({5000, 10})->Args({5000, 500})->Args({40000, 10})->Unit(benchmark::kMillisecond);
}

BENCHMARK(BM_ScannedRowBits)->Apply(sizes);
BENCHMARK(BM_BucketRowBits)->Apply(sizes);
BENCHMARK(BM_BucketCompressedRows)->Apply(sizes);

}  // namespace

BENCHMARK_MAIN();
