#pragma once

#include <cstdint>
#include <vector>

#include "core/sparse_graph.h"

namespace tessaline {

// Typed API of modules: the modularity of a partition, Louvain's search for
// one of high modularity, and the roles of nodes within a partition. Every
// function takes an undirected graph as compressed rows (each edge an arc
// both ways, is_symmetric) whose arc values in graph.length, when present,
// are the edges' weights (strengths: finite, above zero, the same both
// ways); without them every edge weighs 1. A loop u -> u is left out by
// every function here. A module assignment gives each node u a module
// module[u] in 0..modules-1 (module.size() == n). Scratch is allocated per
// call; a failed allocation throws std::bad_alloc before any output is
// written, and a long call polls the host for an interrupt.

// The modularity of Newman (2006) with a resolution gamma,
//   Q = (1/2m) sum_ij (A_ij - gamma k_i k_j / 2m) delta(c_i, c_j),
// A_ij the weight of edge {i, j} (1 without weights), k_i the strength of
// node i and 2m the sum of the strengths. It is summed as
//   Q = sum_c [ in_c / 2m - gamma (tot_c / 2m)^2 ],
// in_c the sum over c's nodes in ascending order of each node's weight into
// c, tot_c that of their strengths (each node's sums over its arcs in
// ascending target order), 2m the
// strengths of all nodes in ascending order, and the modules' terms added
// in ascending module order: one order, so the same bits every time. A
// graph without edges (2m = 0) gives NaN.
double modularity(const SparseGraph& graph, const std::vector<int>& module, int modules, double resolution);

// A partition found by louvain(): module[u] numbered 0..modules-1 in order
// of first appearance over the nodes 0..n-1, and its modularity.
struct Partition {
  std::vector<int> module;
  int modules = 0;
  double modularity = 0.0;
};

// The method of Blondel et al. (2008) at resolution gamma: each level moves
// nodes one at a time, in an order drawn from the seed, into the
// neighbouring module of the largest gain in modularity (staying put unless
// another module gains strictly more; among equal gains the module met
// first along the node's arcs), passing over the nodes until a pass moves
// none; then the modules become the nodes of the next level (weights between
// modules summed, those within a module kept as its loop). It stops at the
// first level where no node moves. A node without edges stays alone. The
// node orders, one per level, are Fisher-Yates shuffles driven by a
// splitmix64 generator started at seed, private to this family. It runs on
// the calling thread, so the partition depends on the graph, gamma and the
// seed only. Cost: O(m) per pass, a few passes per level, and O(n + m)
// memory.
Partition louvain(const SparseGraph& graph, double resolution, std::uint64_t seed);

// The participation coefficient of Guimera and Amaral (2005), as the Brain
// Connectivity Toolbox's participation_coef: P_i = 1 - sum_s (k_is / k_i)^2
// over the modules s, k_is the weight of i's edges into module s and k_i its
// strength; 0 for a node of strength 0. Summed as 1 - (sum_s k_is^2) / k_i^2,
// the k_is each added in row order and their squares in ascending module
// order.
std::vector<double> participation(const SparseGraph& graph, const std::vector<int>& module, int modules);

// The within-module degree z-score of Guimera and Amaral (2005), as the
// Brain Connectivity Toolbox's module_degree_zscore: z_i = (k_is - mean) / sd
// with k_is the weight of i's edges within its own module s, and the mean
// and sample standard deviation (n_s - 1 in the denominator, MATLAB's std)
// of k_js over the n_s nodes j of s. Where they are all equal (a module of
// one node included) the score is 0, which is what the toolbox's NaN
// becomes there. The mean is their sum in ascending node order over n_s, the
// sd the square root of the squared deviations so summed over n_s - 1.
std::vector<double> module_degree_z(const SparseGraph& graph, const std::vector<int>& module, int modules);

}  // namespace tessaline
