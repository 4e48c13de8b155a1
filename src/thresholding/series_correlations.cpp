#include <algorithm>
#include <cmath>
#include <cstddef>
#include <vector>

#include "core/parallel.h"
#include "thresholding/thresholding.h"

namespace tessaline {
namespace {

// The centred sum of squares of series i, and its mean, in t order.
double centred_squares(const double* x, int n, int length, int i, double* mean) {
  double sum = 0.0;
  for (int t = 0; t < length; ++t) sum += x[static_cast<std::size_t>(i) + static_cast<std::size_t>(t) * n];
  const double m = sum / length;
  double squares = 0.0;
  for (int t = 0; t < length; ++t) {
    const double d = x[static_cast<std::size_t>(i) + static_cast<std::size_t>(t) * n] - m;
    squares += d * d;
  }
  *mean = m;
  return squares;
}

}  // namespace

// A constant series is tested as such: its rounded mean can differ from its
// value (0.1 three times sums to 0.30000000000000004), leaving deviations of
// one ulp that would scale up to noise.
int first_unstandardisable_series(const double* series, int n, int length) {
  for (int i = 0; i < n; ++i) {
    bool constant = true;
    for (int t = 1; t < length && constant; ++t) {
      constant = series[static_cast<std::size_t>(i) + static_cast<std::size_t>(t) * n] == series[i];
    }
    if (constant) return i;
    double mean = 0.0;
    const double squares = centred_squares(series, n, length, i, &mean);
    if (!(squares > 0.0 && std::isfinite(squares))) return i;
  }
  return -1;
}

StandardSeries standardise_series(const double* series, int n, int length) {
  StandardSeries out;
  out.n = n;
  out.length = length;
  out.z.resize(static_cast<std::size_t>(n) * static_cast<std::size_t>(length));
  for (int i = 0; i < n; ++i) {
    double mean = 0.0;
    const double norm = std::sqrt(centred_squares(series, n, length, i, &mean));
    for (int t = 0; t < length; ++t) {
      const std::size_t k = static_cast<std::size_t>(i) + static_cast<std::size_t>(t) * n;
      out.z[k] = (series[k] - mean) / norm;
    }
  }
  return out;
}

// Column j's sum is its own accumulator, taking the products z_i[t] z_j[t]
// for t = 0, 1, ... in turn: the loop over the tile's columns only runs many
// such sums side by side (and the compiler may put several in one vector
// register), so every r(i, j) has the bits of the plain dot product.
void series_correlation_row(const StandardSeries& series, int i, int j0, int j1, double* out) {
  const int width = j1 - j0;
  std::fill(out, out + width, 0.0);
  const std::size_t n = static_cast<std::size_t>(series.n);
  for (int t = 0; t < series.length; ++t) {
    const double* row = series.z.data() + static_cast<std::size_t>(t) * n;
    const double a = row[i];
    const double* b = row + j0;
    for (int w = 0; w < width; ++w) out[w] += a * b[w];
  }
  for (int w = 0; w < width; ++w) out[w] = std::min(1.0, std::max(-1.0, out[w]));
}

void series_correlations(const StandardSeries& series, const DistanceView& out, int threads, ThreadUse use) {
  const int n = series.n;
  const int used = threads_worth_starting(threads, n, static_cast<double>(n) * series.length, use);
  parallel_for(
      used, n, [] { return 0; },
      [&](int i, int) {
        double* column = out.data() + static_cast<std::size_t>(i) * static_cast<std::size_t>(n);
        series_correlation_row(series, i, 0, n, column);
        column[i] = 1.0;
      });
}

}  // namespace tessaline
