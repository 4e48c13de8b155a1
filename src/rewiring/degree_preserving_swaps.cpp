#include <numeric>
#include <stdexcept>
#include <utility>
#include <vector>

#include "core/interrupt.h"
#include "rewiring/connectivity_window.h"
#include "rewiring/rewiring.h"
#include "rewiring/settling.h"
#include "rewiring/swap_graph.h"

namespace tessaline {
namespace {

SwapCounts swap_freely(SwapGraph& graph, long long swaps, SwapRule rule, UniformDraws& draws,
                       InterruptPoll& poll, Settling* settling) {
  SwapCounts counts;
  SwapMove move{};
  while (counts.attempted < swaps) {
    if ((counts.attempted & 4095) == 0) poll.check();
    if (graph.attempt(draws, rule, move)) ++counts.accepted;
    ++counts.attempted;
    if (settling != nullptr && settling->settled(counts.attempted, graph.falls())) break;
  }
  return counts;
}

// Fisher and Yates' shuffle: position k is swapped with one of positions
// 0..k drawn uniformly, from the top down, which makes each of the n!
// orders equally likely from n - 1 draws.
std::vector<int> ring_positions(int n, RingOrder order, UniformDraws& draws) {
  std::vector<int> position(static_cast<std::size_t>(n));
  std::iota(position.begin(), position.end(), 0);
  if (order == RingOrder::kGiven) return position;
  for (int k = n - 1; k > 0; --k) std::swap(position[k], position[draws.below(k + 1)]);
  return position;
}

// The graph is read and every scratch array allocated before the first
// draw, and the rows (or the edge list) are handed the final graph once,
// after the last swap, so neither a failed allocation nor an interrupt
// leaves them half rewired.
template <class Run>
auto swap_rows(RowBits& graph, Run run) {
  SwapGraph swapped(graph);
  const auto counts = run(swapped);
  graph = swapped.row_bits();
  return counts;
}

template <class Run>
auto swap_edges(EdgeList& graph, Run run) {
  SwapGraph swapped(graph);
  const auto counts = run(swapped);
  swapped.write_ends(graph.ends);
  return counts;
}

}  // namespace

// With fewer than two edges no swap can be made: every attempt counts as
// attempted, none as accepted, and nothing is drawn. With keep_connected
// and a graph whose nodes with edges are not all connected, no swap is
// attempted at all and both counts are 0.
SwapCounts run_swaps(SwapGraph& graph, long long swaps, bool keep_connected, SwapRule rule,
                     UniformDraws& draws, Settling* settling) {
  if (swaps <= 0) return SwapCounts{};
  if (graph.edge_count() < 2) return SwapCounts{swaps, 0};
  InterruptPoll poll;
  // Laying out and checking a graph of 10^6 nodes takes a second or so.
  poll.check();
  if (!keep_connected) return swap_freely(graph, swaps, rule, draws, poll, settling);
  if (!graph.connected()) return SwapCounts{};
  return swap_in_connected_windows(graph, swaps, rule, draws, poll, settling);
}

// Why the walk is uniform over the simple graphs with the degree sequence.
// An attempt draws the first edge (m ways), the second edge with one of its
// orientations (2m ways), all equally likely. The swap that turns graph G
// into G' = G - {a,b} - {c,d} + {a,d} + {c,b} is drawn by as many of these
// 2m^2 draws as the swap that turns G' back into G (drawing {a,d} then
// (c,b), or {c,b} then (a,d), and the like), and m is the same in both, so
// K(G, G') = K(G', G). A symmetric transition has the uniform distribution
// as a stationary one; double-edge swaps join any two simple graphs with
// the same degrees, and a rejected attempt keeps the chain aperiodic, so
// the walk converges to it. Rejecting a swap that would make a loop or a
// multi-edge, rather than drawing again, is what keeps K symmetric.
SwapCounts rewire_preserving_degrees(RowBits& graph, long long swaps, bool keep_connected,
                                     UniformDraws& draws) {
  if (graph.size() < 2) return SwapCounts{};
  return swap_rows(
      graph, [&](SwapGraph& g) { return run_swaps(g, swaps, keep_connected, SwapRule::kAnySimple, draws); });
}

SwapCounts rewire_preserving_degrees(EdgeList& graph, long long swaps, bool keep_connected,
                                     UniformDraws& draws) {
  return swap_edges(graph, [&](SwapGraph& g) {
    if (g.size() < 2) return SwapCounts{};
    return run_swaps(g, swaps, keep_connected, SwapRule::kAnySimple, draws);
  });
}

// Sporns and Zwi's latticization with the ring distance
// min(|i - j|, n - |i - j|) of the node order as the distance to the
// diagonal: a swap is kept only when the two new edges are strictly nearer
// than the two old ones. This is a descent, not a sampler; the connectivity
// windows apply to it unchanged.
SwapCounts latticize_preserving_degrees(RowBits& graph, long long swaps, bool keep_connected,
                                        UniformDraws& draws) {
  if (graph.size() < 2) return SwapCounts{};
  return swap_rows(graph, [&](SwapGraph& g) {
    return run_swaps(g, swaps, keep_connected, SwapRule::kShorterRing, draws);
  });
}

LatticeCounts descend_to_ring(SwapGraph& graph, const LatticeEffort& effort, bool keep_connected,
                              UniformDraws& draws) {
  LatticeCounts out;
  if (effort.tries <= 0 || graph.size() < 2 || graph.edge_count() < 2) return out;
  if (keep_connected && !graph.connected()) return out;
  if (!effort.weights.empty()) {
    if (effort.weights.size() != graph.edge_count())
      throw std::invalid_argument("a weighted latticization needs one weight per edge");
    graph.weigh_ring(effort.weights);
  }
  graph.place_on_ring(ring_positions(graph.size(), effort.order, draws));
  Settling settling(effort.patience, graph.falls());
  Settling* stop = effort.patience > 0 ? &settling : nullptr;
  const SwapCounts counts =
      run_swaps(graph, effort.tries, keep_connected, SwapRule::kNoLongerRing, draws, stop);
  out.attempted = counts.attempted;
  out.accepted = counts.accepted;
  out.converged = stop != nullptr && settling.settled(counts.attempted, graph.falls());
  out.ring_length = graph.ring_length();
  return out;
}

LatticeEffort converging_lattice_effort(long long edges, RingOrder order) {
  return LatticeEffort{kLatticeTries * edges, kLatticePatience * edges, order};
}

// Why ties are kept. Sporns and Zwi, and latmio_und after them, accept a
// swap when the new edges lie no farther from the diagonal than the old
// ones. A descent that takes only strict falls stops in the first graph
// from which no single swap shortens the ring, and a graph of the degrees
// has many such: a swap that keeps the length moves it along a plateau to
// graphs from which a fall is open again. The cost never rises and is at
// least 0, and a binary one is a whole number, so it falls only finitely
// often; the window ends the run once no fall has come for that many
// attempts, and the tries bound it whatever the graph.
//
// Why a window of attempts stands for convergence. Once the run has gone a
// window of w attempts without a fall, the chance that the next attempt
// brings one is, by the usual rule of three, below about 3 / w; a window
// proportional to m makes that a rate per edge, which is what sets how much
// a graph of any size has left to gain. How long a window must be for the
// rest to be worth less than 0.01 of mean clustering was measured (see
// kLatticePatience); it is a claim the package's tests check by running
// converged lattices ten times as long again.
LatticeCounts latticize_preserving_degrees(RowBits& graph, const LatticeEffort& effort, bool keep_connected,
                                           UniformDraws& draws) {
  if (graph.size() < 2) return LatticeCounts{};
  return swap_rows(graph, [&](SwapGraph& g) { return descend_to_ring(g, effort, keep_connected, draws); });
}

LatticeCounts latticize_preserving_degrees(EdgeList& graph, const LatticeEffort& effort, bool keep_connected,
                                           UniformDraws& draws) {
  return swap_edges(graph, [&](SwapGraph& g) { return descend_to_ring(g, effort, keep_connected, draws); });
}

}  // namespace tessaline
