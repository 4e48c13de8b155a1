#pragma once

#include "interface/views.h"

namespace tessaline {

// The two paths of each host entry point of this folder (n >= 1). The fast
// path is what a call runs and gives the same outputs to the last bit; the
// plain path is the array search with three arrays of n elements, and a call
// falls back to it when the fast path's buffers cannot be had.
void write_mean_path_lengths_plain(const AdjacencyView& adjacency, const WeightView& weights,
                                   double* mean_path_length);
void write_mean_path_lengths_fast(const AdjacencyView& adjacency, const WeightView& weights,
                                  double* mean_path_length);

// Both return the efficiency total: 1.0 / d over every reached pair, sources
// then targets in ascending order, each term added at once.
double write_rows_and_means_plain(const AdjacencyView& adjacency, const WeightView& weights,
                                  double* mean_path_length, const MutableMatrixView<double>& distances);
double write_rows_and_means_fast(const AdjacencyView& adjacency, const WeightView& weights,
                                 double* mean_path_length, const MutableMatrixView<double>& distances);

}  // namespace tessaline
