/* tessaline: graph measures and generators over square adjacency matrices,
 * called from R through .C.
 *
 * Conventions shared by every export:
 * - A matrix of n nodes is n*n elements stored by columns: entry (i, j) is at
 *   position i + j*n. Only an adjacency entry equal to exactly 1 is an edge
 *   from i to j; 0, 2, -1 and every other value are not. Following the edges
 *   of node i means reading row i.
 * - Host entry points (prefix R) take addresses only. Each reads its scalars
 *   (n, a node, a divisor, a number of edges) once, on entry, never writes
 *   them, and writes its results into vectors the caller allocated, of the
 *   lengths given below. Elements it does not write keep the caller's values.
 *   Nodes are counted from 1 in these, from 0 in reachable_component.
 * - A node outside 1..n (0..n-1 for reachable_component), R's NA
 *   (INT_MIN) included, reaches nothing.
 * - -1.0 marks a mean that is undefined because nothing was reached.
 *   100000.0 is the cut-off of the weighted searches: a path of that length
 *   or more counts as absent. Every floating-point result is formed in one
 *   fixed order of operations, so it is the same to the last bit on every
 *   call.
 * - Scratch memory is allocated per call and freed before it returns: at most
 *   about n*n/8 bytes plus 4 to 12 bytes per edge. When it cannot be
 *   allocated, the call returns at once with NaN ("not computed") in every
 *   floating-point output it would have written; a generator then leaves the
 *   matrix exactly as it was. Nothing crashes, nothing hangs, and nothing is
 *   ever written past the lengths below.
 * - Everything runs on the calling thread. Calls whose outputs are distinct
 *   may run at the same time on shared inputs; only Rrandsim shares a state,
 *   that of rand().
 * - Costs are given for n nodes and e edges (entries equal to 1). Every
 *   measure but the degree starts with one pass over the matrix, O(n*n). */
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

/* Position of entry (i, j) in an n-row matrix stored by columns: j*n + i in
 * 32-bit arithmetic, wrapping on overflow. It tests nothing and writes
 * nothing. */
TESSALINE_EXPORT int ij(int i, int j, int n) TESSALINE_NOEXCEPT;

/* Hop search from the 0-based source, by value (for other native code, not
 * for .C).
 * - visited[0..n-1]: 1 for the source and every node reached, else 0.
 * - *mean_distance: the sum of the least hop counts of the nodes reached,
 *   source left out, divided once by their number; -1.0 when none is
 *   reached.
 * A source outside 0..n-1 gives visited all 0 and -1.0. n <= 0 writes only
 * *mean_distance = -1.0. Without scratch: *mean_distance is NaN and visited
 * is not written.
 * Cost: O(n*n/64 + e) after the pass over the matrix; n*n/8 bytes. */
TESSALINE_EXPORT void reachable_component(int source, int n, const int* adjacency, int* visited,
                                          double* mean_distance) TESSALINE_NOEXCEPT;

/* Hop search from the 1-based *node.
 * - result[k], k in 0..n-1: 1.0 where node k+1 is reached (the start
 *   included), else 0.0.
 * - result[n]: the mean hop distance, as for reachable_component, or -1.0.
 * A node outside 1..n gives all 0.0 and -1.0. n = 0 writes only
 * result[0] = -1.0; n < 0 writes nothing. Without scratch: result[0..n] are
 * NaN.
 * Cost: as reachable_component. */
TESSALINE_EXPORT void Rreachable_component(const int* node, const int* n_nodes, const int* adjacency,
                                           double* result) TESSALINE_NOEXCEPT;

/* Component labels. Seeds are taken in ascending order, each the lowest node
 * that no earlier search reached; a search labels every node it reaches with
 * its seed's 1-based number, overwriting earlier labels (in a directed graph
 * a node keeps the last).
 * - result[k], k in 0..n-1: the label of node k+1.
 * - result[n]: the label of the first search that reached the most nodes.
 * - result[n+1]: the number of nodes it reached, its seed included.
 * - result[n+2]: the number of searches; for a symmetric matrix, of
 *   components.
 * n = 0 writes result[0..2] = -1.0, 0.0, 0.0; n < 0 writes nothing. Without
 * scratch: result[0..n+2] are all NaN.
 * Cost: O(n*n/64 per component + e); n*n/8 bytes. */
TESSALINE_EXPORT void Rconnex_components(const int* n_nodes, const int* adjacency,
                                         double* result) TESSALINE_NOEXCEPT;

/* Characteristic path length of the part of the graph the 1-based *node
 * reaches.
 * - result[0]: the mean hop distance of the node, then of every other node it
 *   reaches in ascending order, added one at a time in that order, the sum
 *   divided once by *component_size (converted to double; 0 gives +-inf or
 *   NaN, and any value is taken as given). A reached node that itself
 *   reaches nothing (only in a directed graph) adds nothing.
 * A node outside 1..n, and n <= 0, give -1.0 / *component_size. Without
 * scratch: result[0] is NaN.
 * Cost: O(c * (e + c) / 256 * depth) for a reach of c nodes, a breadth-first
 * search of 256 sources at a time; n*n/8 bytes plus about 100 bytes per node
 * and 4 per edge. */
TESSALINE_EXPORT void Rcharac_path_length(const int* node, const int* n_nodes, const int* component_size,
                                          const int* adjacency, double* result) TESSALINE_NOEXCEPT;

/* Degrees.
 * - degree[i], i in 0..n-1: the number of entries equal to 1 in row i, the
 *   diagonal included (a self-loop counts once).
 * n <= 0 writes nothing. Without scratch: degree[0..n-1] are NaN.
 * Cost: one pass over the matrix; 4n bytes. */
