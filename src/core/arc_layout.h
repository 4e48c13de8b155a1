#pragma once

#include <cstddef>

#include "core/adjacency_lists.h"
#include "core/sparse_graph.h"

namespace tessaline {

// The two layouts of arcs with lengths that the weighted measures read: the
// lists a matrix form lays out (int offsets, `weight`) and a sparse graph's
// compressed rows (64-bit offsets, `length`). Both hold each node's arcs in
// ascending target order, so a measure written over these accessors reads
// the same arcs in the same order, with the same values, from either; only
// the index types differ, and no bit depends on them.
inline std::size_t first_arc(const AdjacencyLists& arcs, int u) {
  return static_cast<std::size_t>(arcs.begin[static_cast<std::size_t>(u)]);
}
inline std::size_t first_arc(const SparseGraph& graph, int u) {
  return graph.offset[static_cast<std::size_t>(u)];
}
inline const double* arc_values(const AdjacencyLists& arcs) { return arcs.weight.data(); }
inline const double* arc_values(const SparseGraph& graph) { return graph.length.data(); }
inline double arc_count(const AdjacencyLists& arcs) { return arcs.arcs(); }
inline double arc_count(const SparseGraph& graph) { return static_cast<double>(graph.arcs()); }

}  // namespace tessaline
