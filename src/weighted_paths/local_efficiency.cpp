#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "core/adjacency_lists.h"
#include "core/parallel.h"
#include "core/row_bits.h"
#include "weighted_paths/heap_dijkstra.h"
#include "weighted_paths/weighted_paths.h"

namespace tessaline {
namespace {

// One thread's scratch: the node's neighbours, the arcs among them numbered
// by their place in that list, and a search over those k nodes (made afresh
// whenever the next node has another number of neighbours).
struct NeighbourhoodScratch {
  std::vector<int> neighbour;
  AdjacencyLists among;
  std::unique_ptr<HeapSearch> search;
  std::vector<std::uint64_t> row;     // the hop searches' subgraph, one word a row
  std::vector<std::uint64_t> member;  // per node of the graph, its bit in the subgraph, or 0
  std::vector<int> hops;              // the hop searches' distances, -1 unreached
  std::vector<int> queue;
};

// Why the hop searches give the heap search's bits. With every length 1.0
// the heap search's distance to b is the least number of hops from a to b
// (whole numbers add exactly), and infinity (the cut-off) where b is not
// reached. A breadth-first search finds the same least hop counts, and
// 1.0 / d of the same whole number d is the same double, added at the same
// place of the same running sum (sources a, then targets b ascending), so
// the total differs in no bit. The searches run on one 64-bit word a row
// when the subgraph has at most 64 nodes (a level is the union of its
// frontier's rows), and over its lists otherwise.
constexpr int kWordNodes = 64;
constexpr int kMemberTableNodes = 1 << 16;

double add_hop_row(const int* hops, int k, int a, double total) {
  for (int b = 0; b < k; ++b) {
    if (b != a && hops[b] > 0) total = total + 1.0 / static_cast<double>(hops[b]);
  }
  return total;
}

double word_hop_total(const std::uint64_t* row, int k, int* hops) {
  double total = 0.0;
  for (int a = 0; a < k; ++a) {
    std::fill(hops, hops + k, -1);
    std::uint64_t reached = std::uint64_t{1} << a;
    std::uint64_t frontier = reached;
    for (int level = 1; frontier != 0; ++level) {
      std::uint64_t next = 0;
      for (std::uint64_t f = frontier; f != 0; f &= f - 1) next |= row[__builtin_ctzll(f)];
      next &= ~reached;
      for (std::uint64_t t = next; t != 0; t &= t - 1) hops[__builtin_ctzll(t)] = level;
      reached |= next;
      frontier = next;
    }
    total = add_hop_row(hops, k, a, total);
  }
  return total;
}

double list_hop_total(const AdjacencyLists& among, int k, int* hops, int* queue) {
  double total = 0.0;
  for (int a = 0; a < k; ++a) {
    std::fill(hops, hops + k, -1);
    hops[a] = 0;
    int head = 0;
    int tail = 0;
    queue[tail++] = a;
    while (head < tail) {
      const int u = queue[head++];
      for (int arc = among.begin[u]; arc < among.begin[u + 1]; ++arc) {
        const int w = among.target[arc];
        if (hops[w] >= 0) continue;
        hops[w] = hops[u] + 1;
        queue[tail++] = w;
      }
    }
    total = add_hop_row(hops, k, a, total);
  }
  return total;
}

// The efficiency of the subgraph that node's neighbours induce, node left
// out. length(a) is the length of global arc a.
//
// The neighbours are node's arcs but a loop, in ascending order. The arcs of
// neighbour a within the subgraph are found by walking its own arcs beside
// that list (both ascending), so they too come in ascending order of b, as
// the plain search reads a row; a loop (b == a) is left out. Each search then
// runs over the subgraph alone, and its row is added at once, targets in
// ascending order: sources a, then targets b, one running sum, a fixed
// order whichever thread takes the node.
template <bool kHops, class Graph, class Length>
double neighbourhood_efficiency(const Graph& arcs, int node, const Length& length, double cut_off,
                                NeighbourhoodScratch& scratch) {
  std::vector<int>& neighbour = scratch.neighbour;
  neighbour.clear();
  for (std::size_t a = first_arc(arcs, node); a < first_arc(arcs, node + 1); ++a)
    if (static_cast<int>(arcs.target[a]) != node) neighbour.push_back(static_cast<int>(arcs.target[a]));
  const int k = static_cast<int>(neighbour.size());
  if (k < 2) return 0.0;

  const double pairs = static_cast<double>(k) * static_cast<double>(k - 1);
  if (kHops && k <= kWordNodes) {
    std::vector<std::uint64_t>& row = scratch.row;
    row.assign(static_cast<std::size_t>(k), 0);
    // Row a is the union of the members' bits over u's arcs: the nodes of
    // the subgraph u reaches, once each whatever the order. A loop (u among
    // its own arcs) sets bit a, which is cleared. The table costs 8 bytes
    // a node a thread, so the largest graphs take the same intersection as
    // a merge of the two ascending lists, stepping past the lesser head
    // (both on a match) without a branch on the data.
    std::vector<std::uint64_t>& member = scratch.member;
    const bool table = arcs.size() <= kMemberTableNodes;
    if (table) {
      if (member.empty()) member.assign(static_cast<std::size_t>(arcs.size()), 0);
      for (int b = 0; b < k; ++b) member[neighbour[b]] = std::uint64_t{1} << b;
    }
    for (int a = 0; a < k; ++a) {
      const int u = neighbour[a];
      const std::size_t end = first_arc(arcs, u + 1);
      std::uint64_t bits = 0;
      std::size_t arc = first_arc(arcs, u);
      if (table) {
        for (; arc < end; ++arc) bits |= member[arcs.target[arc]];
      } else {
        int b = 0;
        while (arc < end && b < k) {
          const int t = static_cast<int>(arcs.target[arc]);
          const int v = neighbour[b];
          bits |= static_cast<std::uint64_t>(t == v) << b;
          arc += static_cast<std::size_t>(t <= v);
          b += static_cast<int>(v <= t);
        }
      }
      row[a] = bits & ~(std::uint64_t{1} << a);
    }
    if (table)
      for (int b = 0; b < k; ++b) member[neighbour[b]] = 0;
    scratch.hops.resize(static_cast<std::size_t>(k));
    return word_hop_total(row.data(), k, scratch.hops.data()) / pairs;
  }

  AdjacencyLists& among = scratch.among;
  among.begin.assign(1, 0);
  among.target.clear();
  among.weight.clear();
  for (int a = 0; a < k; ++a) {
    const int u = neighbour[a];
    const std::size_t end = first_arc(arcs, u + 1);
    int b = 0;
    for (std::size_t arc = first_arc(arcs, u); arc < end && b < k; ++arc) {
      const int t = static_cast<int>(arcs.target[arc]);
      while (b < k && neighbour[b] < t) ++b;
      if (b < k && neighbour[b] == t && b != a) {
        among.target.push_back(b);
        among.weight.push_back(length(arc));
      }
    }
    among.begin.push_back(static_cast<int>(among.target.size()));
  }

  if (kHops) {
    scratch.hops.resize(static_cast<std::size_t>(k));
    scratch.queue.resize(static_cast<std::size_t>(k));
    return list_hop_total(among, k, scratch.hops.data(), scratch.queue.data()) / pairs;
  }
  if (!scratch.search || static_cast<int>(scratch.search->settled.size()) != k)
    scratch.search = std::make_unique<HeapSearch>(k);
  HeapSearch& search = *scratch.search;
  double total = 0.0;
  for (int a = 0; a < k; ++a) {
    heap_dijkstra(among, a, cut_off, search);
    const double* distance = search.weighted_distance.data();
    for (int b = 0; b < k; ++b) {
      if (b != a && distance[b] != cut_off) total = total + 1.0 / distance[b];
    }
  }
  return total / pairs;
}

// Every node's value into its own slot of a buffer of the call's, on any
// thread; then, on this thread, the buffer to the output and the mean, summed
// in node order. The buffer is what keeps a scratch allocation that fails
// inside the loop from leaving some outputs written.
template <bool kHops, class Graph, class Length>
double every_local_efficiency(const Graph& arcs, const Length& length, double cut_off, double* local,
                              int threads, ThreadUse use) {
  const int n = arcs.size();
  // Per node, k searches of about 40 steps per node of the subgraph, and the
  // walks over the neighbours' arcs: about 41 k^2 in all.
  double squares = 0.0;
  for (int u = 0; u < n; ++u) {
    const double k = static_cast<double>(first_arc(arcs, u + 1) - first_arc(arcs, u));
    squares += k * k;
  }
  std::vector<double> value(static_cast<std::size_t>(n));
  parallel_for(
      threads_worth_starting(threads, n, 41.0 * squares / n, use), n, [] { return NeighbourhoodScratch(); },
      [&](int node, NeighbourhoodScratch& scratch) {
        value[node] = neighbourhood_efficiency<kHops>(arcs, node, length, cut_off, scratch);
      });
  double total = 0.0;
  for (int u = 0; u < n; ++u) {
    local[u] = value[u];
    total = total + value[u];
  }
  return total / static_cast<double>(n);
}

}  // namespace

// With every length 1.0 the search's distances are the hop counts exactly
// (whole numbers add exactly), so this is the hop-count local efficiency;
// every path counts, however many hops it takes.
double local_efficiency(const RowBits& rows, double* local, int threads, ThreadUse use) {
  std::vector<std::uint64_t> every_node(static_cast<std::size_t>(rows.words()), 0);
  for (int i = 0; i < rows.size(); ++i) set_bit(every_node.data(), i);
  const AdjacencyLists arcs(rows, every_node.data(), threads, use);
  return every_local_efficiency<true>(
      arcs, [](std::size_t) { return 1.0; }, NO_CUT_OFF, local, threads, use);
}

double local_efficiency(const AdjacencyView& adjacency, double* local, int threads, ThreadUse use) {
  return local_efficiency(RowBits(adjacency, threads, use), local, threads, use);
}

double local_efficiency(const AdjacencyView& adjacency, const WeightView& lengths, double* local, int threads,
                        ThreadUse use, double cut_off) {
  const AdjacencyLists arcs(RowBits(adjacency, threads, use), lengths, threads, use);
  return every_local_efficiency<false>(
      arcs, [&arcs](std::size_t arc) { return arcs.weight[arc]; }, cut_off, local, threads, use);
}

// The matrix forms' walk over the same arcs in the same order, with the
// same lengths (or 1.0 and no cut-off for hops): the same bits.
double local_efficiency(const SparseGraph& graph, double* local, int threads, ThreadUse use, double cut_off) {
  if (graph.length.empty())
    return every_local_efficiency<true>(
        graph, [](std::size_t) { return 1.0; }, NO_CUT_OFF, local, threads, use);
  return every_local_efficiency<false>(
      graph, [&graph](std::size_t arc) { return graph.length[arc]; }, cut_off, local, threads, use);
}

}  // namespace tessaline
