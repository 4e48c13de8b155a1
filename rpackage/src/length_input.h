#pragma once

#include <cstddef>
#include <cstdlib>
#include <memory>

#include "core/matrix_view.h"

namespace tessaline_r {

// The lengths the weighted search reads, made inside guarded work from what
// the R layer passed: the matrix itself; a copy scaled by 2^-exponent when
// the R layer chose a scale, so that no possible path reaches the library's
// cut-off of 100000; or, with no matrix, length 1 wherever it is read.
//
// Scaling by a power of two is exact in binary floating point as long as no
// value falls below the normal range, which the R layer has made sure of:
// every sum the search forms is then the unscaled sum times 2^-exponent, the
// same comparisons come out the same, and multiplying the results back by
// 2^exponent gives the bits of a search without a cut-off.
class Lengths {
 public:
  Lengths(const double* weights, int exponent, const tessaline::AdjacencyView& adjacency);
  Lengths(const Lengths&) = delete;
  Lengths& operator=(const Lengths&) = delete;

  tessaline::WeightView view() const { return tessaline::WeightView(data_, n_); }

 private:
  // calloc'd, so that pages the unit lengths never write are never touched.
  std::unique_ptr<double[], decltype(&std::free)> copy_{nullptr, &std::free};
  const double* data_ = nullptr;
  int n_ = 0;
};

// Back to R's marks and the unscaled lengths, in place: a mean of -1.0 (the
// node reaches nothing; every other mean is at least 0) becomes NA, and a
// distance of exactly 100000.0 (unreached; every reached distance is below
// it) becomes Inf.
void finish_means(double* means, int n, int exponent);
void finish_distances(double* distances, std::size_t count, int exponent);

}  // namespace tessaline_r
