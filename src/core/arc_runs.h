#pragma once

#include <cstddef>
#include <cstdint>

#include "core/adjacency_lists.h"
#include "core/sparse_graph.h"

namespace tessaline {

// The arcs of a graph as the search kernels read them, whichever form holds
// them: the lists laid out from row bits (32-bit offsets) or a sparse graph
// (64-bit offsets, unsigned targets). A kernel written over this view is one
// piece of code for both forms, compiled once for each, so the two run the
// same steps on the same arcs.
template <class Offset, class Target>
struct ArcRuns {
  const Offset* begin;
  const Target* target;
  int n;
  std::size_t arcs;

  const Target* first(int u) const { return target + begin[u]; }
  const Target* last(int u) const { return target + begin[static_cast<std::size_t>(u) + 1]; }
  int degree(int u) const { return static_cast<int>(begin[static_cast<std::size_t>(u) + 1] - begin[u]); }
};

inline ArcRuns<int, int> arc_runs(const AdjacencyLists& lists) {
  return {lists.begin.data(), lists.target.data(), lists.size(), lists.target.size()};
}

inline ArcRuns<std::uint64_t, std::uint32_t> arc_runs(const SparseGraph& graph) {
  return {graph.offset.data(), graph.target.data(), graph.size(), graph.arcs()};
}

}  // namespace tessaline
