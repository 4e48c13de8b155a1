#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "core/matrix_view.h"
#include "core/row_bits.h"

namespace tessaline {

// A graph of n nodes held as its out-arcs, one run per node in ascending
// target order (compressed sparse rows), in O(n + m) memory: 8 bytes per node
// for the offsets, 4 per arc for the targets and 8 more per arc when it has
// lengths. The arcs of node u are target[offset[u]] .. target[offset[u+1]-1].
// Arc u -> k is what entry (u, k) equal to 1 is in an adjacency matrix, so a
// graph both forms can hold is the same graph to every measure; a loop u -> u
// is an arc like any other. Offsets are 64-bit, so the arcs may outnumber
// 2^31; node numbers are 32-bit, below 2^31.
//
// The measures assume a graph that check_sparse_graph accepts; those for
// undirected graphs (clustering) also that it is symmetric (is_symmetric).
struct SparseGraph {
  int size() const { return static_cast<int>(offset.size()) - 1; }
  std::size_t arcs() const { return target.size(); }
  std::size_t degree(int u) const {
    return static_cast<std::size_t>(offset[static_cast<std::size_t>(u) + 1] - offset[u]);
  }
  const std::uint32_t* arcs_begin(int u) const { return target.data() + offset[u]; }
  const std::uint32_t* arcs_end(int u) const {
    return target.data() + offset[static_cast<std::size_t>(u) + 1];
  }

  std::vector<std::uint64_t> offset{0};  // n + 1 offsets into target (and length)
  std::vector<std::uint32_t> target;
  std::vector<double> length;  // empty, or one per arc
};

// What check_sparse_graph and check_edge_list find wrong with their input,
// the first fault met; kValid when there is none.
enum class SparseGraphFault {
  kValid,
  kNodeCount,    // n < 0 or n >= 2^31 - 1
  kFirstOffset,  // offset[0] != 0
  kOffsetOrder,  // an offset below the one before it
  kArcCount,     // offset[n] is not the number of arcs given
  kTargetRange,  // a target or an edge end outside 0..n-1
  kTargetOrder,  // a run not strictly ascending (unsorted, or a repeated arc)
  kLength,       // a length that is not a finite number above zero
};

// A sentence naming the fault, for a message to the caller.
const char* describe(SparseGraphFault fault);

// Checks 0-based compressed rows of n nodes: n + 1 offsets, `arcs` targets
// and, unless lengths is null, `arcs` lengths. Reads each array once;
// allocates nothing and never throws, so a boundary may call it on anything
// it was given (with arrays of the stated sizes).
SparseGraphFault check_sparse_graph(long long n, const std::uint64_t* offset, const std::uint32_t* target,
                                    std::size_t arcs, const double* length);

// Checks an edge list of n nodes: from[e] -> to[e] for e < edges, both
// 0-based, each length (unless lengths is null) a finite number above zero.
SparseGraphFault check_edge_list(long long n, const std::int32_t* from, const std::int32_t* to,
                                 std::size_t edges, const double* length);

// The graph of checked compressed rows, copied (lengths when not null).
SparseGraph sparse_graph_from_rows(int n, const std::uint64_t* offset, const std::uint32_t* target,
                                   std::size_t arcs, const double* length);

// The graph of a checked edge list: each edge an arc from -> to, and also
// to -> from when symmetric (an undirected list). An arc given more than once
// is kept once, with the least of its lengths. Counting sorts by target then
// by source, so the runs come out ascending in O(n + m) time; scratch about
// 12 bytes per arc beyond the graph (20 with lengths).
SparseGraph sparse_graph_from_edges(int n, const std::int32_t* from, const std::int32_t* to,
                                    std::size_t edges, const double* length, bool symmetric);

// The arcs of an n-by-n matrix of 0 and 1 in column-major order (R's order),
// entry (i, k) equal to 1 the arc i -> k: their tails and heads, 0-based,
// into from and to of as many ints each as first_not_zero_or_one
// (core/entry_checks.h) counted ones, ordered by head and then by tail, as
// R's which() lists them. The matrix must hold nothing but 0 and 1, which
// lets the copy write every entry's place without a branch. One pass;
// nothing allocated.
void matrix_arcs(const int* entries, int n, std::int32_t* from, std::int32_t* to);
void matrix_arcs(const double* entries, int n, std::int32_t* from, std::int32_t* to);

// The arcs of the nodes whose bit is set in members (one bit per node) of
// the graph whose row bits these are (bit k of row u for arc u -> k); every
// other node has no arcs. One pass over the kept rows.
SparseGraph sparse_graph_of_rows(const RowBits& rows, const std::uint64_t* members);

// Whether a graph of n nodes and `arcs` arcs is better held as row bits
// than as compressed rows, for the hop and node measures. A breadth-first
// level over row bits costs n/64 words per node it expands, a level over the
// rows the node's arcs, and the triangle count turns to the row bits at a
// mean degree of n/64 as well (node_measures): so the bits pay from
// arcs >= n * n / 64, where their n*n/8 bytes are also at most twice the 4
// bytes per arc of the rows. Every measure gives the same bits on either
// form, so the choice changes no result, only the time.
bool row_bits_pay(int n, std::size_t arcs);

// The compressed rows of an n-by-n matrix's entries equal to 1 (entry (i, k)
// the arc i -> k): the rows' lengths counted in one pass over the columns,
// then the targets placed in a second, each run ascending as the columns go.
SparseGraph sparse_graph_of_matrix(const AdjacencyView& adjacency);

// The row bits of the graph (bit k of row u for arc u -> k): those a matrix
// of the same arcs builds, for the measures that read a graph by its rows of
// bits. n*n/8 bytes; the allocation may throw std::bad_alloc.
RowBits row_bits_of(const SparseGraph& graph);

// Whether some node has the arc u -> u.
bool has_loops(const SparseGraph& graph);

// The graph without its loops u -> u: the runs stay ascending, and each
// node's degree drops by exactly the one loop it had. Lengths, if any, follow
// their arcs.
SparseGraph without_loops(const SparseGraph& graph);

// Whether arc u -> k is in the graph exactly when k -> u is. O(n + m) time,
// n words of scratch.
bool is_symmetric(const SparseGraph& graph);

// The first fault that keeps a graph from being undirected with symmetric
// values on its arcs: an arc from -> to whose reverse is missing, or (when
// the graph has lengths) whose length differs from its reverse's, compared
// by == (so a NaN differs); kind kNone when there is none. O(n + m) time, n
// words of scratch. For a graph without lengths, kind is kNone exactly when
// is_symmetric holds.
struct ArcAsymmetry {
  enum Kind { kNone, kMissingReverse, kDifferentLength } kind = kNone;
  int from = -1;
  int to = -1;
};
ArcAsymmetry find_asymmetry(const SparseGraph& graph);

}  // namespace tessaline
