#include "core/interrupt.h"
#include "rewiring/connectivity_window.h"
#include "rewiring/rewiring.h"
#include "rewiring/swap_graph.h"

namespace tessaline {
namespace {

SwapCounts swap_freely(SwapGraph& graph, long long swaps, SwapRule rule, UniformDraws& draws,
                       InterruptPoll& poll) {
  SwapCounts counts;
  SwapMove move{};
  for (; counts.attempted < swaps; ++counts.attempted) {
    if ((counts.attempted & 4095) == 0) poll.check();
    if (graph.attempt(draws, rule, move)) ++counts.accepted;
  }
  return counts;
}

// The graph is read and every scratch array allocated before the first
// draw, and the rows are assigned the final graph once, after the last swap,
// so neither a failed allocation nor an interrupt leaves them half rewired.
SwapCounts swap_preserving_degrees(RowBits& graph, long long swaps, bool keep_connected, SwapRule rule,
                                   UniformDraws& draws) {
  if (graph.size() < 2) return SwapCounts{};
  SwapGraph swapped(graph);
  const SwapCounts counts = run_swaps(swapped, swaps, keep_connected, rule, draws);
  graph = swapped.row_bits();
  return counts;
}

}  // namespace

// With fewer than two edges no swap can be made: every attempt counts as
// attempted, none as accepted, and nothing is drawn. With keep_connected
// and a graph whose nodes with edges are not all connected, no swap is
// attempted at all and both counts are 0.
SwapCounts run_swaps(SwapGraph& graph, long long swaps, bool keep_connected, SwapRule rule,
                     UniformDraws& draws) {
  if (swaps <= 0) return SwapCounts{};
  if (graph.edge_count() < 2) return SwapCounts{swaps, 0};
  InterruptPoll poll;
  if (!keep_connected) return swap_freely(graph, swaps, rule, draws, poll);
  if (!graph.connected()) return SwapCounts{};
  return swap_in_connected_windows(graph, swaps, rule, draws, poll);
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
  return swap_preserving_degrees(graph, swaps, keep_connected, SwapRule::kAnySimple, draws);
}

// Sporns and Zwi's latticization with the ring distance
// min(|i - j|, n - |i - j|) of the node order as the distance to the
// diagonal: a swap is kept only when the two new edges are strictly nearer
// than the two old ones. This is a descent, not a sampler; the connectivity
// windows apply to it unchanged.
SwapCounts latticize_preserving_degrees(RowBits& graph, long long swaps, bool keep_connected,
                                        UniformDraws& draws) {
  return swap_preserving_degrees(graph, swaps, keep_connected, SwapRule::kTowardRing, draws);
}

}  // namespace tessaline
