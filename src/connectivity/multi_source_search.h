#pragma once

#include <cstdint>
#include <vector>

#include "connectivity/connectivity.h"
#include "core/row_bits.h"

namespace tessaline {

// Hop totals of a breadth-first search from each of `sources`, in that
// order: for each, the same count of nodes reached and the same sum of hop
// counts as a search of its own. Only the nodes whose bit is set in members
// (one bit per node) are expanded, so every search must stay inside that
// set: true when members is the set that some node reaches and every source
// lies in it. Batches of sources run on up to `threads` threads; each batch
// writes only its own sources' totals, so every thread count gives the same
// totals.
std::vector<HopTotals> multi_source_hop_totals(const RowBits& rows, const std::uint64_t* members,
                                               const std::vector<int>& sources, int threads, ThreadUse use);

}  // namespace tessaline
