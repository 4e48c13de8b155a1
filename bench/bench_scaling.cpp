// Thread scaling of the typed API: the characteristic path length, the mean
// path lengths, efficiency and clustering at 1, 2, 4, 8 and all threads, on
// the edge lists that bench/peers/make_graphs.py writes.
//
// Usage: bench_scaling [benchmark flags] GRAPH_FOLDER [GRAPH_NAME ...]
//
// Times are real time (the call starts and joins its own threads). Each
// benchmark also reports `result_hash`, a hash of the bytes of what the call
// wrote, so that the table can show the output is the same at every thread
// count.

#include <benchmark/benchmark.h>
#include <sched.h>

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "connectivity/connectivity.h"
#include "core/matrix_view.h"
#include "node_measures/node_measures.h"
#include "weighted_paths/weighted_paths.h"

namespace {

struct Graph {
  std::string name;
  int n = 0;
  long long edges = 0;
  std::vector<int> adjacency;   // column-major, symmetric, 0/1
  std::vector<double> weights;  // column-major, symmetric, 0.0 where there is no edge
  int source = 0;               // lowest node of the largest component
  int divisor = 0;              // size of that component
};

// Reads "n m" and then m lines "i j w" into the matrices.
std::unique_ptr<Graph> read_graph(const std::string& folder, const std::string& name) {
  std::ifstream in(folder + "/" + name + ".txt");
  if (!in) throw std::runtime_error("cannot open " + folder + "/" + name + ".txt");
  auto g = std::make_unique<Graph>();
  g->name = name;
  in >> g->n >> g->edges;
  const std::size_t n = static_cast<std::size_t>(g->n);
  g->adjacency.assign(n * n, 0);
  g->weights.assign(n * n, 0.0);
  for (long long e = 0; e < g->edges; ++e) {
    std::size_t i = 0, j = 0;
    double w = 0.0;
    if (!(in >> i >> j >> w) || i >= n || j >= n) throw std::runtime_error("bad edge line in " + name);
    g->adjacency[i + j * n] = g->adjacency[j + i * n] = 1;
    g->weights[i + j * n] = g->weights[j + i * n] = w;
  }
  const tessaline::Components components =
      tessaline::label_components(tessaline::AdjacencyView(g->adjacency.data(), g->n));
  g->source = components.largest_label - 1;  // a search's label is its 1-based seed, its lowest node
  g->divisor = components.largest_size;
  return g;
}

// One graph in memory at a time: the benchmarks are registered graph by
// graph, so each file is read once, and G(10000, 0.01) (1.2 GB of matrices)
// never sits beside another.
class GraphCache {
 public:
  explicit GraphCache(std::string folder) : folder_(std::move(folder)) {}
  const Graph& get(const std::string& name) {
    if (!current_ || current_->name != name) {
      current_.reset();
      current_ = read_graph(folder_, name);
    }
    return *current_;
  }

