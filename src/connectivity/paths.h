#pragma once

namespace tessaline {

// The two paths of each host entry point of this folder. The fast path is
// what a call runs; it gives the same outputs to the last bit. The plain path
// follows the hop search of one array per node and needs only O(n) scratch:
// a call falls back to it when the fast path's buffers cannot be had.

// Mean hop distance from a 0-based source, visited[k] = 1 for every node
// reached (n >= 1).
double reachable_from_plain(int source, int n, const int* adjacency, int* visited);
double reachable_from_fast(int source, int n, const int* adjacency, int* visited);

// result[0..n-1]: reached flags from the 1-based node, result[n]: the mean (n >= 1).
void reachable_flags_plain(int node, int n, const int* adjacency, double* result);
void reachable_flags_fast(int node, int n, const int* adjacency, double* result);

// result[0..n-1]: labels, then the largest label, its size, the searches (n >= 1).
void label_components_plain(int n, const int* adjacency, double* result);
void label_components_fast(int n, const int* adjacency, double* result);

// Sum of the means of the 1-based node and of every node it reaches, over
// the divisor (n >= 1).
double characteristic_path_length_plain(int node, int n, int component_size, const int* adjacency);
double characteristic_path_length_fast(int node, int n, int component_size, const int* adjacency);

}  // namespace tessaline
