#pragma once

#include <vector>

#include "connectivity/hop_search.h"
#include "interface/row_bits.h"

namespace tessaline {

// Hop totals of a breadth-first search from each of `sources`, in that
// order: the same count and sum of hop counts that hop_search gives for each.
// Only the nodes of `members` (a bitset, one bit per node) are expanded, so
// every search must stay inside it: true when members is the set that some
// node reaches and every source lies in it.
std::vector<HopTotals> multi_source_totals(const RowBits& rows, const std::vector<std::uint64_t>& members,
                                           const std::vector<int>& sources);

}  // namespace tessaline
