#pragma once

#include <cstddef>
#include <vector>

#include "core/matrix_view.h"

namespace tessaline {

// Typed API of thresholding: from a symmetric n-by-n matrix of similarities
// (correlations, say) to the graph of its strongest pairs. Every function
// assumes valid arguments: n >= 1, every entry above the diagonal finite
// (the C boundary refuses NaN and infinities), the matrix symmetric. Only
// the entries (i, j) with i < j are read. Scratch is allocated per call; a
// failed allocation throws std::bad_alloc before any output is written.

// One pair i < j of nodes and its key: |r| by default, r when signed.
struct RankedPair {
  double key;
  int first;
  int second;
};

// The strength order of the pairs, strongest first: a larger key ranks
// higher, and equal keys (0.0 and -0.0 among them) rank by the lower pair:
// the lower first node, then the lower second node. Every two pairs differ
// in this order, so the order, every prefix of it and the spanning tree
// below are unique, whatever sort produced them.
bool ranks_before(const RankedPair& a, const RankedPair& b);

// The n*(n-1)/2 pairs in strength order.
std::vector<RankedPair> rank_pairs(const WeightView& similarity, bool signed_keys);

// Whether each rank belongs to the maximum spanning tree of the complete
// graph with these keys: Kruskal's pass over the ranks with union-find, so
// the tree is the one that Prim's or any other exact method finds under the
// same order. It has n - 1 edges and joins every node.
std::vector<char> maximum_spanning_tree(const std::vector<RankedPair>& ranked, int n);

// The ranks a graph keeps, as one flag per rank.
//
// By count: the tree's ranks when a tree is given (empty `tree` for none),
// then the strongest other ranks until `count` are kept in all; when count
// is below the tree's size the whole tree is kept, so the graph has n - 1
// edges, more than asked.
std::vector<char> keep_strongest(const std::vector<RankedPair>& ranked, const std::vector<char>& tree,
                                 std::size_t count);
// By value: every rank whose key is value or more, and the tree's ranks.
std::vector<char> keep_at_least(const std::vector<RankedPair>& ranked, const std::vector<char>& tree,
                                double value);

// Writes the kept pairs both ways: adjacency 1 on a kept pair and 0
// elsewhere (the diagonal included), strengths the pair's key on a kept
// pair and 0.0 elsewhere. Both views are n-by-n.
void write_threshold_graph(const std::vector<RankedPair>& ranked, const std::vector<char>& kept,
                           const MutableAdjacencyView& adjacency, const DistanceView& strengths);

}  // namespace tessaline
