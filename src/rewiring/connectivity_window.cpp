#include "rewiring/connectivity_window.h"

#include <algorithm>
#include <vector>

namespace tessaline {

// Why the windows sample the connected graphs uniformly. One attempt is a
// transition K between simple graphs with the degree sequence; K is
// symmetric (see rewire_preserving_degrees), so its t-th power K^t is
// symmetric too. A window of t attempts moves from the connected graph x to
// y with probability K^t(x, y) when y is connected, and stays at x
// otherwise: a kernel Q_t that is symmetric on the connected graphs, for
// which the uniform distribution over them is stationary. Q_t stays at x
// with positive probability (an attempt that draws the same edge twice
// changes nothing) and reaches every connected graph (any two are joined by
// swaps that keep the graph connected, Taylor 1981), so the chain converges
// to that uniform distribution whatever t is.
//
// This holds for each fixed t, not for a t that follows the chain's own
// successes, as in Viger and Latapy's scheme, which grows the window after
// a kept window and shrinks it after a lost one: there the window size
// carries information about the current graph (it is small where the graph
// is near a disconnection), the pair (graph, window) is the Markov chain,
// and its stationary law, seen on the graph alone, need not be uniform. So
// the window adapts only while the first quarter of the attempts lasts, and
// is then fixed for good. From that point on the chain is the homogeneous
// chain of one Q_t, whose stationary law is uniform; the tuning only chose
// t and the graph it starts from, which the remaining three quarters of the
// attempts forget as they forget any start. The last window may be cut
// short by the end of the attempts; it is a Q_t of a smaller, fixed t.
//
// Why the window adapts at all: the best size differs by orders of
// magnitude between graphs. A search costs about as much as a few thousand
// swaps on a graph of a few hundred edges, so windows should be long; but
// in a graph with many nodes of degree one, a few dozen swaps are likely to
// cut a piece off, and a long window would nearly always be taken back.
// Doubling after a kept window and halving after a lost one settles where
// about half the windows are kept, near the size that keeps the most swaps
// per unit of work. The window never grows past half the size of a search,
// where the searches cost less than the swaps.
SwapCounts swap_in_connected_windows(SwapGraph& graph, long long swaps, SwapRule rule, UniformDraws& draws,
                                     InterruptPoll& poll, Settling* settling) {
  SwapCounts counts;
  if (swaps <= 0) return counts;
  const long long longest = std::max<long long>(1, static_cast<long long>(graph.search_size() / 2));
  std::vector<SwapMove> applied;
  applied.reserve(static_cast<std::size_t>(std::min(longest, swaps)));
  const long long tuning_ends = swaps / 4;
  long long window = 1;
  SwapMove move{};
  while (counts.attempted < swaps) {
    const long long size = std::min(window, swaps - counts.attempted);
    applied.clear();
    for (long long k = 0; k < size; ++k) {
      if (((counts.attempted + k) & 4095) == 0) poll.check();
      if (graph.attempt(draws, rule, move)) applied.push_back(move);
    }
    counts.attempted += size;
    const bool kept = applied.empty() || graph.connected();
    if (kept) {
      counts.accepted += static_cast<long long>(applied.size());
    } else {
      for (auto it = applied.rbegin(); it != applied.rend(); ++it) graph.undo(*it);
    }
    if (counts.attempted <= tuning_ends)
      window = kept ? std::min(2 * window, longest) : std::max(1LL, window / 2);
    if (settling != nullptr && settling->settled(counts.attempted, graph.falls())) break;
  }
  return counts;
}

}  // namespace tessaline
