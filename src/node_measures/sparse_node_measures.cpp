#include "node_measures/clustering_counts.h"
#include "node_measures/node_measures.h"

namespace tessaline {

// A node's arcs are its row's entries equal to 1, the loop included, and a
// count below 2^31 converts to a double exactly.
void degrees(const SparseGraph& graph, double* degree) {
  for (int i = 0; i < graph.size(); ++i) degree[i] = static_cast<double>(graph.degree(i));
}

// The triangle count gives the plain count's integers on a symmetric graph
// (see triangle_clustering), so the coefficients are those of the matrix.
void clustering_coefficients(const SparseGraph& graph, double* clustering, int threads, ThreadUse use) {
  triangle_clustering(graph, clustering, threads, use);
}

}  // namespace tessaline
