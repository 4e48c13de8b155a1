#include <algorithm>
#include <cfloat>
#include <cmath>
#include <cstddef>
#include <limits>

#include "inference/edge_statistic.h"

namespace tessaline {

namespace {

// Whether a group's squared deviations could be those of values all equal.
//
// For n equal values v, the running sum is within gamma(n-1) * n|v| of n*v
// (gamma(k) = k*u / (1 - k*u), u = 2^-53), so the mean m = fl(sum / n) is
// within about 1.011 * n*u*|v| of v while n*u <= 0.01; each deviation
// fl(v - m) and its square are then at most (1.011 * n*u*|v|)^2 * (1 + u)^2,
// and their running sum at most 1.03 * n^3 * u^2 * v^2 <= 1.07 * n^3 * u^2 *
// m^2, under 2 * n^3 * u^2 * m^2. Underflow adds at most an absolute
// 2^-1075 per operation, which DBL_MIN (2^-1022) covers for n < 2^50.
// So every group of equal values passes this test, and only those that
// pass are scanned for equality; a group whose values are Inf, or NaN,
// has a NaN sum of squares and fails it, its mean then Inf or NaN as the
// scan would leave it.
bool may_be_constant(double squares, double mean, double scale) {
  return squares <= scale * (mean * mean) + DBL_MIN;
}

// 2 * n^3 * u^2 for a group of n (nu <= 0.01 for every count an R matrix
// can hold in memory).
double constant_scale(int n) {
  const double u = std::ldexp(1.0, -53);
  return 2.0 * static_cast<double>(n) * n * n * u * u;
}

}  // namespace

EdgeStatistic::EdgeStatistic(int edges, int subjects) {
  const std::size_t size = std::min(static_cast<std::size_t>(edges), kTile);
  for (int g = 0; g < 2; ++g) {
    sum_[g].resize(size);
    mean_[g].resize(size);
    squares_[g].resize(size);
    members_[g].resize(static_cast<std::size_t>(subjects));
  }
}

void EdgeStatistic::compute(const EdgeColumns& columns, bool paired_design, const unsigned char* labels,
                            double* t) {
  const std::size_t edges = static_cast<std::size_t>(columns.edges);
  for (std::size_t first = 0; first < edges; first += kTile) {
    const std::size_t count = std::min(kTile, edges - first);
    if (paired_design) {
      paired(columns, labels, first, count, t + first);
    } else {
      unpaired(columns, labels, first, count, t + first);
    }
  }
}

void EdgeStatistic::unpaired(const EdgeColumns& columns, const unsigned char* labels, std::size_t first_edge,
                             std::size_t edges, double* t) {
  int count[2] = {0, 0};
  for (int s = 0; s < columns.subjects; ++s) {
    const int g = labels[s] != 0 ? 1 : 0;
    members_[g][count[g]++] = s;
  }
  if (count[0] == 0 || count[1] == 0 || count[0] + count[1] < 3) {
    std::fill(t, t + edges, std::numeric_limits<double>::quiet_NaN());
    return;
  }
  const auto column = [&](int s) {
    return columns.values + static_cast<std::size_t>(s) * static_cast<std::size_t>(columns.edges) +
           first_edge;
  };
  for (int g = 0; g < 2; ++g) {
    double* sum = sum_[g].data();
    double* mean = mean_[g].data();
    double* squares = squares_[g].data();
    std::fill(sum, sum + edges, 0.0);
    std::fill(squares, squares + edges, 0.0);
    for (int k = 0; k < count[g]; ++k) {
      const double* values = column(members_[g][k]);
      for (std::size_t e = 0; e < edges; ++e) sum[e] += values[e];
    }
    const double n = count[g];
    for (std::size_t e = 0; e < edges; ++e) mean[e] = sum[e] / n;
    for (int k = 0; k < count[g]; ++k) {
      const double* values = column(members_[g][k]);
      for (std::size_t e = 0; e < edges; ++e) {
        const double deviation = values[e] - mean[e];
        squares[e] += deviation * deviation;
      }
    }
    // A group of equal values: that value as its mean, no spread.
    const double scale = constant_scale(count[g]);
    const double* base = column(members_[g][0]);
    for (std::size_t e = 0; e < edges; ++e) {
      if (!may_be_constant(squares[e], mean[e], scale)) continue;
      bool equal = true;
      for (int k = 1; k < count[g] && equal; ++k) equal = column(members_[g][k])[e] == base[e];
      if (!equal) continue;
      mean[e] = base[e];
      squares[e] = 0.0;
    }
  }
  const double freedom = count[0] + count[1] - 2;
  const double scale = 1.0 / count[0] + 1.0 / count[1];
  for (std::size_t e = 0; e < edges; ++e) {
    const double pooled = (squares_[0][e] + squares_[1][e]) / freedom;
    t[e] = (mean_[0][e] - mean_[1][e]) / std::sqrt(pooled * scale);
  }
}

void EdgeStatistic::paired(const EdgeColumns& columns, const unsigned char* labels, std::size_t first_edge,
                           std::size_t edges, double* t) {
  const int n = columns.subjects;
  if (n < 2) {
    std::fill(t, t + edges, std::numeric_limits<double>::quiet_NaN());
    return;
  }
  double* sum = sum_[0].data();
  double* mean = mean_[0].data();
  double* squares = squares_[0].data();
  std::fill(sum, sum + edges, 0.0);
  std::fill(squares, squares + edges, 0.0);
  const auto column = [&](int s) {
    return columns.values + static_cast<std::size_t>(s) * static_cast<std::size_t>(columns.edges) +
           first_edge;
  };
  // A difference times -1.0 is its exact negation.
  const auto sign = [&](int s) { return labels[s] != 0 ? -1.0 : 1.0; };
  for (int s = 0; s < n; ++s) {
    const double* values = column(s);
    const double flip = sign(s);
    for (std::size_t e = 0; e < edges; ++e) sum[e] += flip * values[e];
  }
  for (std::size_t e = 0; e < edges; ++e) mean[e] = sum[e] / n;
  for (int s = 0; s < n; ++s) {
    const double* values = column(s);
    const double flip = sign(s);
    for (std::size_t e = 0; e < edges; ++e) {
      const double deviation = flip * values[e] - mean[e];
      squares[e] += deviation * deviation;
    }
  }
  // Equal differences (after their flips): that one as the mean, no spread.
  const double constant = constant_scale(n);
  const double* base = column(0);
  const double base_sign = sign(0);
  for (std::size_t e = 0; e < edges; ++e) {
    if (!may_be_constant(squares[e], mean[e], constant)) continue;
    const double first = base_sign * base[e];
    bool equal = true;
    for (int s = 1; s < n && equal; ++s) equal = sign(s) * column(s)[e] == first;
    if (!equal) continue;
    mean[e] = first;
    squares[e] = 0.0;
  }
  const double root_n = std::sqrt(static_cast<double>(n));
  for (std::size_t e = 0; e < edges; ++e) t[e] = mean[e] / (std::sqrt(squares[e] / (n - 1)) / root_n);
}

void edge_statistics(const EdgeColumns& columns, bool paired, const unsigned char* labels, double* t) {
  EdgeStatistic statistic(columns.edges, columns.subjects);
  statistic.compute(columns, paired, labels, t);
}

}  // namespace tessaline
