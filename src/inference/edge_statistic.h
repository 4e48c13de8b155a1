#pragma once

#include <vector>

#include "inference/inference.h"

namespace tessaline {

// The buffers of edge_statistics(), made once per thread so that every
// labelling of a permutation test reuses them. The loops run over the
// edges within one subject, so each edge's sums still run over the
// subjects in ascending order, and the compiler may vectorise across edges
// without changing any edge's order of operations.
class EdgeStatistic {
 public:
  explicit EdgeStatistic(int edges);

  // edge_statistics() into t, columns.edges of them.
  void compute(const EdgeColumns& columns, bool paired, const unsigned char* labels, double* t);

 private:
  void unpaired(const EdgeColumns& columns, const unsigned char* labels, double* t);
  void paired(const EdgeColumns& columns, const unsigned char* labels, double* t);

  std::vector<double> sum_[2];
  std::vector<double> mean_[2];
  std::vector<double> squares_[2];
  std::vector<unsigned char> varies_[2];
};

// Whether statistic t is suprathreshold in the tail.
inline bool suprathreshold(double t, double threshold, Tail tail) {
  switch (tail) {
    case Tail::kRight:
      return t > threshold;
    case Tail::kLeft:
      return -t > threshold;
    case Tail::kBoth:
      break;
  }
  return t > threshold || -t > threshold;
}

}  // namespace tessaline
