#include <cstddef>
#include <vector>

#include "node_measures/node_measures.h"
#include "small_world/small_world.h"
#include "weighted_paths/weighted_paths.h"

namespace tessaline {
namespace {

// The graph as the dense matrices the weighted searches read: the edges
// both ways round, each entry's strength and length looked up by the index
// the edge carries. Strengths stay 0 without them.
struct DenseWeighted {
  std::vector<int> adjacency;
  std::vector<double> strengths;
  std::vector<double> lengths;

  DenseWeighted(const EdgeList& edges, const EdgeWeights& weights) {
    const std::size_t n = static_cast<std::size_t>(edges.n);
    adjacency.assign(n * n, 0);
    strengths.assign(n * n, 0.0);
    lengths.assign(n * n, 0.0);
    for (std::size_t k = 0; 2 * k + 1 < edges.ends.size(); ++k) {
      const auto i = static_cast<std::size_t>(edges.ends[2 * k]);
      const auto j = static_cast<std::size_t>(edges.ends[2 * k + 1]);
      const auto source = static_cast<std::size_t>(edges.weights[k]);
      for (const std::size_t at : {i + j * n, j + i * n}) {
        adjacency[at] = 1;
        lengths[at] = weights.lengths[source];
        if (weights.strengths != nullptr) strengths[at] = weights.strengths[source];
      }
    }
  }
};

}  // namespace

// C_w adds the nodes in order, one below two neighbours adding 0.0, as the
// binary C over all nodes does. L_w adds the means of the largest
// component's nodes in ascending order, each over the nodes its search
// reached, which are those of its component.
WeightedMeasures measure_weighted_graph(const EdgeList& edges, const EdgeWeights& weights,
                                        const GraphMeasures& binary, int threads) {
  const int n = edges.n;
  WeightedMeasures out;
  if (n == 0) return out;
  const DenseWeighted dense(edges, weights);
  const AdjacencyView adjacency(dense.adjacency.data(), n);
  if (weights.strengths != nullptr) {
    std::vector<double> clustering(static_cast<std::size_t>(n));
    weighted_clustering(adjacency, WeightView(dense.strengths.data(), n), clustering.data(), threads);
    double sum = 0.0;
    for (const double value : clustering) sum += value < 0.0 ? 0.0 : value;
    out.clustering = sum / n;
  }
  std::vector<double> means(static_cast<std::size_t>(n));
  std::vector<double> distances(static_cast<std::size_t>(n) * static_cast<std::size_t>(n));
  const double efficiency_value =
      efficiency(adjacency, WeightView(dense.lengths.data(), n), means.data(),
                 DistanceView(distances.data(), n), threads, ThreadUse::kWhenWorthIt, NO_CUT_OFF);
  if (n >= 2) out.efficiency = efficiency_value;
  if (binary.largest_size >= 2) {
    double sum = 0.0;
    for (int i = 0; i < n; ++i) {
      if (binary.labels[static_cast<std::size_t>(i)] == binary.largest_label)
        sum += means[static_cast<std::size_t>(i)];
    }
    out.path_length = sum / binary.largest_size;
  }
  return out;
}

const WeightedMeasureField kWeightedMeasureFields[3] = {
    {"C_w", &WeightedMeasures::clustering},
    {"L_w", &WeightedMeasures::path_length},
    {"E_w", &WeightedMeasures::efficiency},
};

}  // namespace tessaline
