#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "core/matrix_view.h"
#include "core/row_bits.h"

namespace tessaline {

// Out-arcs of the nodes in ascending target order, one run per node, laid
// out once per call (compressed sparse rows): a search then reads a few
// contiguous arrays instead of striding through the matrix for every row.
// The arcs of node u are target[begin[u]] .. target[begin[u + 1] - 1].
struct AdjacencyLists {
  // The arcs of the nodes whose bit is set in members (one bit per node);
  // every other node has an empty run.
  AdjacencyLists(const RowBits& rows, const std::uint64_t* members, int threads = 1,
                 ThreadUse use = ThreadUse::kWhenWorthIt);
  // Every node's arcs, each with the length of entry (node, target) in weight.
  // Both lay out blocks of rows on up to `threads` threads, with the same
  // lists at every count.
  AdjacencyLists(const RowBits& rows, const WeightView& weights, int threads = 1,
                 ThreadUse use = ThreadUse::kWhenWorthIt);
  AdjacencyLists() = default;

  int size() const { return static_cast<int>(begin.size()) - 1; }
  int arcs() const { return static_cast<int>(target.size()); }

  std::vector<int> begin;  // n + 1 offsets into target (and weight)
  std::vector<int> target;
  std::vector<double> weight;  // empty unless built with weights
};

// The matrix by columns: run j holds, in ascending order, the rows i whose
// entry (i, j) is 1, read in one pass in the order the matrix is stored.
// When more than max_arcs entries are 1, stops and returns false (the lists
// are then incomplete); max_arcs bounds the memory the lists take.
bool read_column_lists(const AdjacencyView& adjacency, std::size_t max_arcs, AdjacencyLists& columns);

// Whether the matrix whose column lists these are is symmetric in its
// edges: entry (i, j) is 1 exactly when entry (j, i) is. Then the column
// lists are also the row lists (out-arcs) of every node.
bool is_symmetric(const AdjacencyLists& columns);

// The row bits of the matrix whose column lists these are.
RowBits rows_of_columns(const AdjacencyLists& columns);

}  // namespace tessaline
