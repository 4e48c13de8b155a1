/* tessaline: graph measures and generators over square adjacency matrices,
 * called from R through .C. Matrices are stored by columns: entry (i, j) is
 * at position i + j*n, and only an entry equal to exactly 1 is an edge.
 * Host entry points (prefix R) take addresses only, read their scalars once
 * and write their results into vectors the caller allocated. */
#ifndef TESSALINE_H
#define TESSALINE_H

#if defined(_WIN32)
#define TESSALINE_EXPORT __declspec(dllexport)
#else
#define TESSALINE_EXPORT __attribute__((visibility("default")))
#endif

#ifdef __cplusplus
#define TESSALINE_NOEXCEPT noexcept
extern "C" {
#else
#define TESSALINE_NOEXCEPT
#endif

/* Position of entry (i, j) in an n-row matrix stored by columns: i + j*n. */
TESSALINE_EXPORT int ij(int i, int j, int n) TESSALINE_NOEXCEPT;

/* Hop search from 0-based source: visited[k] = 1 for every node reached (source included), mean hop distance
 * or -1. */
TESSALINE_EXPORT void reachable_component(int source, int n, const int* adjacency, int* visited,
                                          double* mean_distance) TESSALINE_NOEXCEPT;

/* result[0..n-1]: 1.0 where reached from 1-based node, result[n]: mean hop distance or -1.0. */
TESSALINE_EXPORT void Rreachable_component(const int* node, const int* n_nodes, const int* adjacency,
                                           double* result) TESSALINE_NOEXCEPT;

/* result[0..n-1]: component labels, then the largest label, its size and the number of components. */
TESSALINE_EXPORT void Rconnex_components(const int* n_nodes, const int* adjacency,
                                         double* result) TESSALINE_NOEXCEPT;

/* result[0]: sum of mean hop distances over the component of 1-based node, divided by component_size. */
TESSALINE_EXPORT void Rcharac_path_length(const int* node, const int* n_nodes, const int* component_size,
                                          const int* adjacency, double* result) TESSALINE_NOEXCEPT;

/* degree[i]: number of entries equal to 1 in row i, diagonal included. */
TESSALINE_EXPORT void Rkfun(const int* n_nodes, const int* adjacency, double* degree) TESSALINE_NOEXCEPT;

/* clustering[i]: share of linked pairs among the neighbours of node i, -1.0 below two neighbours. */
TESSALINE_EXPORT void Rcpfun(const int* n_nodes, const int* adjacency, double* clustering) TESSALINE_NOEXCEPT;

/* mean_path_length[s]: mean weighted shortest-path length from node s, -1.0 if it reaches none. */
TESSALINE_EXPORT void Rlpfun(const int* n_nodes, const int* adjacency, const double* weights,
                             double* mean_path_length) TESSALINE_NOEXCEPT;

/* Mean path lengths, global efficiency and the n*n matrix of weighted distances in one call. */
TESSALINE_EXPORT void Refficiencyfun(const int* n_nodes, const int* adjacency, const double* weights,
                                     double* mean_path_length, double* efficiency,
                                     double* distances) TESSALINE_NOEXCEPT;

/* Writes a ring lattice of n_edges undirected edges into adjacency; the diagonal is left as it was. */
TESSALINE_EXPORT void Rregsim(const int* n_nodes, const int* n_edges, int* adjacency) TESSALINE_NOEXCEPT;

/* Writes a random graph of n_edges undirected edges drawn with rand(); the diagonal is left as it was. */
TESSALINE_EXPORT void Rrandsim(const int* n_nodes, const int* n_edges, int* adjacency) TESSALINE_NOEXCEPT;

#ifdef __cplusplus
}
#endif

#endif
