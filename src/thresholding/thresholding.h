#pragma once

#include <cstddef>
#include <vector>

#include "core/matrix_view.h"
#include "core/parallel.h"

namespace tessaline {

// Typed API of thresholding: from a symmetric n-by-n matrix of similarities
// (correlations, say) to the graph of its strongest pairs. Every function
// assumes valid arguments: n >= 1, every entry above the diagonal finite
// (the C boundary refuses NaN and infinities), the matrix symmetric. Only
// the entries (i, j) with i < j are read. Scratch is allocated per call; a
// failed allocation throws std::bad_alloc before any output is written.
//
// A pair whose key is 0 (0.0 or -0.0) is never an edge: it is no candidate
// of any selection, by count, by value or for the tree. Its strength could
// not be told from the 0 of "no edge", and a density that asks for more
// pairs than have a non-zero key gets those that have one, fewer than asked.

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

// Whether a pair can be an edge: its key is not 0.
inline bool has_strength(const RankedPair& pair) { return pair.key != 0.0; }

// The pairs of non-zero key, at most n*(n-1)/2, in strength order.
std::vector<RankedPair> rank_pairs(const WeightView& similarity, bool signed_keys);

// Whether each rank belongs to the maximum spanning forest of the graph of
// the ranked pairs (those of non-zero key): Kruskal's pass over the ranks
// with union-find, so the forest is the one that Prim's or any other exact
// method finds under the same order. It has n - c edges, c the number of
// parts the non-zero keys join the nodes into: a tree of n - 1 edges when
// they join every node.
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

// Thresholding from time series, without the n-by-n matrix: the Pearson
// correlations of n series of `length` values each are formed by blocks of
// rows and only the pairs a graph keeps are held, in memory of order
// n * length + kept pairs (+ per thread: one block of kSeriesRows x kSeriesTile values and,
// by count, its own best `count` pairs).

// The series standardised once: each centred on its mean and scaled to unit
// norm, so that r(i, j) is the plain dot product of two of them. Values at
// z[i + t * n], the layout of R's n-by-length matrix with nodes as rows.
struct StandardSeries {
  int n = 0;
  int length = 0;
  std::vector<double> z;
  double at(int i, int t) const { return z[static_cast<std::size_t>(i) + static_cast<std::size_t>(t) * n]; }
};

// The first series (0-based) that is constant or whose centred sum of
// squares is not a positive finite number (deviations that under- or
// overflow when squared), or -1 when every series can be standardised. Every value must
// be finite.
int first_unstandardisable_series(const double* series, int n, int length);

// Series i is x[i + t * n], t = 0..length-1: mean m = (x_0 + ... + x_{T-1}) / T
// summed in t order, d_t = x_t - m, s = d_0^2 + ... + d_{T-1}^2 in t order,
// z_t = d_t / sqrt(s). Assumes first_unstandardisable_series() == -1.
StandardSeries standardise_series(const double* series, int n, int length);

// The width of the tiles of columns, and the most rows, of one block of
// correlations.
constexpr int kSeriesTile = 256;
constexpr int kSeriesRows = 8;

// r(i, j) = z_i[0] * z_j[0] + ... + z_i[T-1] * z_j[T-1], summed in t order
// from 0.0, then clamped to [-1, 1]. The product commutes, so r(i, j) and
// r(j, i) are the same bits. Writes r(i, j) for i in [i0, i1) (at most
// kSeriesRows) and j in [j0, j1) (at most kSeriesTile) to
// out[(i - i0) * kSeriesTile + j - j0]. `wide` (series_kernel_is_wide(),
// asked once per call) picks the AVX2 build of the same operations.
bool series_kernel_is_wide();
void series_correlation_block(const StandardSeries& series, int i0, int i1, int j0, int j1, bool wide,
                              double* out);

// The full n-by-n matrix of those correlations (1 on the diagonal), for
// inputs small enough to hold it: the dense path given this matrix keeps
// exactly the pairs the series path keeps.
void series_correlations(const StandardSeries& series, const DistanceView& out, int threads, ThreadUse use);

// As with the matrix, the pairs whose correlation is 0 are left out of all
// three: they are no candidates and join no tree.
//
// The `count` strongest pairs i < j under ranks_before, in strength order
// (fewer when fewer have a non-zero key).
std::vector<RankedPair> strongest_series_pairs(const StandardSeries& series, bool signed_keys,
                                               std::size_t count, int threads, ThreadUse use);
// Every pair whose key is value or more, in strength order.
std::vector<RankedPair> series_pairs_at_least(const StandardSeries& series, bool signed_keys, double value,
                                              int threads, ThreadUse use);
// The n - c pairs of the maximum spanning forest under ranks_before (c the
// parts the non-zero keys join the nodes into), in strength order: Prim's
// method, O(n) memory and n(n-1) dot products.
std::vector<RankedPair> series_spanning_tree(const StandardSeries& series, bool signed_keys, int threads,
                                             ThreadUse use);

// Candidates and their tree flags, for keep_strongest and keep_at_least.
struct SeriesCandidates {
  std::vector<RankedPair> ranked;
  std::vector<char> tree;  // empty when no tree was given
};
// The union of the candidate pairs and the tree's pairs (each in strength
// order) in strength order, the tree's flagged. A kept set drawn from it
// equals the one drawn from all the pairs: by count, the first c - (n - 1)
// pairs outside the tree are among the first c of all pairs; by value, every
// pair at least as strong as the value is a candidate.
SeriesCandidates merge_series_candidates(std::vector<RankedPair> candidates,
                                         const std::vector<RankedPair>& tree);

// What a caller hands over, checked before any work: the first entry above
// the diagonal that is not finite, as its column-major position j * n + i
// (i < j, columns in turn), or n * n when every one is finite; and the
// first of `count` values that is not finite, or count.
std::size_t first_non_finite_pair(const WeightView& similarity);
std::size_t first_non_finite(const double* values, std::size_t count);

// The graphs a call asks for, one per level: by count (each a whole number
// of pairs from 0 to n*(n-1)/2, for keep_strongest) or by value (each
// finite, for keep_at_least).
struct ThresholdLevels {
  bool by_count = true;
  const double* wanted = nullptr;
  std::size_t size = 0;
};

// The first level out of its range for a graph of n nodes, or levels.size.
std::size_t first_bad_level(const ThresholdLevels& levels, int n);

// The ranks that the graph of level g keeps (levels checked).
std::vector<char> keep_at_level(const std::vector<RankedPair>& ranked, const std::vector<char>& tree,
                                const ThresholdLevels& levels, std::size_t g);

// The graph of every level from the matrix, written into adjacency[g] and
// strengths[g] (n-by-n each) as write_threshold_graph writes them, the
// ranking and the tree (when backbone) made once for all. Returns the
// number of the tree's edges (0 without one). Holds one level's flags at a
// time beside the ranking.
int threshold_graphs(const WeightView& similarity, bool signed_keys, bool backbone,
                     const ThresholdLevels& levels, const std::vector<MutableAdjacencyView>& adjacency,
                     const std::vector<DistanceView>& strengths);

// The graphs of every level from time series: the candidates of the
// strongest level (by count, the largest count; by value, the smallest
// value) and the tree (when backbone) found once, merged, and each level's
// kept flags drawn from them, as the same levels drawn from all the pairs
// would keep.
struct SeriesThreshold {
  std::vector<RankedPair> ranked;
  std::vector<std::vector<char>> kept;  // one per level, over ranked
  int tree_edges = 0;
};
SeriesThreshold threshold_series(const StandardSeries& series, bool signed_keys, bool backbone,
                                 const ThresholdLevels& levels, int threads, ThreadUse use);

}  // namespace tessaline
