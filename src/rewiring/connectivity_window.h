#pragma once

#include "core/interrupt.h"
#include "rewiring/rewiring.h"
#include "rewiring/settling.h"
#include "rewiring/swap_graph.h"

namespace tessaline {

// `swaps` attempted swaps under `rule` on a graph whose linked nodes are
// connected, run in windows: the swaps of a window are made freely, the
// graph is searched once at its end, and a window that left it disconnected
// is taken back whole. Its attempts count as attempted, none as accepted.
// With `settling`, the run also stops at the end of the first window after
// which the settling says the ring length has settled.
SwapCounts swap_in_connected_windows(SwapGraph& graph, long long swaps, SwapRule rule, UniformDraws& draws,
                                     InterruptPoll& poll, Settling* settling = nullptr);

}  // namespace tessaline
