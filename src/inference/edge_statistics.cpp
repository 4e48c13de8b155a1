#include <algorithm>
#include <cmath>
#include <cstddef>
#include <limits>

#include "inference/edge_statistic.h"

namespace tessaline {

EdgeStatistic::EdgeStatistic(int edges) {
  const std::size_t size = std::min(static_cast<std::size_t>(edges), kTile);
  for (int g = 0; g < 2; ++g) {
    sum_[g].resize(size);
    mean_[g].resize(size);
    squares_[g].resize(size);
    varies_[g].resize(size);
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
  const double* first[2] = {nullptr, nullptr};
  int count[2] = {0, 0};
  for (int g = 0; g < 2; ++g) {
    std::fill(sum_[g].begin(), sum_[g].end(), 0.0);
    std::fill(squares_[g].begin(), squares_[g].end(), 0.0);
    std::fill(varies_[g].begin(), varies_[g].end(), 0);
  }
  const auto column = [&](int s) {
    return columns.values + static_cast<std::size_t>(s) * static_cast<std::size_t>(columns.edges) +
           first_edge;
  };
  for (int s = 0; s < columns.subjects; ++s) {
    const int g = labels[s] != 0 ? 1 : 0;
    const double* values = column(s);
    if (first[g] == nullptr) first[g] = values;
    const double* base = first[g];
    double* sum = sum_[g].data();
    unsigned char* varies = varies_[g].data();
    for (std::size_t e = 0; e < edges; ++e) {
      sum[e] += values[e];
      varies[e] |= static_cast<unsigned char>(values[e] != base[e]);
    }
    ++count[g];
  }
  if (count[0] == 0 || count[1] == 0 || count[0] + count[1] < 3) {
    std::fill(t, t + edges, std::numeric_limits<double>::quiet_NaN());
    return;
  }
  for (int g = 0; g < 2; ++g) {
    const double n = count[g];
    for (std::size_t e = 0; e < edges; ++e) mean_[g][e] = varies_[g][e] != 0 ? sum_[g][e] / n : first[g][e];
  }
  for (int s = 0; s < columns.subjects; ++s) {
    const int g = labels[s] != 0 ? 1 : 0;
    const double* values = column(s);
    const double* mean = mean_[g].data();
    double* squares = squares_[g].data();
    for (std::size_t e = 0; e < edges; ++e) {
      const double deviation = values[e] - mean[e];
      squares[e] += deviation * deviation;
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
  unsigned char* varies = varies_[0].data();
  std::fill(sum, sum + edges, 0.0);
  std::fill(squares, squares + edges, 0.0);
  std::fill(varies, varies + edges, 0);
  const auto column = [&](int s) {
    return columns.values + static_cast<std::size_t>(s) * static_cast<std::size_t>(columns.edges) +
           first_edge;
  };
  const auto sign = [&](int s) { return labels[s] != 0 ? -1.0 : 1.0; };
  // A difference times -1.0 is its exact negation.
  const double* base = column(0);
  const double base_sign = sign(0);
  for (int s = 0; s < n; ++s) {
    const double* values = column(s);
    const double flip = sign(s);
    for (std::size_t e = 0; e < edges; ++e) {
      const double value = flip * values[e];
      sum[e] += value;
      varies[e] |= static_cast<unsigned char>(value != base_sign * base[e]);
    }
  }
  for (std::size_t e = 0; e < edges; ++e) mean[e] = varies[e] != 0 ? sum[e] / n : base_sign * base[e];
  for (int s = 0; s < n; ++s) {
    const double* values = column(s);
    const double flip = sign(s);
    for (std::size_t e = 0; e < edges; ++e) {
      const double deviation = flip * values[e] - mean[e];
      squares[e] += deviation * deviation;
    }
  }
  const double root_n = std::sqrt(static_cast<double>(n));
  for (std::size_t e = 0; e < edges; ++e) t[e] = mean[e] / (std::sqrt(squares[e] / (n - 1)) / root_n);
}

void edge_statistics(const EdgeColumns& columns, bool paired, const unsigned char* labels, double* t) {
  EdgeStatistic statistic(columns.edges);
  statistic.compute(columns, paired, labels, t);
}

}  // namespace tessaline
