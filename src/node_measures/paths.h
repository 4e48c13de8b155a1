#pragma once

#include "interface/views.h"

namespace tessaline {

// The two paths of each host entry point of this folder (n >= 1). The fast
// path is what a call runs and gives the same outputs to the last bit; the
// plain path reads the matrix in place and needs no scratch at all, so a
// call falls back to it when the fast path's buffers cannot be had.
void write_degrees_plain(const AdjacencyView& adjacency, double* degree);
void write_degrees_fast(const AdjacencyView& adjacency, double* degree);

void write_clustering_plain(const AdjacencyView& adjacency, double* clustering);
void write_clustering_fast(const AdjacencyView& adjacency, double* clustering);

}  // namespace tessaline
