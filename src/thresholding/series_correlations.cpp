#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstring>
#include <vector>

#include "core/cpu_features.h"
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

namespace {

// Four doubles side by side: two SSE2 registers in the baseline build, one
// AVX register in the AVX2 build, the same four IEEE products and sums.
typedef double Lanes __attribute__((vector_size(32)));

// The plain dot product of rows i and j, the sum formed in t order from 0.0.
__attribute__((always_inline)) inline double plain_dot(const double* z, std::size_t n, int length, int i,
                                                       int j) {
  double sum = 0.0;
  for (int t = 0; t < length; ++t) {
    const double* row = z + static_cast<std::size_t>(t) * n;
    sum += row[i] * row[j];
  }
  return sum;
}

// The products of rows i0..i0+rows-1 with the columns j0..j0+width-1, to
// out[r * kSeriesTile + w]. Pair (i, j) has its own accumulator, which
// takes z_i[t] z_j[t] for t = 0, 1, ... in turn, from 0.0: the 4 x 8 block
// of them held in registers only runs 32 such sums side by side, lane by
// lane, so every r(i, j) has the bits of plain_dot(), as do the 1 x 8
// blocks of the rows left over and plain_dot() itself on the columns left
// over. The AVX2 build has no fused multiply-add (that is
// the separate FMA feature, not asked for), so each step is the same rounded
// product and rounded sum as in the baseline build.
// Rows x 8 products: rows i..i+Rows-1 with the columns j..j+7, to
// out[q * kSeriesTile + c].
template <int Rows>
__attribute__((always_inline)) inline void dot_block(const double* z, std::size_t n, int length, int i, int j,
                                                     double* out) {
  Lanes sums[Rows][2] = {};
  for (int t = 0; t < length; ++t) {
    const double* row = z + static_cast<std::size_t>(t) * n;
    Lanes low;
    Lanes high;
    std::memcpy(&low, row + j, sizeof low);
    std::memcpy(&high, row + j + 4, sizeof high);
    for (int q = 0; q < Rows; ++q) {
      const double a = row[i + q];
      const Lanes as = {a, a, a, a};
      sums[q][0] += as * low;
      sums[q][1] += as * high;
    }
  }
  for (int q = 0; q < Rows; ++q) {
    std::memcpy(out + q * kSeriesTile, &sums[q][0], sizeof(Lanes));
    std::memcpy(out + q * kSeriesTile + 4, &sums[q][1], sizeof(Lanes));
  }
}

// Blocks of Rows rows (4, then the rest one at a time: Prim's tree asks one
// row) by 8 columns, and plain_dot() on the columns left over.
template <int Rows>
__attribute__((always_inline)) inline int dot_rows(const double* z, std::size_t n, int length, int i0, int r,
                                                   int rows, int j0, int width, double* out) {
  for (; r + Rows <= rows; r += Rows) {
    int w = 0;
    for (; w + 8 <= width; w += 8) dot_block<Rows>(z, n, length, i0 + r, j0 + w, out + r * kSeriesTile + w);
    for (; w < width; ++w) {
      for (int q = 0; q < Rows; ++q)
        out[(r + q) * kSeriesTile + w] = plain_dot(z, n, length, i0 + r + q, j0 + w);
    }
  }
  return r;
}

__attribute__((always_inline)) inline void dot_products(const double* z, std::size_t n, int length, int i0,
                                                        int rows, int j0, int width, double* out) {
  const int r = dot_rows<4>(z, n, length, i0, 0, rows, j0, width, out);
  dot_rows<1>(z, n, length, i0, r, rows, j0, width, out);
}

void dot_products_baseline(const double* z, std::size_t n, int length, int i0, int rows, int j0, int width,
                           double* out) {
  dot_products(z, n, length, i0, rows, j0, width, out);
}

#if defined(__x86_64__) || defined(__i386__)
__attribute__((target("avx2"))) void dot_products_avx2(const double* z, std::size_t n, int length, int i0,
                                                       int rows, int j0, int width, double* out) {
  dot_products(z, n, length, i0, rows, j0, width, out);
}
#endif

}  // namespace

bool series_kernel_is_wide() { return has_avx2(); }

void series_correlation_block(const StandardSeries& series, int i0, int i1, int j0, int j1, bool wide,
                              double* out) {
  const int rows = i1 - i0;
  const int width = j1 - j0;
  const std::size_t n = static_cast<std::size_t>(series.n);
#if defined(__x86_64__) || defined(__i386__)
  if (wide) {
    dot_products_avx2(series.z.data(), n, series.length, i0, rows, j0, width, out);
  } else {
    dot_products_baseline(series.z.data(), n, series.length, i0, rows, j0, width, out);
  }
#else
  (void)wide;
  dot_products_baseline(series.z.data(), n, series.length, i0, rows, j0, width, out);
#endif
  for (int r = 0; r < rows; ++r) {
    double* o = out + r * kSeriesTile;
    for (int w = 0; w < width; ++w) o[w] = std::min(1.0, std::max(-1.0, o[w]));
  }
}

void series_correlations(const StandardSeries& series, const DistanceView& out, int threads, ThreadUse use) {
  const int n = series.n;
  const int used = threads_worth_starting(threads, n, static_cast<double>(n) * series.length, use);
  const bool wide = series_kernel_is_wide();
  parallel_for(
      used, n, [] { return std::vector<double>(kSeriesTile); },
      [&](int i, std::vector<double>& tile) {
        double* column = out.data() + static_cast<std::size_t>(i) * static_cast<std::size_t>(n);
        for (int j0 = 0, j1 = 0; j0 < n; j0 = j1) {
          j1 = j0 + std::min(n - j0, kSeriesTile);
          series_correlation_block(series, i, i + 1, j0, j1, wide, tile.data());
          std::copy(tile.begin(), tile.begin() + (j1 - j0), column + j0);
        }
        column[i] = 1.0;
      });
}

}  // namespace tessaline