 private:
  std::string folder_;
  std::unique_ptr<Graph> current_;
};

std::uint64_t hash_bytes(const void* data, std::size_t size) {
  const auto* bytes = static_cast<const unsigned char*>(data);
  std::uint64_t h = 1469598103934665603ULL;  // FNV-1a
  for (std::size_t k = 0; k < size; ++k) h = (h ^ bytes[k]) * 1099511628211ULL;
  return h;
}

// The low 52 bits, which a double counter holds exactly.
double as_counter(std::uint64_t h) { return static_cast<double>(h & ((1ULL << 52) - 1)); }

void report(benchmark::State& state, const Graph& g, int threads, std::uint64_t hash) {
  state.counters["threads"] = threads;
  state.counters["n"] = g.n;
  state.counters["edges"] = static_cast<double>(g.edges);
  state.counters["result_hash"] = as_counter(hash);
}

void characteristic_path_length(benchmark::State& state, GraphCache* cache, const std::string& name,
                                int threads) {
  const Graph& g = cache->get(name);
  const tessaline::AdjacencyView adjacency(g.adjacency.data(), g.n);
  double length = 0.0;
  for (auto _ : state) {
    length = tessaline::characteristic_path_length(adjacency, g.source, g.divisor, threads);
    benchmark::DoNotOptimize(length);
  }
  report(state, g, threads, hash_bytes(&length, sizeof length));
}

void mean_path_lengths(benchmark::State& state, GraphCache* cache, const std::string& name, int threads) {
  const Graph& g = cache->get(name);
  const tessaline::AdjacencyView adjacency(g.adjacency.data(), g.n);
  const tessaline::WeightView weights(g.weights.data(), g.n);
  std::vector<double> means(static_cast<std::size_t>(g.n));
  for (auto _ : state) {
    tessaline::mean_path_lengths(adjacency, weights, means.data(), threads);
    benchmark::ClobberMemory();
  }
  report(state, g, threads, hash_bytes(means.data(), means.size() * sizeof(double)));
}

void efficiency(benchmark::State& state, GraphCache* cache, const std::string& name, int threads) {
  const Graph& g = cache->get(name);
  const tessaline::AdjacencyView adjacency(g.adjacency.data(), g.n);
  const tessaline::WeightView weights(g.weights.data(), g.n);
  std::vector<double> means(static_cast<std::size_t>(g.n));
  std::vector<double> distances(static_cast<std::size_t>(g.n) * static_cast<std::size_t>(g.n));
  double total = 0.0;
  for (auto _ : state) {
    total = tessaline::efficiency(adjacency, weights, means.data(),
                                  tessaline::DistanceView(distances.data(), g.n), threads);
    benchmark::DoNotOptimize(total);
  }
  std::uint64_t h = hash_bytes(&total, sizeof total);
  h ^= hash_bytes(means.data(), means.size() * sizeof(double));
  h ^= hash_bytes(distances.data(), distances.size() * sizeof(double)) * 31;
  report(state, g, threads, h);
}

void clustering_coefficients(benchmark::State& state, GraphCache* cache, const std::string& name,
                             int threads) {
  const Graph& g = cache->get(name);
  const tessaline::AdjacencyView adjacency(g.adjacency.data(), g.n);
  std::vector<double> clustering(static_cast<std::size_t>(g.n));
  for (auto _ : state) {
    tessaline::clustering_coefficients(adjacency, clustering.data(), threads);
    benchmark::ClobberMemory();
  }
  report(state, g, threads, hash_bytes(clustering.data(), clustering.size() * sizeof(double)));
}

// 1, 2, 4, 8 and the cores this process may run on (as nproc counts them,
// so that taskset narrows the table), each below that count.
std::vector<int> thread_counts() {
  cpu_set_t allowed;
  const int all = sched_getaffinity(0, sizeof allowed, &allowed) == 0 ? CPU_COUNT(&allowed) : 1;
  std::vector<int> counts;
  for (int t : {1, 2, 4, 8}) {
    if (t < all) counts.push_back(t);
  }
  counts.push_back(all);
  return counts;
}

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (argc < 2) {
    std::fprintf(stderr, "usage: %s [benchmark flags] GRAPH_FOLDER [GRAPH_NAME ...]\n", argv[0]);
    return 2;
  }
  std::vector<std::string> names;
  for (int k = 2; k < argc; ++k) names.emplace_back(argv[k]);
  if (names.empty()) names = {"gnp_2000_0.05", "gnp_10000_0.01", "ring_5000_k20"};

  GraphCache cache(argv[1]);
  using Measure = void (*)(benchmark::State&, GraphCache*, const std::string&, int);
  const std::pair<const char*, Measure> measures[] = {
      {"characteristic_path_length", characteristic_path_length},
      {"mean_path_lengths", mean_path_lengths},
      {"efficiency", efficiency},
      {"clustering_coefficients", clustering_coefficients},
  };
  for (const std::string& name : names) {
    for (const auto& [measure, run] : measures) {
      for (int threads : thread_counts()) {
        benchmark::RegisterBenchmark((name + "/" + measure + "/" + std::to_string(threads)).c_str(), run,
                                     &cache, name, threads)
            ->UseRealTime()
            ->Unit(benchmark::kMillisecond);
      }
    }
  }
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