TESSALINE_EXPORT void Rkfun(const int* n_nodes, const int* adjacency, double* degree) TESSALINE_NOEXCEPT;

/* Clustering coefficients.
 * - clustering[i], i in 0..n-1: of the k neighbours j of node i (entry
 *   (i, j) is 1, the diagonal included, so a self-loop makes a node its own
 *   neighbour), the number of linked pairs over k(k-1)/2; -1.0 for k < 2. A
 *   pair {l, j} with l < j is linked when entry (j, l), below the diagonal,
 *   is 1; entry (l, j) is never read.
 * n <= 0 writes nothing. Without scratch: clustering[0..n-1] are NaN.
 * Cost: O(e * n/64) word operations; n*n/8 bytes. */
TESSALINE_EXPORT void Rcpfun(const int* n_nodes, const int* adjacency, double* clustering) TESSALINE_NOEXCEPT;

/* Mean weighted path lengths. weights[i + j*n] is the length of the edge from
 * i to j, taken as given (zero, negative, infinite and NaN included; a NaN
 * never shortens a path), and read only where the adjacency entry is 1.
 * - mean_path_length[s], s in 0..n-1: Dijkstra from s, with ties to the
 *   lower node and, among equal paths, the first found; then, over the nodes
 *   reached below 100000.0 in ascending order, the mean of each node's path
 *   length summed again from the node back toward s, link by link, each
 *   link read as entry (predecessor, node). -1.0 if s reaches none.
 * n <= 0 writes nothing. Without scratch: mean_path_length[0..n-1] are NaN.
 * Cost: O(n * (e + n) log n); n*n/8 bytes plus 12 bytes per edge and about
 * 60 bytes per node. */
TESSALINE_EXPORT void Rlpfun(const int* n_nodes, const int* adjacency, const double* weights,
                             double* mean_path_length) TESSALINE_NOEXCEPT;

/* Mean path lengths, distance matrix and global efficiency in one call.
 * - mean_path_length[0..n-1]: as Rlpfun.
 * - distances[s + k*n] (row s, column k): the length of the path the search
 *   from s found to k; 0.0 at s itself, exactly 100000.0 where k is not
 *   reached below the cut-off.
 * - *efficiency: 1.0 / d added for every reached pair s != k, rows in
 *   ascending order and within each row the columns in ascending order, one
 *   running sum, divided once by n(n-1) formed in 32-bit arithmetic. n = 1
 *   gives 0/0, a NaN.
 * n <= 0 writes only *efficiency: 0/0 (NaN) for n = 0, and 0.0 divided by
 * the wrapped n(n-1) for n < 0. Without scratch: every element of
 * mean_path_length, distances and *efficiency is NaN.
 * Cost: as Rlpfun, plus the n*n distances and 260 more bytes of scratch per
 * node. */
TESSALINE_EXPORT void Refficiencyfun(const int* n_nodes, const int* adjacency, const double* weights,
                                     double* mean_path_length, double* efficiency,
                                     double* distances) TESSALINE_NOEXCEPT;

/* Ring lattice of *n_edges undirected edges, written into adjacency: every
 * off-diagonal entry becomes 0 or 1, symmetric, and the diagonal is left
 * exactly as the caller left it. Edge k joins node k mod n to the node s
 * places on, s starting at 1 and growing by one each time the pair at hand
 * is already placed: the first n edges make the ring, the next n join every
 * node to the node two on, and so on. A request of 0 or fewer edges gives
 * no edge; one of more than n(n-1)/2 the complete graph. n < 2 writes
 * nothing. It needs no scratch.
 * Cost: one pass over the matrix plus O(edges). */
TESSALINE_EXPORT void Rregsim(const int* n_nodes, const int* n_edges, int* adjacency) TESSALINE_NOEXCEPT;

/* Random graph of exactly *n_edges undirected edges, written into adjacency
 * like Rregsim (0 or 1 off the diagonal, symmetric, diagonal untouched).
 * Pairs are drawn by rejection: two draws per attempt, row first, each the
 * top 15 bits of rand() (0..32767), scaled to a node as
 * (int16)(int32)(draw / 32767.0 * n); a pair is discarded when its nodes are
 * equal, when either is n (the draw 32767), or when it is already an edge.
 * The library never seeds rand(), so each call continues the process's
 * sequence (call srand for a repeatable graph) and takes two draws per
 * attempt from it. 0 or fewer edges give no edge and draw nothing; more than
 * n(n-1)/2 give the complete graph without a draw. n < 2 and n > 32767 write
 * nothing. Without scratch: the matrix is as it was and nothing is drawn.
 *
 * The draws are 15 bits, so node k gets the draws that scale to it: about
 * 32767/n of them, rounded up for some nodes and down for others. Once n is
 * more than a small share of 32767 this skews the degrees. Simulated with
 * glibc's rand() (5 seeds at n = 6000, 2 at n = 20000): at n = 6000 with
 * 60000 edges (mean degree 20) the nodes that get 6 draw values average
 * degree 22.0 and those that get 5 average 18.3; at n = 20000 with 200000
 * edges, 24.4 for 2 values against 12.2 for 1. At n = 1000 with 10000
 * edges the two kinds differ by 3% (20.1 against 19.5).
 * Cost: one pass over the matrix plus O(edges) attempts while the graph is
 * sparse (far more as it nears complete); n*n/8 bytes. */
TESSALINE_EXPORT void Rrandsim(const int* n_nodes, const int* n_edges, int* adjacency) TESSALINE_NOEXCEPT;

#ifdef __cplusplus
}
#endif

#endif
