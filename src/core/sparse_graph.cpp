#include "core/sparse_graph.h"

#include <algorithm>
#include <climits>
#include <cmath>

namespace tessaline {
namespace {

bool is_length(double value) { return std::isfinite(value) && value > 0.0; }

// Arcs by their source, stable: arc a goes to slot start[key[a]]++, so arcs
// of one key keep their order. start must hold n + 1 zeros.
template <class Move>
void place_by(const std::vector<std::uint32_t>& key, std::vector<std::uint64_t>& start, Move&& move) {
  for (std::uint32_t k : key) ++start[static_cast<std::size_t>(k) + 1];
  for (std::size_t u = 1; u < start.size(); ++u) start[u] += start[u - 1];
  std::vector<std::uint64_t> slot(start.begin(), start.end() - 1);
  for (std::size_t a = 0; a < key.size(); ++a) move(a, slot[key[a]]++);
}

}  // namespace

const char* describe(SparseGraphFault fault) {
  switch (fault) {
    case SparseGraphFault::kValid:
      return "a valid graph";
    case SparseGraphFault::kNodeCount:
      return "the node count must lie in 0..2147483646";
    case SparseGraphFault::kFirstOffset:
      return "the first offset must be 0";
    case SparseGraphFault::kOffsetOrder:
      return "the offsets must not decrease";
    case SparseGraphFault::kArcCount:
      return "the last offset must equal the number of targets";
    case SparseGraphFault::kTargetRange:
      return "every node must lie in 0..n-1";
    case SparseGraphFault::kTargetOrder:
      return "each node's targets must be strictly ascending";
    case SparseGraphFault::kLength:
      return "every length must be a finite number above zero";
  }
  return "an unknown fault";
}

SparseGraphFault check_sparse_graph(long long n, const std::uint64_t* offset, const std::uint32_t* target,
                                    std::size_t arcs, const double* length) {
  if (n < 0 || n >= INT_MAX) return SparseGraphFault::kNodeCount;
  if (offset[0] != 0) return SparseGraphFault::kFirstOffset;
  for (long long u = 0; u < n; ++u)
    if (offset[u + 1] < offset[u]) return SparseGraphFault::kOffsetOrder;
  if (offset[n] != arcs) return SparseGraphFault::kArcCount;
  for (long long u = 0; u < n; ++u) {
    for (std::uint64_t a = offset[u]; a < offset[u + 1]; ++a) {
      if (target[a] >= static_cast<std::uint64_t>(n)) return SparseGraphFault::kTargetRange;
      if (a > offset[u] && target[a] <= target[a - 1]) return SparseGraphFault::kTargetOrder;
    }
  }
  if (length != nullptr)
    for (std::size_t a = 0; a < arcs; ++a)
      if (!is_length(length[a])) return SparseGraphFault::kLength;
  return SparseGraphFault::kValid;
}

SparseGraphFault check_edge_list(long long n, const std::int32_t* from, const std::int32_t* to,
                                 std::size_t edges, const double* length) {
  if (n < 0 || n >= INT_MAX) return SparseGraphFault::kNodeCount;
  for (std::size_t e = 0; e < edges; ++e) {
    if (from[e] < 0 || from[e] >= n || to[e] < 0 || to[e] >= n) return SparseGraphFault::kTargetRange;
    if (length != nullptr && !is_length(length[e])) return SparseGraphFault::kLength;
  }
  return SparseGraphFault::kValid;
}

SparseGraph sparse_graph_from_rows(int n, const std::uint64_t* offset, const std::uint32_t* target,
                                   std::size_t arcs, const double* length) {
  SparseGraph graph;
  graph.offset.assign(offset, offset + static_cast<std::size_t>(n) + 1);
  graph.target.assign(target, target + arcs);
  if (length != nullptr) graph.length.assign(length, length + arcs);
  return graph;
}

// Two stable counting sorts, by target and then by source, leave every run
// in ascending target order with repeats side by side; one pass then keeps
// the first of each repeat with the least length.
SparseGraph sparse_graph_from_edges(int n, const std::int32_t* from, const std::int32_t* to,
                                    std::size_t edges, const double* length, bool symmetric) {
  const std::size_t given = edges * (symmetric ? 2 : 1);
  std::vector<std::uint32_t> source(given), target(given);
  std::vector<double> lengths(length != nullptr ? given : 0);
  for (std::size_t e = 0, a = 0; e < edges; ++e) {
    source[a] = static_cast<std::uint32_t>(from[e]);
    target[a] = static_cast<std::uint32_t>(to[e]);
    if (length != nullptr) lengths[a] = length[e];
    ++a;
    if (!symmetric) continue;
    source[a] = target[a - 1];
    target[a] = source[a - 1];
    if (length != nullptr) lengths[a] = length[e];
    ++a;
  }
  const std::size_t nodes = static_cast<std::size_t>(n) + 1;
  {
    std::vector<std::uint32_t> by_target(given);
    std::vector<double> lengths_by_target(lengths.size());
    std::vector<std::uint64_t> start(nodes, 0);
    place_by(target, start, [&](std::size_t a, std::uint64_t at) {
      by_target[at] = source[a];
      if (length != nullptr) lengths_by_target[at] = lengths[a];
    });
    // by_target now holds the sources in target order; the targets follow
    // from the runs of start.
    for (std::size_t u = 0; u + 1 < nodes; ++u)
      for (std::uint64_t at = start[u]; at < start[u + 1]; ++at) target[at] = static_cast<std::uint32_t>(u);
    source.swap(by_target);
    lengths.swap(lengths_by_target);
  }
  SparseGraph graph;
  graph.offset.assign(nodes, 0);
  graph.target.resize(given);
  if (length != nullptr) graph.length.resize(given);
  place_by(source, graph.offset, [&](std::size_t a, std::uint64_t at) {
    graph.target[at] = target[a];
    if (length != nullptr) graph.length[at] = lengths[a];
  });
  std::uint64_t kept = 0;
  for (int u = 0; u < n; ++u) {
    const std::uint64_t begin = graph.offset[u];
    const std::uint64_t end = graph.offset[static_cast<std::size_t>(u) + 1];
    graph.offset[u] = kept;
    for (std::uint64_t a = begin; a < end; ++a) {
      if (a > begin && graph.target[a] == graph.target[a - 1]) {
        if (length != nullptr) graph.length[kept - 1] = std::min(graph.length[kept - 1], graph.length[a]);
        continue;
      }
      graph.target[kept] = graph.target[a];
      if (length != nullptr) graph.length[kept] = graph.length[a];
      ++kept;
    }
  }
  graph.offset[static_cast<std::size_t>(n)] = kept;
  graph.target.resize(kept);
  graph.target.shrink_to_fit();
  if (length != nullptr) {
    graph.length.resize(kept);
    graph.length.shrink_to_fit();
  }
  return graph;
}

SparseGraph sparse_graph_of_rows(const RowBits& rows, const std::uint64_t* members) {
  const int n = rows.size();
  SparseGraph graph;
  graph.offset.assign(static_cast<std::size_t>(n) + 1, 0);
  for (int u = 0; u < n; ++u) {
    const std::size_t arcs = bit_is_set(members, u) ? set_bit_count(rows.row(u), rows.words()) : 0;
    graph.offset[static_cast<std::size_t>(u) + 1] = graph.offset[u] + arcs;
  }
  graph.target.resize(graph.offset[static_cast<std::size_t>(n)]);
  std::uint32_t* at = graph.target.data();
  for (int u = 0; u < n; ++u)
    if (bit_is_set(members, u))
      for_each_set_bit(rows.row(u), rows.words(), [&at](int k) { *at++ = static_cast<std::uint32_t>(k); });
  return graph;
}

namespace {

std::size_t entry_count(int n) { return static_cast<std::size_t>(n) * static_cast<std::size_t>(n); }

// Every entry up to the last 1 writes its place at the next free slot and
// moves the slot on by its own value, 0 or 1: a 0 is overwritten by the
// next entry, and no write passes the last 1, so the arrays of exactly the
// arcs' number are never overrun. Nothing after the last 1 is read twice.
template <class T>
void arcs_in_order(const T* entries, int n, std::int32_t* from, std::int32_t* to) {
  std::size_t last = entry_count(n);
  while (last > 0 && entries[last - 1] != 1) --last;
  std::size_t slot = 0;
  std::int32_t i = 0;
  std::int32_t k = 0;
  for (std::size_t at = 0; at < last; ++at) {
    from[slot] = i;
    to[slot] = k;
    slot += static_cast<std::size_t>(entries[at]);
    if (++i == n) {
      i = 0;
      ++k;
    }
  }
}

}  // namespace

void matrix_arcs(const int* entries, int n, std::int32_t* from, std::int32_t* to) {
  arcs_in_order(entries, n, from, to);
}
void matrix_arcs(const double* entries, int n, std::int32_t* from, std::int32_t* to) {
  arcs_in_order(entries, n, from, to);
}

bool row_bits_pay(int n, std::size_t arcs) {
  return arcs * 64 >= static_cast<std::size_t>(n) * static_cast<std::size_t>(n);
}

SparseGraph sparse_graph_of_matrix(const AdjacencyView& adjacency) {
  const int n = adjacency.size();
  SparseGraph graph;
  graph.offset.assign(static_cast<std::size_t>(n) + 1, 0);
  for (int k = 0; k < n; ++k) {
    const int* column = adjacency.column(k);
    for (int i = 0; i < n; ++i) graph.offset[static_cast<std::size_t>(i) + 1] += column[i] == 1;
  }
  for (int i = 0; i < n; ++i) graph.offset[static_cast<std::size_t>(i) + 1] += graph.offset[i];
  graph.target.resize(graph.offset[static_cast<std::size_t>(n)]);
  std::vector<std::uint64_t> next(graph.offset.begin(), graph.offset.end() - 1);
  for (int k = 0; k < n; ++k) {
    const int* column = adjacency.column(k);
    for (int i = 0; i < n; ++i)
      if (column[i] == 1) graph.target[next[static_cast<std::size_t>(i)]++] = static_cast<std::uint32_t>(k);
  }
  return graph;
}

RowBits row_bits_of(const SparseGraph& graph) {
  const int n = graph.size();
  RowBits rows = RowBits::all_clear(n);
  for (int u = 0; u < n; ++u) {
    std::uint64_t* row = rows.row(u);
    for (const std::uint32_t* k = graph.arcs_begin(u); k != graph.arcs_end(u); ++k)
      set_bit(row, static_cast<int>(*k));
  }
  return rows;
}

// Walking the sources in ascending order, each arc u -> k met is checked
// against the next unmatched arc of k, which must lead back to u: so the
// arcs into every node come up in ascending order of their source exactly as
// its own arcs go out, and with every run matched to its end, arcs out of
// and into each node are the same set.
bool has_loops(const SparseGraph& graph) {
  const int n = graph.size();
  for (int u = 0; u < n; ++u) {
    // A run is ascending, so u is found by a binary search of its run.
    if (std::binary_search(graph.arcs_begin(u), graph.arcs_end(u), static_cast<std::uint32_t>(u)))
      return true;
  }
  return false;
}

SparseGraph without_loops(const SparseGraph& graph) {
  const int n = graph.size();
  const bool lengths = !graph.length.empty();
  SparseGraph kept;
  kept.offset.resize(static_cast<std::size_t>(n) + 1);
  kept.target.reserve(graph.arcs());
  if (lengths) kept.length.reserve(graph.arcs());
  for (int u = 0; u < n; ++u) {
    for (std::uint64_t at = graph.offset[u]; at < graph.offset[static_cast<std::size_t>(u) + 1]; ++at) {
      if (graph.target[at] == static_cast<std::uint32_t>(u)) continue;
      kept.target.push_back(graph.target[at]);
      if (lengths) kept.length.push_back(graph.length[at]);
    }
    kept.offset[static_cast<std::size_t>(u) + 1] = kept.target.size();
  }
  return kept;
}

bool is_symmetric(const SparseGraph& graph) {
  const int n = graph.size();
  std::vector<std::uint64_t> matched(graph.offset.begin(), graph.offset.end() - 1);
  for (int u = 0; u < n; ++u) {
    for (const std::uint32_t* arc = graph.arcs_begin(u); arc != graph.arcs_end(u); ++arc) {
      std::uint64_t& next = matched[*arc];
      if (next == graph.offset[static_cast<std::size_t>(*arc) + 1] ||
          graph.target[next] != static_cast<std::uint32_t>(u))
        return false;
      ++next;
    }
  }
  for (int u = 0; u < n; ++u)
    if (matched[u] != graph.offset[static_cast<std::size_t>(u) + 1]) return false;
  return true;
}

// The walk of is_symmetric: arc u -> k is paired with the next unmatched
// arc of k, which must lead back to u. When it does not, either the run of k
// is done or it leads to some t > u, and then u -> k has no reverse; or it
// leads to t < u, whose row is already walked without an arc t -> k, and
// then k -> t has none. A run left unmatched at the end holds an arc whose
// reverse was never met.
ArcAsymmetry find_asymmetry(const SparseGraph& graph) {
  const int n = graph.size();
  const bool lengths = !graph.length.empty();
  std::vector<std::uint64_t> matched(graph.offset.begin(), graph.offset.end() - 1);
  for (int u = 0; u < n; ++u) {
    for (std::uint64_t a = graph.offset[u]; a < graph.offset[static_cast<std::size_t>(u) + 1]; ++a) {
      const int k = static_cast<int>(graph.target[a]);
      std::uint64_t& next = matched[k];
      const bool done = next == graph.offset[static_cast<std::size_t>(k) + 1];
      if (done || graph.target[next] != static_cast<std::uint32_t>(u)) {
        if (!done && graph.target[next] < static_cast<std::uint32_t>(u))
          return {ArcAsymmetry::kMissingReverse, k, static_cast<int>(graph.target[next])};
        return {ArcAsymmetry::kMissingReverse, u, k};
      }
      if (lengths && !(graph.length[a] == graph.length[next])) return {ArcAsymmetry::kDifferentLength, u, k};
      ++next;
    }
  }
  for (int u = 0; u < n; ++u)
    if (matched[u] != graph.offset[static_cast<std::size_t>(u) + 1])
      return {ArcAsymmetry::kMissingReverse, u, static_cast<int>(graph.target[matched[u]])};
  return {};
}

}  // namespace tessaline
