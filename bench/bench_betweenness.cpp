// Betweenness at voxel scale beside igraph, one run per process so that the
// process's peak memory (/usr/bin/time -v) is that run's. Driven with
// graph-tool by bench/peers/betweenness_run.sh.
//
//   bench_betweenness tessaline FILE THREADS SOURCES
//   bench_betweenness igraph FILE SOURCES
//       read FILE ("n m", then m lines "i j", 0-based undirected edges, as
//       bench/peers/voxel_graphs.py writes them), build the graph (not
//       timed), and sum the dependencies of the sources 0 .. SOURCES - 1
//       (all nodes for SOURCES 0) on every node: tessaline's
//       betweenness over that range on THREADS threads, igraph's
//       igraph_betweenness_subset from those sources to every target on
//       one. Prints one line of JSON: the wall time of the call, the sum of
//       the values, and (tessaline) a hash of their bits, the same at every
//       thread count.
#include <igraph/igraph.h>

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "centrality/centrality.h"
#include "core/sparse_graph.h"

namespace {

int read_edges(const char* file, std::vector<std::int32_t>& from, std::vector<std::int32_t>& to) {
  FILE* in = std::fopen(file, "r");
  if (in == nullptr) {
    std::perror(file);
    std::exit(1);
  }
  long long n = 0, m = 0;
  if (std::fscanf(in, "%lld %lld", &n, &m) != 2) std::exit(1);
  from.resize(static_cast<std::size_t>(m));
  to.resize(static_cast<std::size_t>(m));
  for (long long e = 0; e < m; ++e)
    if (std::fscanf(in, "%d %d", &from[e], &to[e]) != 2) std::exit(1);
  std::fclose(in);
  return static_cast<int>(n);
}

double seconds_since(std::chrono::steady_clock::time_point start) {
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// FNV-1a over the values' bytes.
std::uint64_t bits_hash(const std::vector<double>& values) {
  std::uint64_t h = 1469598103934665603ull;
  for (double v : values) {
    std::uint64_t bits;
    std::memcpy(&bits, &v, sizeof bits);
    for (int b = 0; b < 8; ++b) h = (h ^ ((bits >> (8 * b)) & 0xffu)) * 1099511628211ull;
  }
  return h;
}

double sum(const std::vector<double>& values) {
  double total = 0.0;
  for (double v : values) total += v;
  return total;
}

}  // namespace

int main(int argc, char** argv) {
  const std::string tool = argc > 1 ? argv[1] : "";
  if (!((tool == "tessaline" && argc == 5) || (tool == "igraph" && argc == 4))) {
    std::fprintf(stderr, "usage: bench_betweenness tessaline FILE THREADS SOURCES | igraph FILE SOURCES\n");
    return 2;
  }
  std::vector<std::int32_t> from, to;
  const int n = read_edges(argv[2], from, to);
  const int threads = tool == "tessaline" ? std::atoi(argv[3]) : 1;
  int sources = std::atoi(argv[tool == "tessaline" ? 4 : 3]);
  if (sources <= 0 || sources > n) sources = n;
  std::vector<double> values(static_cast<std::size_t>(n));
  double seconds = 0.0;
  std::uint64_t hash = 0;
  if (tool == "tessaline") {
    const tessaline::SparseGraph graph =
        tessaline::sparse_graph_from_edges(n, from.data(), to.data(), from.size(), nullptr, true);
    from = std::vector<std::int32_t>();
    to = std::vector<std::int32_t>();
    const auto start = std::chrono::steady_clock::now();
    tessaline::betweenness(graph, 0, sources, values.data(), nullptr, threads);
    seconds = seconds_since(start);
    hash = bits_hash(values);
    // Ordered pairs, as the library sums them: halved for the undirected
    // counts that igraph and graph-tool give.
    for (double& v : values) v *= 0.5;
  } else {
    igraph_vector_int_t list;
    igraph_vector_int_init(&list, static_cast<igraph_integer_t>(2 * from.size()));
    for (std::size_t e = 0; e < from.size(); ++e) {
      VECTOR(list)[2 * e] = from[e];
      VECTOR(list)[2 * e + 1] = to[e];
    }
    igraph_t g;
    igraph_create(&g, &list, n, IGRAPH_UNDIRECTED);
    igraph_vector_int_destroy(&list);
    igraph_vector_t result;
    igraph_vector_init(&result, 0);
    const auto start = std::chrono::steady_clock::now();
    if (sources == n) {
      igraph_betweenness(&g, &result, igraph_vss_all(), false, nullptr);
    } else {
      igraph_vs_t subset;
      igraph_vs_range(&subset, 0, sources);
      igraph_betweenness_subset(&g, &result, igraph_vss_all(), false, subset, igraph_vss_all(), nullptr);
      igraph_vs_destroy(&subset);
    }
    seconds = seconds_since(start);
    for (int v = 0; v < n; ++v) values[v] = VECTOR(result)[v];
    igraph_vector_destroy(&result);
    igraph_destroy(&g);
  }
  std::printf(
      "{\"tool\": \"%s\", \"graph\": \"%s\", \"threads\": %d, \"sources\": %d, \"seconds\": %.6f, "
      "\"sum\": %.17g, \"bits\": \"%016llx\"}\n",
      tool.c_str(), argv[2], threads, sources, seconds, sum(values), static_cast<unsigned long long>(hash));
  return 0;
}
