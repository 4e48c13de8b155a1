#pragma once

#include <igraph/igraph.h>

#include <memory>
#include <string>
#include <vector>

// One benchmark graph in both forms: the column-major matrices the library
// reads, and the same graph as igraph holds it, built once and not timed.
struct BenchGraph {
  std::string name;
  int n = 0;
  std::vector<int> adjacency;   // symmetric, 0/1, zero diagonal
  std::vector<double> weights;  // symmetric, uniform in (0, 1]
  igraph_t graph;
  igraph_vector_t edge_weights;  // per igraph edge, the same lengths
  int largest_label = 0;         // Rconnex_components: start node and size for
  int largest_size = 0;          // Rcharac_path_length

  BenchGraph() = default;
  BenchGraph(const BenchGraph&) = delete;
  BenchGraph& operator=(const BenchGraph&) = delete;
  ~BenchGraph();
};

// G(n, p) and the ring lattice joining each node to its `half_degree`
// nearest nodes on either side, seeded and reproducible. The most recent
// graph is kept, so benchmarks registered graph by graph build each once.
std::string gnp_graph_name(int n, double p);
std::string ring_graph_name(int n, int half_degree);
const BenchGraph& gnp_graph(int n, double p);
const BenchGraph& ring_graph(int n, int half_degree);
