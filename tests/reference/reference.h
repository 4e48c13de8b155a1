#pragma once

#include <functional>
#include <vector>

// A second, deliberately naive implementation of every export, written step
// by step the way the behaviour is defined: array scans, n^2 work per search,
// scratch read back where the definition reads it back. It is the oracle the
// differential test and the fuzzers hold the library to, so it must stay
// plain: speed-ups belong in the library, never here.
//
// The signatures mirror the exports one for one (addresses in, results
// through the addresses), so one harness can drive both the same way.
namespace reference {

int ij(int i, int j, int n);

void reachable_component(int source, int n, const int* adjacency, int* visited, double* mean_distance);
void Rreachable_component(const int* node, const int* n_nodes, const int* adjacency, double* result);
void Rconnex_components(const int* n_nodes, const int* adjacency, double* result);
void Rcharac_path_length(const int* node, const int* n_nodes, const int* component_size, const int* adjacency,
                         double* result);

void Rkfun(const int* n_nodes, const int* adjacency, double* degree);
void Rcpfun(const int* n_nodes, const int* adjacency, double* clustering);

void Rlpfun(const int* n_nodes, const int* adjacency, const double* weights, double* mean_path_length);
void Refficiencyfun(const int* n_nodes, const int* adjacency, const double* weights, double* mean_path_length,
                    double* efficiency, double* distances);

void Rregsim(const int* n_nodes, const int* n_edges, int* adjacency);

// A source of draws in 0..32767, one call per draw, standing in for the
// platform generator so a test can script every draw.
using DrawSource = std::function<int()>;
void Rrandsim(const int* n_nodes, const int* n_edges, int* adjacency, const DrawSource& draw);

// The measures a small-world analysis takes of one graph, from the
// functions above: the mean of Rcpfun over all nodes and over those it
// defines (clustering -1 is undefined), the components of
// Rconnex_components, Rcharac_path_length from the lowest node of the first
// largest component over its size, and Refficiencyfun with every length
// 1.0. NaN marks a value that is undefined (C over no defined node, L of a
// largest component of fewer than two nodes, E when not asked for or
// n < 2); C over all nodes at n = 0 is 0/0.
struct GraphMeasures {
  double clustering_all;
  double clustering_defined;
  double path_length;
  double efficiency;
  int components;
  int largest_size;
  int largest_label;
  long long edges;  // entries (i, j), i < j, equal to 1
  std::vector<int> labels;
};
GraphMeasures graph_measures(int n, const int* adjacency, bool with_efficiency);

}  // namespace reference
