#include "length_input.h"

#include <R.h>
#include <Rinternals.h>

#include <cmath>

#include "weighted_paths/weighted_paths.h"

namespace tessaline_r {

Lengths::Lengths(const double* weights, int exponent, int n) : n_(n) {
  const std::size_t entries = static_cast<std::size_t>(n) * static_cast<std::size_t>(n);
  if (weights == nullptr) {
    copy_.assign(entries, 1.0);
    data_ = copy_.data();
  } else if (exponent != 0) {
    copy_.resize(entries);
    for (std::size_t at = 0; at < entries; ++at) copy_[at] = std::ldexp(weights[at], -exponent);
    data_ = copy_.data();
  } else {
    data_ = weights;
  }
}

void finish_means(double* means, int n, int exponent) {
  for (int s = 0; s < n; ++s) means[s] = means[s] == -1.0 ? NA_REAL : std::ldexp(means[s], exponent);
}

void finish_distances(double* distances, std::size_t count, int exponent) {
  for (std::size_t at = 0; at < count; ++at) {
    const double d = distances[at];
    distances[at] = d == tessaline::UNREACHED_WEIGHTED_DISTANCE ? R_PosInf : std::ldexp(d, exponent);
  }
}

}  // namespace tessaline_r
