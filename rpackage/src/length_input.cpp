#include "length_input.h"

#include <R.h>
#include <Rinternals.h>

#include <cmath>
#include <new>

#include "weighted_paths/weighted_paths.h"

namespace tessaline_r {

namespace {

std::unique_ptr<double[], decltype(&std::free)> zeroed_doubles(std::size_t count) {
  std::unique_ptr<double[], decltype(&std::free)> block(
      static_cast<double*>(std::calloc(count, sizeof(double))), &std::free);
  if (!block) throw std::bad_alloc();
  return block;
}

}  // namespace

// Unit lengths: the search and the mean path length read entry (i, j) of an
// edge i -> j and nothing else, so a 1.0 at every edge is all that is ever
// read. Every other entry stays 0, in zero pages that are never touched: for
// a sparse graph most of the matrix takes no memory.
Lengths::Lengths(const double* weights, int exponent, const tessaline::AdjacencyView& adjacency)
    : n_(adjacency.size()) {
  const std::size_t n = static_cast<std::size_t>(n_);
  if (weights == nullptr) {
    copy_ = zeroed_doubles(n * n);
    for (int j = 0; j < n_; ++j) {
      for (int i = 0; i < n_; ++i) {
        if (tessaline::is_edge(adjacency, i, j)) copy_[i + j * n] = 1.0;
      }
    }
    data_ = copy_.get();
  } else if (exponent != 0) {
    copy_ = zeroed_doubles(n * n);
    for (std::size_t at = 0; at < n * n; ++at) copy_[at] = std::ldexp(weights[at], -exponent);
    data_ = copy_.get();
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
