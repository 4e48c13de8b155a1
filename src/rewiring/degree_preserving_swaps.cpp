#include <algorithm>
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

namespace {

// One sweep over every node (see SwapGraph::sweep_node), at most `budget`
// tested swaps. Kept connected, it runs in blocks of nodes as the random
// swaps run in windows: a block that left the graph disconnected is taken
// back whole, and the block grows after a kept one and shrinks after a lost
// one (a latticization is a descent, not a sampler, so the blocks may follow
// its successes). A fall taken back with its block does not count as kept, so a
// sweep whose only falls would disconnect the graph ends the sweeps. `finished` is false when the budget ran
// out first.
struct SweepCounts {
  long long tested = 0;
  long long kept = 0;
  bool finished = false;
};

SweepCounts sweep_all(SwapGraph& graph, long long budget, bool keep_connected, InterruptPoll& poll) {
  SweepCounts out;
  const int n = graph.size();
  std::vector<SwapMove> applied;
  int span = keep_connected ? 1 : n;
  for (int b = 0; b < n;) {
    const int end = std::min(n, b + span);
    applied.clear();
    for (; b < end; ++b) {
      poll.check();
      const long long left = budget - out.tested;
      out.tested += graph.sweep_node(b, left, &applied, &poll);
      if (out.tested == budget) break;
    }
    const bool kept = !keep_connected || applied.empty() || graph.connected();
    if (kept) {
      out.kept += static_cast<long long>(applied.size());
    } else {
      for (auto it = applied.rbegin(); it != applied.rend(); ++it) graph.undo(*it);
    }
    if (out.tested == budget) return out;
    if (keep_connected) span = kept ? std::min(2 * span, n) : std::max(1, span / 2);
  }
  out.finished = true;
  return out;
}

}  // namespace

// The descent in turns. First kLatticeWarmup tries per edge of the random
// proposals (uniform and near, ties kept), which from a random graph reach
// a far better basin than a greedy sweep would; then sweeps of the near
// neighbourhood (see SwapGraph::sweep_node, ties kept) until one whole
// sweep has settled, lowering the cost by at most kLatticeSettling of it;
// then the random proposals again, ties kept, which move the graph along
// its plateaus, for a window of `patience` tries. A window that settled too
// ends the run converged; one that did not hands it back to the sweeps.
//
// Why the end is Sporns and Zwi's. Every swap the run makes, drawn or
// swept, is one of their rule (degrees kept, the graph simple, the cost not
// raised), so the run is their descent with the order of its proposals
// changed. A sweep proposes only swaps that a near proposal may draw, and
// the random turns keep the uniform proposals, which draw every
// degree-preserving swap with positive probability; a run therefore ends
// only where, for a whole window, no swap that the uniform proposals can
// draw (and none of the near ones) was found to lower the cost by more than
// the settling fraction, the same kind of optimum as before. What converged
// claims is the stronger for the sweeps: the last sweep tested every near
// swap, and it and the window after it lowered the cost by at most that
// fraction (on a small graph, not at all). The sweeps and the windows are
// fixed by the graph and its stream of draws alone, so the result is the
// same at any thread count.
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
  InterruptPoll poll;
  const long long m = static_cast<long long>(graph.edge_count());
  const long long warmup = std::min(effort.tries, kLatticeWarmup * m);
  auto add = [&](const SwapCounts& counts) {
    out.attempted += counts.attempted;
    out.accepted += counts.accepted;
  };
  add(run_swaps(graph, warmup, keep_connected, SwapRule::kNoLongerRing, draws));
  // A turn has settled when it lowered the cost by at most kLatticeSettling
  // of it: on a small graph that is when it lowered it not at all.
  auto settled = [](double before, double after) { return before - after <= kLatticeSettling * before; };
  while (out.attempted < effort.tries) {
    const double before_sweep = graph.lattice_cost();
    const SweepCounts swept = sweep_all(graph, effort.tries - out.attempted, keep_connected, poll);
    out.attempted += swept.tested;
    out.accepted += swept.kept;
    if (!swept.finished) break;
    const double before_window = graph.lattice_cost();
    if (!settled(before_sweep, before_window)) continue;
    // Without patience nothing is ever settled: the window is the rest of
    // the tries.
    const long long rest = effort.tries - out.attempted;
    const long long window = effort.patience > 0 ? std::min(effort.patience, rest) : rest;
    const SwapCounts tried = run_swaps(graph, window, keep_connected, SwapRule::kNoLongerRing, draws);
    add(tried);
    if (!settled(before_window, graph.lattice_cost())) continue;
    out.converged = effort.patience > 0 && tried.attempted >= effort.patience;
    break;
  }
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
// Why a sweep and a window stand for convergence. A whole sweep tests every
// swap of the near neighbourhood, which is where a lattice's falls are (a
// swap of two edges far apart on the ring lengthens it); one that lowered
// the cost by at most a fixed fraction of it found next to nothing to
// lower, and the window after it then tests the swaps of the plateau the
// ties moved along, uniform ones included. Both are measured per edge (a
// sweep is some hundreds of tries per edge, the window patience * m), so
// what they leave is a rate per edge, which is what sets how much a graph
// of any size has left to gain. How much must be left for the rest to be
// worth less than 0.01 of mean clustering was measured (see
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
