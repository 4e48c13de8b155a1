#pragma once

#include <functional>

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

}  // namespace reference

namespace reference {

// Local efficiency of every node: the efficiency of the subgraph that its
// neighbours (row i's entries equal to 1, i itself left out) induce, over
// hop counts when lengths is null, else over the lengths of the entries;
// 0.0 below two neighbours. Returns the mean over the nodes, in node order.
double local_efficiency(int n, const int* adjacency, const double* lengths, double* local);

// Onnela's weighted clustering of every node, strengths scaled by the
// largest over the edges; -1.0 below two neighbours (loops left out).
void weighted_clustering(int n, const int* adjacency, const double* strengths, double* clustering);

}  // namespace reference
