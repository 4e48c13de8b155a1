#pragma once

#include <cstddef>
#include <vector>

#include "inference/inference.h"

namespace tessaline {

// The buffers of edge_statistics(), made once per thread so that every
// labelling of a permutation test reuses them. The edges are taken in tiles
// of kTile: within a tile, the loops run over the edges within one subject,
// then over the subjects in ascending order, so each edge's sums still run
// over the subjects in that order (neither the tiles nor any vectorising
// across edges changes an edge's order of operations), while a tile's sums
// stay in the first-level cache and its values, read by both passes, in
// the second. The unpaired groups are summed one after the other, each over
// its own subjects in ascending order, as a sum per group over all subjects
// would add them. Whether a group's values are all equal is settled after
// its spread, by a scan of only those edges whose spread could be nothing
// but rounding (see may_be_constant): the same outcome as a comparison of
// every value, without one.
class EdgeStatistic {
 public:
  EdgeStatistic(int edges, int subjects);

  // edge_statistics() into t, columns.edges of them.
  void compute(const EdgeColumns& columns, bool paired, const unsigned char* labels, double* t);

 private:
  static constexpr std::size_t kTile = 512;

  // The statistics of edges first_edge .. first_edge + edges - 1 into t.
  void unpaired(const EdgeColumns& columns, const unsigned char* labels, std::size_t first_edge,
                std::size_t edges, double* t);
  void paired(const EdgeColumns& columns, const unsigned char* labels, std::size_t first_edge,
              std::size_t edges, double* t);

  std::vector<double> sum_[2];
  std::vector<double> mean_[2];
  std::vector<double> squares_[2];
  std::vector<int> members_[2];  // each group's subjects, ascending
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
