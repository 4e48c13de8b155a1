#pragma once

#include <cstdint>
#include <vector>

#include "core/sparse_graph.h"
#include "harness/harness.h"

// The sparse forms of the typed API against the reference, on graphs a
// matrix holds too: the graph's arcs are the matrix's entries equal to 1,
// listed as an edge list (in a shuffled order, some twice) and built into
// compressed rows, and every sparse measure must give the reference's bits
// (and so the matrix forms'), at 1, 2, 3 and 8 threads.
namespace harness {

// The compressed rows of a matrix (entry (i, k) equal to 1 is arc i -> k),
// built from an edge list of its arcs in the order `seed` shuffles them, with
// every third arc given twice; each arc with the length of its entry in
// weights (n*n, column-major) unless weights is null.
tessaline::SparseGraph sparse_graph_of(int n, const std::vector<int>& adjacency, unsigned seed,
                                       const double* weights = nullptr);

// n >= 1, source in 0..n-1. Checks degrees, reachable_set,
// label_components and characteristic_path_length (source, divisor) against
// the reference, the unit-length efficiency of both forms against
// reference::unit_length_efficiency, and, when the matrix is symmetric in its
// edges, clustering_coefficients against the reference.
Verdict check_sparse_forms(int n, const std::vector<int>& adjacency, int source, int divisor, unsigned seed);

// n >= 1, weights n*n of any values. The weighted sparse forms on the
// matrix's arcs with the lengths of their entries, at this cut-off: the
// mean path lengths, the efficiency with the means and the distance matrix
// and with neither, and the local efficiency with those lengths and by hops,
// against the reference; and, when the matrix and the weights are symmetric
// on the edges with every strength finite and 0 or more, Onnela's
// clustering against the reference. Empty weights: length 1.0 on every arc.
Verdict check_sparse_weighted_forms(int n, const std::vector<int>& adjacency,
                                    const std::vector<double>& weights, double cut_off, unsigned seed);

}  // namespace harness
