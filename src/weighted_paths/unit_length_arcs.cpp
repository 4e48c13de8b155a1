#include <cstddef>
#include <cstdint>
#include <vector>

#include "core/row_bits.h"
#include "weighted_paths/heap_dijkstra.h"

namespace tessaline {

// The arcs of every node, laid out as the form with lengths lays them out
// (every node kept, targets in ascending order), each with length 1.0: what
// that form reads from a matrix holding 1.0 at every edge entry. A self-loop's
// arc gets 1.0 too, where such a matrix might hold anything, but the search
// never relaxes it: its node is settled, with bound -infinity, when its row
// is read, and no chain follows it.
AdjacencyLists unit_length_arcs(const AdjacencyView& adjacency, int threads, ThreadUse use) {
  const int n = adjacency.size();
  const std::vector<std::uint64_t> every_node((static_cast<std::size_t>(n) + 63) / 64, ~std::uint64_t{0});
  AdjacencyLists arcs(RowBits(adjacency, threads, use), every_node.data(), threads, use);
  arcs.weight.assign(static_cast<std::size_t>(arcs.arcs()), 1.0);
  return arcs;
}

}  // namespace tessaline
