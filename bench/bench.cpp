// Every export against the literal reference, against igraph on the same
// graph (built beforehand, not timed) and against the floor: one sequential
// pass over the matrix counting entries equal to 1. Run through `make bench`,
// which pins the process to one core and prints the ratios of this one run.
//
// With TESSALINE_BENCH_THREADS set (`make bench-threads`, which lets the
// process use several cores), only the threaded measures run instead, through
// the typed API at 1, 2, 4 and 8 threads and at every core the process may
// use, beside igraph on one thread and the floor.
#include <benchmark/benchmark.h>
#include <igraph/igraph.h>
#include <sched.h>

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "bench_graphs.h"
#include "connectivity/connectivity.h"
#include "heap_meter.h"
#include "interface/tessaline.h"
#include "node_measures/node_measures.h"
#include "reference/reference.h"
#include "weighted_paths/weighted_paths.h"

namespace {

using Getter = std::function<const BenchGraph&()>;

struct GraphCase {
  std::string name;
  int n;
  Getter get;
};

// Times the call and records, as scratch_MB, the most heap it held at once
// beyond what was held before the loop (inputs and outputs are the
// caller's, allocated beforehand).
template <class Call>
void timed(benchmark::State& state, Call call) {
  const std::size_t before = heap_in_use();
  reset_heap_peak();
  for (auto _ : state) call();
  state.counters["scratch_MB"] = static_cast<double>(heap_peak() - before) / 1e6;
}

void add(const std::string& name, std::function<void(benchmark::State&)> run) {
  benchmark::RegisterBenchmark(name.c_str(), std::move(run))
      ->Unit(benchmark::kMillisecond)
      ->UseRealTime()
      ->MinTime(0.2);
}

// n*n < 2^31, so a 32-bit count holds it and the loop vectorises; compiled
// for AVX2 as well, like the library's own passes over the matrix.
__attribute__((target_clones("avx2", "default"))) unsigned count_ones(const int* matrix, std::size_t size) {
  unsigned count = 0;
  for (std::size_t k = 0; k < size; ++k) count += matrix[k] == 1;
  return count;
}

void add_floor(const GraphCase& s) {
  add(s.name + "/floor/pass", [get = s.get](benchmark::State& state) {
    const BenchGraph& g = get();
    for (auto _ : state) benchmark::DoNotOptimize(count_ones(g.adjacency.data(), g.adjacency.size()));
  });
  add(s.name + "/clear/pass", [get = s.get](benchmark::State& state) {
    std::vector<int> matrix(get().adjacency);
    for (auto _ : state) {
      std::fill(matrix.begin(), matrix.end(), 0);
      benchmark::DoNotOptimize(matrix.data());
      benchmark::ClobberMemory();
    }
  });
}

void add_degree(const GraphCase& s) {
  add(s.name + "/Rkfun/tessaline", [get = s.get](benchmark::State& state) {
    const BenchGraph& g = get();
    std::vector<double> out(g.n);
    timed(state, [&] { Rkfun(&g.n, g.adjacency.data(), out.data()); });
  });
  add(s.name + "/Rkfun/reference", [get = s.get](benchmark::State& state) {
    const BenchGraph& g = get();
    std::vector<double> out(g.n);
    for (auto _ : state) reference::Rkfun(&g.n, g.adjacency.data(), out.data());
  });
  add(s.name + "/Rkfun/igraph", [get = s.get](benchmark::State& state) {
    const BenchGraph& g = get();
    igraph_vector_int_t res;
    igraph_vector_int_init(&res, 0);
    for (auto _ : state) igraph_degree(&g.graph, &res, igraph_vss_all(), IGRAPH_ALL, IGRAPH_LOOPS);
    igraph_vector_int_destroy(&res);
  });
}

void add_clustering(const GraphCase& s, bool with_reference) {
  add(s.name + "/Rcpfun/tessaline", [get = s.get](benchmark::State& state) {
    const BenchGraph& g = get();
    std::vector<double> out(g.n);
    timed(state, [&] { Rcpfun(&g.n, g.adjacency.data(), out.data()); });
  });
  if (with_reference)
    add(s.name + "/Rcpfun/reference", [get = s.get](benchmark::State& state) {
      const BenchGraph& g = get();
      std::vector<double> out(g.n);
      for (auto _ : state) reference::Rcpfun(&g.n, g.adjacency.data(), out.data());
    });
  add(s.name + "/Rcpfun/igraph", [get = s.get](benchmark::State& state) {
    const BenchGraph& g = get();
    igraph_vector_t res;
    igraph_vector_init(&res, 0);
    for (auto _ : state)
      igraph_transitivity_local_undirected(&g.graph, &res, igraph_vss_all(), IGRAPH_TRANSITIVITY_NAN);
    igraph_vector_destroy(&res);
  });
}

void add_components(const GraphCase& s) {
  add(s.name + "/Rconnex_components/tessaline", [get = s.get](benchmark::State& state) {
    const BenchGraph& g = get();
    std::vector<double> out(g.n + 3);
    timed(state, [&] { Rconnex_components(&g.n, g.adjacency.data(), out.data()); });
  });
  add(s.name + "/Rconnex_components/reference", [get = s.get](benchmark::State& state) {
    const BenchGraph& g = get();
    std::vector<double> out(g.n + 3);
    for (auto _ : state) reference::Rconnex_components(&g.n, g.adjacency.data(), out.data());
  });
  add(s.name + "/Rconnex_components/igraph", [get = s.get](benchmark::State& state) {
    const BenchGraph& g = get();
    igraph_vector_int_t membership, sizes;
    igraph_vector_int_init(&membership, 0);
    igraph_vector_int_init(&sizes, 0);
    igraph_integer_t count = 0;
    for (auto _ : state) igraph_connected_components(&g.graph, &membership, &sizes, &count, IGRAPH_WEAK);
    igraph_vector_int_destroy(&membership);
    igraph_vector_int_destroy(&sizes);
  });
  add(s.name + "/Rreachable_component/tessaline", [get = s.get](benchmark::State& state) {
    const BenchGraph& g = get();
    std::vector<double> out(g.n + 1);
    const int node = 1;
    timed(state, [&] { Rreachable_component(&node, &g.n, g.adjacency.data(), out.data()); });
  });
  add(s.name + "/Rreachable_component/reference", [get = s.get](benchmark::State& state) {
    const BenchGraph& g = get();
    std::vector<double> out(g.n + 1);
    const int node = 1;
    for (auto _ : state) reference::Rreachable_component(&node, &g.n, g.adjacency.data(), out.data());
  });
  add(s.name + "/Rreachable_component/igraph", [get = s.get](benchmark::State& state) {
    const BenchGraph& g = get();
    igraph_vector_int_t res;
    igraph_vector_int_init(&res, 0);
    for (auto _ : state) igraph_subcomponent(&g.graph, &res, 0, IGRAPH_ALL);
    igraph_vector_int_destroy(&res);
  });
}

void add_path_length(const GraphCase& s, bool with_reference) {
  add(s.name + "/Rcharac_path_length/tessaline", [get = s.get](benchmark::State& state) {
    const BenchGraph& g = get();
    double out = 0.0;
    timed(state,
          [&] { Rcharac_path_length(&g.largest_label, &g.n, &g.largest_size, g.adjacency.data(), &out); });
  });
  if (with_reference)
    add(s.name + "/Rcharac_path_length/reference", [get = s.get](benchmark::State& state) {
      const BenchGraph& g = get();
      double out = 0.0;
      for (auto _ : state)
        reference::Rcharac_path_length(&g.largest_label, &g.n, &g.largest_size, g.adjacency.data(), &out);
    });
  add(s.name + "/Rcharac_path_length/igraph", [get = s.get](benchmark::State& state) {
    const BenchGraph& g = get();
    igraph_real_t res = 0, unconnected = 0;
    for (auto _ : state) igraph_average_path_length(&g.graph, &res, &unconnected, false, true);
  });
}

void add_weighted(const GraphCase& s, bool with_reference) {
  add(s.name + "/Rlpfun/tessaline", [get = s.get](benchmark::State& state) {
    const BenchGraph& g = get();
    std::vector<double> out(g.n);
    timed(state, [&] { Rlpfun(&g.n, g.adjacency.data(), g.weights.data(), out.data()); });
  });
  add(s.name + "/Refficiencyfun/tessaline", [get = s.get](benchmark::State& state) {
    const BenchGraph& g = get();
    std::vector<double> means(g.n), distances(static_cast<std::size_t>(g.n) * g.n);
    double efficiency = 0.0;
    timed(state, [&] {
      Refficiencyfun(&g.n, g.adjacency.data(), g.weights.data(), means.data(), &efficiency, distances.data());
    });
  });
  if (with_reference) {
    add(s.name + "/Rlpfun/reference", [get = s.get](benchmark::State& state) {
      const BenchGraph& g = get();
      std::vector<double> out(g.n);
      for (auto _ : state) reference::Rlpfun(&g.n, g.adjacency.data(), g.weights.data(), out.data());
    });
    add(s.name + "/Refficiencyfun/reference", [get = s.get](benchmark::State& state) {
      const BenchGraph& g = get();
      std::vector<double> means(g.n), distances(static_cast<std::size_t>(g.n) * g.n);
      double efficiency = 0.0;
      for (auto _ : state)
        reference::Refficiencyfun(&g.n, g.adjacency.data(), g.weights.data(), means.data(), &efficiency,
                                  distances.data());
    });
  }
  // One igraph call stands against both exports: the weighted efficiency
  // runs the same Dijkstra from every node, and the distance matrix alone is
  // timed beside it.
  add(s.name + "/Refficiencyfun/igraph", [get = s.get](benchmark::State& state) {
    const BenchGraph& g = get();
    igraph_real_t res = 0;
    for (auto _ : state) igraph_global_efficiency(&g.graph, &res, &g.edge_weights, false);
  });
  add(s.name + "/Refficiencyfun/igraph_dijkstra", [get = s.get](benchmark::State& state) {
    const BenchGraph& g = get();
    igraph_matrix_t res;
    igraph_matrix_init(&res, 0, 0);
    for (auto _ : state)
      igraph_distances_dijkstra(&g.graph, &res, igraph_vss_all(), igraph_vss_all(), &g.edge_weights,
                                IGRAPH_OUT);
    igraph_matrix_destroy(&res);
  });
}

// The generators write a graph of m = 10 n edges into a matrix of n nodes;
// they stand against clearing that matrix, and igraph against drawing the
// same number of edges into its own graph.
void add_generators(const GraphCase& s) {
  add(s.name + "/Rregsim/tessaline", [n = s.n](benchmark::State& state) {
    std::vector<int> matrix(static_cast<std::size_t>(n) * n, 0);
    const int m = 10 * n;
    timed(state, [&] {
      Rregsim(&n, &m, matrix.data());
      benchmark::ClobberMemory();
    });
  });
  add(s.name + "/Rrandsim/tessaline", [n = s.n](benchmark::State& state) {
    std::vector<int> matrix(static_cast<std::size_t>(n) * n, 0);
    const int m = 10 * n;
    std::srand(1);
    timed(state, [&] {
      Rrandsim(&n, &m, matrix.data());
      benchmark::ClobberMemory();
    });
  });
  add(s.name + "/Rregsim/reference", [n = s.n](benchmark::State& state) {
    std::vector<int> matrix(static_cast<std::size_t>(n) * n, 0);
    const int m = 10 * n;
    for (auto _ : state) {
      reference::Rregsim(&n, &m, matrix.data());
      benchmark::ClobberMemory();
    }
  });
  add(s.name + "/Rrandsim/reference", [n = s.n](benchmark::State& state) {
    std::vector<int> matrix(static_cast<std::size_t>(n) * n, 0);
    const int m = 10 * n;
    const reference::DrawSource draw = [] { return std::rand() >> 16; };
    std::srand(1);
    for (auto _ : state) {
      reference::Rrandsim(&n, &m, matrix.data(), draw);
      benchmark::ClobberMemory();
    }
  });
  // What Rrandsim cannot avoid beyond clearing: two rand() calls per edge.
  add(s.name + "/rand/draws", [n = s.n](benchmark::State& state) {
    for (auto _ : state)
      for (int k = 0; k < 2 * 10 * n; ++k) benchmark::DoNotOptimize(std::rand());
  });
  add(s.name + "/Rrandsim/igraph", [n = s.n](benchmark::State& state) {
    igraph_t graph;
    for (auto _ : state) {
      igraph_erdos_renyi_game_gnm(&graph, n, 10 * static_cast<igraph_integer_t>(n), false, false);
      igraph_destroy(&graph);
    }
  });
}

// The cores this process may run on (taskset narrows them).
int usable_cores() {
  cpu_set_t set;
  CPU_ZERO(&set);
  if (sched_getaffinity(0, sizeof set, &set) != 0) return 1;
  return std::max(1, CPU_COUNT(&set));
}

// The four threaded measures through the typed API, named
// graph/export/threads_T, at each thread count.
void add_threaded(const GraphCase& s, const std::vector<int>& thread_counts) {
  using tessaline::AdjacencyView;
  for (int threads : thread_counts) {
    const std::string suffix = "/threads_" + std::to_string(threads);
    add(s.name + "/Rcpfun" + suffix, [get = s.get, threads](benchmark::State& state) {
      const BenchGraph& g = get();
      std::vector<double> out(g.n);
      timed(state, [&] {
        tessaline::clustering_coefficients(AdjacencyView(g.adjacency.data(), g.n), out.data(), threads);
      });
    });
    add(s.name + "/Rcharac_path_length" + suffix, [get = s.get, threads](benchmark::State& state) {
      const BenchGraph& g = get();
      timed(state, [&] {
        benchmark::DoNotOptimize(tessaline::characteristic_path_length(
            AdjacencyView(g.adjacency.data(), g.n), g.largest_label - 1, g.largest_size, threads));
      });
    });
    add(s.name + "/Rlpfun" + suffix, [get = s.get, threads](benchmark::State& state) {
      const BenchGraph& g = get();
      std::vector<double> out(g.n);
      timed(state, [&] {
        tessaline::mean_path_lengths(AdjacencyView(g.adjacency.data(), g.n),
                                     tessaline::WeightView(g.weights.data(), g.n), out.data(), threads);
      });
    });
    add(s.name + "/Refficiencyfun" + suffix, [get = s.get, threads](benchmark::State& state) {
      const BenchGraph& g = get();
      std::vector<double> means(g.n), distances(static_cast<std::size_t>(g.n) * g.n);
      timed(state, [&] {
        benchmark::DoNotOptimize(tessaline::efficiency(
            AdjacencyView(g.adjacency.data(), g.n), tessaline::WeightView(g.weights.data(), g.n),
            means.data(), tessaline::DistanceView(distances.data(), g.n), threads));
      });
    });
  }
}

// The scaling runs: G(2000, 0.05), the ring of 5000 nodes and degree 20 and,
// with the large flag, G(10000, 0.01), each beside igraph and the floor.
void register_threaded(bool large) {
  std::vector<int> counts = {1, 2, 4, 8};
  const int cores = usable_cores();
  counts.erase(std::remove_if(counts.begin(), counts.end(), [cores](int t) { return t > cores; }),
               counts.end());
  if (std::find(counts.begin(), counts.end(), cores) == counts.end()) counts.push_back(cores);
  std::vector<GraphCase> graphs = {
      {gnp_graph_name(2000, 0.05), 2000, []() -> const BenchGraph& { return gnp_graph(2000, 0.05); }},
      {ring_graph_name(5000, 10), 5000, []() -> const BenchGraph& { return ring_graph(5000, 10); }}};
  if (large)
    graphs.push_back(
        {gnp_graph_name(10000, 0.01), 10000, []() -> const BenchGraph& { return gnp_graph(10000, 0.01); }});
  for (const GraphCase& s : graphs) {
    add_floor(s);
    add_clustering(s, false);
    if (s.n <= 5000) add_path_length(s, false);
    add_threaded(s, counts);
  }
}

// The typed efficiency with unit lengths, one thread, beside igraph's
// breadth-first global efficiency on the same graph.
void add_unit_length_efficiency(const GraphCase& s) {
  add(s.name + "/unit_length_efficiency/tessaline", [get = s.get](benchmark::State& state) {
    const BenchGraph& g = get();
    timed(state, [&] {
      benchmark::DoNotOptimize(
          tessaline::unit_length_efficiency(tessaline::AdjacencyView(g.adjacency.data(), g.n)));
    });
  });
  add(s.name + "/unit_length_efficiency/igraph", [get = s.get](benchmark::State& state) {
    const BenchGraph& g = get();
    igraph_real_t res = 0;
    for (auto _ : state) igraph_global_efficiency(&g.graph, &res, nullptr, false);
  });
}

void register_graph(const GraphCase& s, bool heavy, bool heavy_reference, bool cubic_reference) {
  add_floor(s);
  add_degree(s);
  add_components(s);
  add_clustering(s, cubic_reference);
  add_generators(s);
  if (!heavy) return;
  add_path_length(s, heavy_reference);
  add_unit_length_efficiency(s);
  add_weighted(s, heavy_reference);
}

// The measures whose plain form costs n^3 run their reference at n = 500
// only; the n^2 ones at every size. igraph's all-pairs searches run up to
// n = 2000, and at n = 5000 for the sparsest graph and the ring.
void register_single(bool large) {
  for (int n : {500, 2000, 5000}) {
    for (double p : {0.01, 0.05, 0.2}) {
      const GraphCase s{gnp_graph_name(n, p), n, [n, p]() -> const BenchGraph& { return gnp_graph(n, p); }};
      register_graph(s, n <= 2000 || p == 0.01, n == 500, n <= 2000);
    }
    const GraphCase ring{ring_graph_name(n, 10), n, [n]() -> const BenchGraph& { return ring_graph(n, 10); }};
    register_graph(ring, true, n == 500, n <= 2000);
  }
  if (large) {
    const GraphCase s{gnp_graph_name(10000, 0.01), 10000,
                      []() -> const BenchGraph& { return gnp_graph(10000, 0.01); }};
    add_floor(s);
    add_clustering(s, false);
    add_path_length(s, false);
    add_weighted(s, false);
  }
}

}  // namespace

int main(int argc, char** argv) {
  const bool large = std::getenv("TESSALINE_BENCH_LARGE") != nullptr;
  igraph_rng_seed(igraph_rng_default(), 42);
  if (std::getenv("TESSALINE_BENCH_THREADS") != nullptr)
    register_threaded(large);
  else
    register_single(large);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
