// The sparse forms at voxel scale, one measure per process so that the
// process's peak memory (/usr/bin/time -v) is that measure's, beside igraph
// on the same edge list. bench/peers/sparse_run.sh drives it with graph-tool.
//
//   bench_sparse write gnm|spatial N DEGREE SEED FILE
//       writes the graph as "n m" and m lines "i j" (0-based, i < j):
//       G(n, m) with m = n * DEGREE / 2, or n points uniform in the unit
//       cube joined when closer than the radius that gives DEGREE on average
//       (fewer near the faces)
//   bench_sparse tessaline|igraph FILE MEASURE [THREADS [SOURCES]]
//       reads the file, builds the graph (not timed) and prints one line of
//       JSON: the measure's wall time and its result. MEASURE: components,
//       degree, clustering, L (over the largest component, from its lowest
//       node) or E (unit lengths). igraph runs on one thread. For igraph's L
//       and E, SOURCES > 0 times igraph_distances from that many sources
//       spread evenly over the nodes (the searches behind both measures,
//       in blocks of 64 rows) and reports that time scaled by n / SOURCES,
//       marked "scaled_from"; the result is then the subset's mean hop
//       count, not L.
#include <igraph/igraph.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "connectivity/connectivity.h"
#include "core/sparse_graph.h"
#include "node_measures/node_measures.h"

