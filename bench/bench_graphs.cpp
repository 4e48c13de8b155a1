/*
 * Builds the seeded random and ring graphs the benchmarks run on and holds one at a time in a
 * single slot. A request whose name matches the held graph returns it at once. Otherwise fresh
 * empties the slot and allocates a zero matrix, the caller sets the edges, and keep has finish
 * derive the weights, the igraph copy and the largest component before storing the graph. A
 * returned reference therefore lasts only until a graph of another name is requested.
 */
#include "bench_graphs.h"

#include <random>

#include "interface/tessaline.h"

namespace {

std::unique_ptr<BenchGraph> current;

void finish(BenchGraph& g) {
  const int n = g.n;
  std::mt19937_64 rng(0x7e55a11e + static_cast<unsigned>(n));
  std::uniform_real_distribution<double> unit(0.0, 1.0);
  g.weights.assign(static_cast<std::size_t>(n) * n, 0.0);
  igraph_vector_int_t edges;
  igraph_vector_int_init(&edges, 0);
  std::vector<double> lengths;
  for (int j = 0; j < n; ++j) {
    for (int i = 0; i < j; ++i) {
      const std::size_t at = static_cast<std::size_t>(i) + static_cast<std::size_t>(j) * n;
      const std::size_t mirror = static_cast<std::size_t>(j) + static_cast<std::size_t>(i) * n;
      // The seed depends on n alone and a weight is drawn for each pair, joined or not, so graphs
      // of equal n share the same weights whatever their edges.
      const double w = 1.0 - unit(rng);  // in (0, 1]
      g.weights[at] = g.weights[mirror] = w;
      if (g.adjacency[at] == 1) {
        igraph_vector_int_push_back(&edges, i);
        igraph_vector_int_push_back(&edges, j);
        // Pushed in step with the two endpoints, so lengths[e] belongs to igraph's edge e.
        lengths.push_back(w);
      }
    }
  }
  igraph_create(&g.graph, &edges, n, IGRAPH_UNDIRECTED);
  igraph_vector_int_destroy(&edges);
  igraph_vector_init(&g.edge_weights, static_cast<igraph_integer_t>(lengths.size()));
  for (std::size_t e = 0; e < lengths.size(); ++e) VECTOR(g.edge_weights)[e] = lengths[e];
  std::vector<double> components(static_cast<std::size_t>(n) + 3);
  Rconnex_components(&n, g.adjacency.data(), components.data());
  g.largest_label = static_cast<int>(components[n]);
  g.largest_size = static_cast<int>(components[n + 1]);
}

const BenchGraph& keep(std::unique_ptr<BenchGraph> g) {
  finish(*g);
  current = std::move(g);
  return *current;
}

// A graph of n nodes and no edge, after the previous graph is freed.
std::unique_ptr<BenchGraph> fresh(const std::string& name, int n) {
  current.reset();
  auto g = std::make_unique<BenchGraph>();
  g->name = name;
  g->n = n;
  g->adjacency.assign(static_cast<std::size_t>(n) * n, 0);
  return g;
}

}  // namespace

BenchGraph::~BenchGraph() {
  igraph_destroy(&graph);
  igraph_vector_destroy(&edge_weights);
}

std::string gnp_graph_name(int n, double p) {
  // to_string writes six decimals and four characters are kept, so 0.05 gives 0.05 and not
  // 0.050000. The name is also the lookup key, so values of p must differ within two decimals.
  return "gnp_" + std::to_string(n) + "_" + std::to_string(p).substr(0, 4);
}

std::string ring_graph_name(int n, int half_degree) {
  return "ring_" + std::to_string(n) + "_k" + std::to_string(2 * half_degree);
}

const BenchGraph& gnp_graph(int n, double p) {
  const std::string name = gnp_graph_name(n, p);
  if (current && current->name == name) return *current;
  auto g = fresh(name, n);
  std::mt19937_64 rng(0x9e3779b9 + static_cast<unsigned>(n) * 31 + static_cast<unsigned>(p * 1000));
  std::bernoulli_distribution edge(p);
  for (int j = 0; j < n; ++j)
    for (int i = 0; i < j; ++i)
      if (edge(rng))
        g->adjacency[static_cast<std::size_t>(i) + static_cast<std::size_t>(j) * n] =
            g->adjacency[static_cast<std::size_t>(j) + static_cast<std::size_t>(i) * n] = 1;
  return keep(std::move(g));
}

const BenchGraph& ring_graph(int n, int half_degree) {
  const std::string name = ring_graph_name(n, half_degree);
  if (current && current->name == name) return *current;
  auto g = fresh(name, n);
  for (int i = 0; i < n; ++i)
    for (int d = 1; d <= half_degree; ++d) {
      // Wraps past the last node: with n = 500, i = 499 and d = 1 give j = 0. The mirrored write
      // supplies the backward links, so each degree is 2 * half_degree while that stays below n.
      const int j = (i + d) % n;
      g->adjacency[static_cast<std::size_t>(i) + static_cast<std::size_t>(j) * n] =
          g->adjacency[static_cast<std::size_t>(j) + static_cast<std::size_t>(i) * n] = 1;
    }
  return keep(std::move(g));
}
