/*
 * Applies degree-preserving swaps to a matrix in place: each entry point builds a SwapGraph from
 * the matrix, runs the swaps on it and writes the result back over the same entries. Two entry
 * points share swap_matrix and differ only in the rule; the third descends by a LatticeEffort. The
 * draws come from the caller's generator by reference, so the order of calls decides which numbers
 * each one gets.
 */
#include "harness/swap_oracle.h"

#include "rewiring/swap_graph.h"

namespace harness {
namespace {

tessaline::SwapCounts swap_matrix(const tessaline::MutableAdjacencyView& adjacency, long long swaps,
                                  bool keep_connected, tessaline::SwapRule rule,
                                  tessaline::UniformDraws& draws) {
  // With fewer than two nodes it returns default counts, leaving the matrix untouched and taking
  // no draws.
  if (adjacency.size() < 2) return tessaline::SwapCounts{};
  tessaline::SwapGraph graph(tessaline::AdjacencyView(adjacency.data(), adjacency.size()));
  const tessaline::SwapCounts counts = tessaline::run_swaps(graph, swaps, keep_connected, rule, draws);
  graph.write(adjacency);
  return counts;
}

}  // namespace

tessaline::SwapCounts rewire_preserving_degrees(const tessaline::MutableAdjacencyView& adjacency,
                                                long long swaps, bool keep_connected,
                                                tessaline::UniformDraws& draws) {
  return swap_matrix(adjacency, swaps, keep_connected, tessaline::SwapRule::kAnySimple, draws);
}

tessaline::SwapCounts latticize_preserving_degrees(const tessaline::MutableAdjacencyView& adjacency,
                                                   long long swaps, bool keep_connected,
                                                   tessaline::UniformDraws& draws) {
  return swap_matrix(adjacency, swaps, keep_connected, tessaline::SwapRule::kShorterRing, draws);
}

// Chosen over the overload above by the type of its second argument. It repeats the steps of
// swap_matrix because descend_to_ring returns LatticeCounts.
tessaline::LatticeCounts latticize_preserving_degrees(const tessaline::MutableAdjacencyView& adjacency,
                                                      const tessaline::LatticeEffort& effort,
                                                      bool keep_connected, tessaline::UniformDraws& draws) {
  if (adjacency.size() < 2) return tessaline::LatticeCounts{};
  tessaline::SwapGraph graph(tessaline::AdjacencyView(adjacency.data(), adjacency.size()));
  const tessaline::LatticeCounts counts = tessaline::descend_to_ring(graph, effort, keep_connected, draws);
  graph.write(adjacency);
  return counts;
}

}  // namespace harness