namespace {

using Edges = std::vector<std::pair<std::int32_t, std::int32_t>>;

Edges gnm(int n, double degree, std::uint64_t seed) {
  std::mt19937_64 rng(seed);
  const std::size_t m = static_cast<std::size_t>(n * degree / 2);
  std::uniform_int_distribution<std::int32_t> node(0, n - 1);
  std::vector<std::uint64_t> keys;
  keys.reserve(m + m / 8);
  while (keys.size() < m) {
    while (keys.size() < m + m / 16 + 16) {
      const std::int32_t a = node(rng), b = node(rng);
      if (a == b) continue;
      keys.push_back(static_cast<std::uint64_t>(std::min(a, b)) << 32 |
                     static_cast<std::uint32_t>(std::max(a, b)));
    }
    std::sort(keys.begin(), keys.end());
    keys.erase(std::unique(keys.begin(), keys.end()), keys.end());
  }
  std::shuffle(keys.begin(), keys.end(), rng);
  keys.resize(m);
  std::sort(keys.begin(), keys.end());
  Edges edges;
  for (std::uint64_t k : keys)
    edges.emplace_back(static_cast<std::int32_t>(k >> 32), static_cast<std::int32_t>(k & 0xffffffffu));
  return edges;
}

Edges spatial(int n, double degree, std::uint64_t seed) {
  std::mt19937_64 rng(seed);
  std::uniform_real_distribution<double> unit(0.0, 1.0);
  std::vector<double> x(n), y(n), z(n);
  for (int i = 0; i < n; ++i) x[i] = unit(rng), y[i] = unit(rng), z[i] = unit(rng);
  const double radius = std::cbrt(3.0 * degree / (4.0 * M_PI * n));
  const int cells = std::max(1, static_cast<int>(1.0 / radius));
  auto cell_of = [&](double v) { return std::min(cells - 1, static_cast<int>(v * cells)); };
  std::vector<std::vector<int>> grid(static_cast<std::size_t>(cells) * cells * cells);
  auto at = [&](int a, int b, int c) -> std::vector<int>& {
    return grid[(static_cast<std::size_t>(a) * cells + b) * cells + c];
  };
  for (int i = 0; i < n; ++i) at(cell_of(x[i]), cell_of(y[i]), cell_of(z[i])).push_back(i);
  Edges edges;
  for (int i = 0; i < n; ++i) {
    const int a = cell_of(x[i]), b = cell_of(y[i]), c = cell_of(z[i]);
    for (int da = -1; da <= 1; ++da)
      for (int db = -1; db <= 1; ++db)
        for (int dc = -1; dc <= 1; ++dc) {
          const int p = a + da, q = b + db, r = c + dc;
          if (p < 0 || q < 0 || r < 0 || p >= cells || q >= cells || r >= cells) continue;
          for (int j : at(p, q, r)) {
            if (j <= i) continue;
            const double dx = x[i] - x[j], dy = y[i] - y[j], dz = z[i] - z[j];
            if (dx * dx + dy * dy + dz * dz < radius * radius) edges.emplace_back(i, j);
          }
        }
  }
  std::sort(edges.begin(), edges.end());
  return edges;
}

int read_edges(const char* file, Edges& edges) {
  FILE* in = std::fopen(file, "r");
  if (in == nullptr) {
    std::perror(file);
    std::exit(1);
  }
  long long n = 0, m = 0;
  if (std::fscanf(in, "%lld %lld", &n, &m) != 2) std::exit(1);
  edges.resize(static_cast<std::size_t>(m));
  for (auto& [i, j] : edges)
    if (std::fscanf(in, "%d %d", &i, &j) != 2) std::exit(1);
  std::fclose(in);
  return static_cast<int>(n);
}

double seconds_since(std::chrono::steady_clock::time_point start) {
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

void report(const char* tool, const char* file, const std::string& measure, int threads, double seconds,
            double result) {
  std::printf(
      "{\"tool\": \"%s\", \"graph\": \"%s\", \"measure\": \"%s\", \"threads\": %d, \"seconds\": %.6f, "
      "\"result\": %.17g}\n",
      tool, file, measure.c_str(), threads, seconds, result);
}

int run_tessaline(const char* file, const std::string& measure, int threads) {
  Edges edges;
  const int n = read_edges(file, edges);
  std::vector<std::int32_t> from(edges.size()), to(edges.size());
  for (std::size_t e = 0; e < edges.size(); ++e) from[e] = edges[e].first, to[e] = edges[e].second;
  edges = Edges();
  const tessaline::SparseGraph graph =
      tessaline::sparse_graph_from_edges(n, from.data(), to.data(), from.size(), nullptr, true);
  from = std::vector<std::int32_t>();
  to = std::vector<std::int32_t>();
  double result = 0.0;
  std::chrono::steady_clock::time_point start;
  if (measure == "L") {
    const tessaline::Components c = tessaline::label_components(graph);
    start = std::chrono::steady_clock::now();
    result = tessaline::characteristic_path_length(graph, c.largest_label - 1, c.largest_size, threads);
  } else {
    start = std::chrono::steady_clock::now();
    if (measure == "components") {
      result = tessaline::label_components(graph).largest_size;
    } else if (measure == "degree" || measure == "clustering") {
      std::vector<double> out(static_cast<std::size_t>(n));
      if (measure == "degree")
        tessaline::degrees(graph, out.data());
      else
        tessaline::clustering_coefficients(graph, out.data(), threads);
      for (double v : out) result += v;
    } else if (measure == "E") {
      result = tessaline::unit_length_efficiency(graph, threads);
    } else {
      return 2;
    }
  }
  report("tessaline", file, measure, threads, seconds_since(start), result);
  return 0;
}

// The mean finite hop count from `sources` nodes spread evenly over the n,
// by igraph_distances in blocks of 64 sources.
double igraph_subset_mean(const igraph_t* g, int n, int sources) {
  double sum = 0.0, pairs = 0.0;
  igraph_matrix_t rows;
  igraph_matrix_init(&rows, 0, 0);
  for (int first = 0; first < sources; first += 64) {
    igraph_vector_int_t from;
    const int count = std::min(64, sources - first);
    igraph_vector_int_init(&from, count);
    for (int i = 0; i < count; ++i)
      VECTOR(from)[i] = static_cast<igraph_integer_t>(static_cast<long long>(first + i) * n / sources);
    igraph_distances(g, &rows, igraph_vss_vector(&from), igraph_vss_all(), IGRAPH_ALL);
    for (igraph_integer_t k = 0; k < igraph_matrix_size(&rows); ++k) {
      const double d = VECTOR(rows.data)[k];
      if (d > 0 && std::isfinite(d)) sum += d, pairs += 1;
    }
    igraph_vector_int_destroy(&from);
  }
  igraph_matrix_destroy(&rows);
  return sum / pairs;
}

int run_igraph(const char* file, const std::string& measure, int sources) {
  Edges edges;
  const int n = read_edges(file, edges);
  igraph_vector_int_t list;
  igraph_vector_int_init(&list, static_cast<igraph_integer_t>(2 * edges.size()));
  for (std::size_t e = 0; e < edges.size(); ++e) {
    VECTOR(list)[2 * e] = edges[e].first;
    VECTOR(list)[2 * e + 1] = edges[e].second;
  }
  edges = Edges();
  igraph_t g;
  igraph_create(&g, &list, n, IGRAPH_UNDIRECTED);
  igraph_vector_int_destroy(&list);
  double result = 0.0;
  const auto start = std::chrono::steady_clock::now();
  if (measure == "components") {
    igraph_vector_int_t membership, sizes;
    igraph_vector_int_init(&membership, 0);
    igraph_vector_int_init(&sizes, 0);
    igraph_integer_t count = 0;
    igraph_connected_components(&g, &membership, &sizes, &count, IGRAPH_WEAK);
    result = static_cast<double>(igraph_vector_int_max(&sizes));
  } else if (measure == "degree") {
    igraph_vector_int_t res;
    igraph_vector_int_init(&res, 0);
    igraph_degree(&g, &res, igraph_vss_all(), IGRAPH_ALL, IGRAPH_LOOPS);
    result = static_cast<double>(igraph_vector_int_sum(&res));
  } else if (measure == "clustering") {
    igraph_vector_t res;
    igraph_vector_init(&res, 0);
    igraph_transitivity_local_undirected(&g, &res, igraph_vss_all(), IGRAPH_TRANSITIVITY_ZERO);
    result = igraph_vector_sum(&res);
  } else if ((measure == "L" || measure == "E") && sources > 0) {
    result = igraph_subset_mean(&g, n, sources);
    const double seconds = seconds_since(start) * n / sources;
    std::printf(
        "{\"tool\": \"igraph\", \"graph\": \"%s\", \"measure\": \"%s\", \"threads\": 1, \"seconds\": "
        "%.6f, \"scaled_from\": %d, \"result\": %.17g}\n",
        file, measure.c_str(), seconds, sources, result);
    igraph_destroy(&g);
    return 0;
  } else if (measure == "L") {
    igraph_real_t unconnected = 0;
    igraph_average_path_length(&g, &result, &unconnected, false, true);
  } else if (measure == "E") {
    igraph_global_efficiency(&g, &result, nullptr, false);
  } else {
    return 2;
  }
  report("igraph", file, measure, 1, seconds_since(start), result);
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  const std::string mode = argc > 1 ? argv[1] : "";
  if (mode == "write" && argc == 7) {
    const std::string kind = argv[2];
    const int n = std::atoi(argv[3]);
    const double degree = std::atof(argv[4]);
    const Edges edges = kind == "gnm" ? gnm(n, degree, std::strtoull(argv[5], nullptr, 10))
                                      : spatial(n, degree, std::strtoull(argv[5], nullptr, 10));
    FILE* out = std::fopen(argv[6], "w");
    if (out == nullptr) return 1;
    std::fprintf(out, "%d %zu\n", n, edges.size());
    for (auto [i, j] : edges) std::fprintf(out, "%d %d\n", i, j);
    return std::fclose(out) == 0 ? 0 : 1;
  }
  if ((mode == "tessaline" || mode == "igraph") && argc >= 4) {
    const int threads = argc > 4 ? std::atoi(argv[4]) : 1;
    const int sources = argc > 5 ? std::atoi(argv[5]) : 0;
    return mode == "tessaline" ? run_tessaline(argv[2], argv[3], threads)
                               : run_igraph(argv[2], argv[3], sources);
  }
  std::fprintf(stderr, "usage: see the top of bench/bench_sparse.cpp\n");
  return 2;
}
