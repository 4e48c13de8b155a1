#include <algorithm>
#include <cstdint>
#include <stdexcept>
#include <utility>
#include <vector>

#include "core/interrupt.h"
#include "core/off_diagonal.h"
#include "generators/generators.h"
#include "rewiring/rewiring.h"
#include "small_world/small_world.h"

namespace tessaline {
namespace {

// The models that start from the network's edges: the two swap models, and
// the given edges, which take no swap.
bool starts_from_edges(ReferenceModel model) {
  return model == ReferenceModel::kRewire || model == ReferenceModel::kLatticize ||
         model == ReferenceModel::kGiven;
}

long long edge_count(const ReferenceRequest& request) {
  return static_cast<long long>(request.ends_length / 2);
}

// The edges as row bits, both ways round; the edge list has been accepted,
// so every bit set lies inside the table and off its diagonal.
RowBits rows_of_edges(const ReferenceRequest& request) {
  RowBits rows = RowBits::all_clear(request.n);
  const long long edges = edge_count(request);
  for (long long e = 0; e < edges; ++e) {
    const int i = request.ends[2 * e] - 1;
    const int j = request.ends[2 * e + 1] - 1;
    set_bit(rows.row(i), j);
    set_bit(rows.row(j), i);
  }
  return rows;
}

// G(n, m) or the ring lattice of the network's edge count, into a matrix
// whose off-diagonal entries the generator writes.
void generate_matrix(const ReferenceRequest& request, const MutableAdjacencyView& view, UniformDraws& draws) {
  if (request.model == ReferenceModel::kGnm)
    uniform_random_graph(view, edge_count(request), draws);
  else
    ring_lattice(view, static_cast<int>(edge_count(request)));
}

// The lattice weights of an edge list built by indexed_edges, whose
// weights[k] is the request's index of edge k; row bits carry none.
void weigh_lattice(LatticeEffort& effort, const ReferenceRequest& request, const EdgeList& edges) {
  if (request.lattice_weights == nullptr) return;
  effort.weights.reserve(edges.weights.size());
  for (const double e : edges.weights)
    effort.weights.push_back(request.lattice_weights[static_cast<std::size_t>(e)]);
}
void weigh_lattice(LatticeEffort&, const ReferenceRequest&, const RowBits&) {}

// The swaps of the request's model on its graph, row bits or an edge list:
// both forms make the same swaps for the same draws and edge order.
template <class Graph>
ReferenceSwaps swap(const ReferenceRequest& request, Graph& rows, UniformDraws& draws) {
  ReferenceSwaps done;
  if (request.model == ReferenceModel::kGiven) return done;
  if (request.model == ReferenceModel::kRewire) {
    static_cast<SwapCounts&>(done) =
        rewire_preserving_degrees(rows, request.swaps, request.keep_connected, draws);
    return done;
  }
  LatticeEffort effort{request.swaps, request.patience, request.ring};
  weigh_lattice(effort, request, rows);
  const LatticeCounts counts = latticize_preserving_degrees(rows, effort, request.keep_connected, draws);
  done.attempted = counts.attempted;
  done.accepted = counts.accepted;
  done.converged = counts.converged;
  return done;
}

void accept(const ReferenceRequest& request) {
  const std::string problem = edge_list_problem(request);
  if (!problem.empty()) throw std::invalid_argument(problem);
}

// The request's edges, 0-based with the lower end first, sorted by the
// higher end and then the lower: the order in which the row-bits form lists
// a graph's edges (down the columns of the upper triangle). weights[k] is
// the index in the request of the edge at k.
//
// The accepted list holds no pair twice, so its keys (higher, lower) are
// distinct and one order sorts them: two stable counting passes, by the
// lower end and then by the higher, give the order a comparison sort of the
// keys gives, in O(n + m).
EdgeList indexed_edges(const ReferenceRequest& request) {
  const long long edges = edge_count(request);
  const auto m = static_cast<std::size_t>(edges);
  const auto lower = [&](std::size_t e) {
    return std::min(request.ends[2 * e], request.ends[2 * e + 1]) - 1;
  };
  const auto higher = [&](std::size_t e) {
    return std::max(request.ends[2 * e], request.ends[2 * e + 1]) - 1;
  };
  std::vector<std::size_t> at(static_cast<std::size_t>(request.n) + 1);
  std::vector<std::size_t> by_lower(m), order(m);
  const auto counting_pass = [&](const auto& end_of, const auto& from, std::vector<std::size_t>& to) {
    std::fill(at.begin(), at.end(), 0);
    for (std::size_t k = 0; k < m; ++k) ++at[static_cast<std::size_t>(end_of(from(k))) + 1];
    for (std::size_t v = 1; v < at.size(); ++v) at[v] += at[v - 1];
    for (std::size_t k = 0; k < m; ++k) to[at[static_cast<std::size_t>(end_of(from(k)))]++] = from(k);
  };
  counting_pass(
      lower, [](std::size_t k) { return k; }, by_lower);
  counting_pass(
      higher, [&](std::size_t k) { return by_lower[k]; }, order);
  EdgeList list;
  list.n = request.n;
  list.ends.reserve(2 * m);
  list.weights.reserve(m);
  for (const std::size_t e : order) {
    list.ends.push_back(lower(e));
    list.ends.push_back(higher(e));
    list.weights.push_back(static_cast<double>(e));
  }
  return list;
}

// The compressed rows of a list of 0-based ends, two per edge, each pair
// once and no loop: both arcs of every edge, each run ascending.
SparseGraph sparse_graph_of_ends(int n, const std::vector<int>& ends) {
  const std::size_t edges = ends.size() / 2;
  std::vector<std::int32_t> from(edges), to(edges);
  for (std::size_t e = 0; e < edges; ++e) {
    from[e] = ends[2 * e];
    to[e] = ends[2 * e + 1];
  }
  return sparse_graph_from_edges(n, from.data(), to.data(), edges, nullptr, true);
}

// The graph of a model that does not start from the network's edges, as
// 0-based ends: G(n, m) by the matrix form's draws, the ring lattice by its
// closed form.
std::vector<int> generated_ends(const ReferenceRequest& request, UniformDraws& draws) {
  if (request.model == ReferenceModel::kGnm)
    return uniform_random_edges(request.n, edge_count(request), draws).ends;
  return ring_lattice_ends(request.n, edge_count(request));
}

}  // namespace

namespace {

// Up to this many nodes a table of n*n bits (128 KiB) finds whether a pair
// comes twice in one pass; only a list that repeats one is sorted, to name
// the least pair repeated as the sort alone does.
constexpr int kPairTableNodes = 1024;

// Whether a list of (lower << 32 | higher) pairs of 1-based nodes in 1..n
// holds one twice.
bool repeats_a_pair(int n, const std::vector<std::uint64_t>& pairs) {
  const auto side = static_cast<std::size_t>(n) + 1;
  std::vector<std::uint64_t> seen((side * side + 63) / 64, 0);
  for (const std::uint64_t pair : pairs) {
    const std::size_t at =
        static_cast<std::size_t>(pair >> 32) * side + static_cast<std::size_t>(pair & 0xFFFFFFFFu);
    const std::uint64_t bit = std::uint64_t{1} << (at & 63);
    if (seen[at >> 6] & bit) return true;
    seen[at >> 6] |= bit;
  }
  return false;
}

}  // namespace

// The range and the ends of each edge are checked in one pass; a pair given
// twice is found by sorting the pairs, each as (lower, higher) node, which
// needs 8 bytes an edge rather than a table of n*n bits (but see
// repeats_a_pair for small n).
std::string edge_list_problem(const ReferenceRequest& request) {
  if (request.n < 0) return "the number of nodes is negative";
  if (request.ends_length % 2 != 0)
    return "the ends do not come in pairs (odd length " + std::to_string(request.ends_length) + ")";
  if (request.ends_length > 0 && request.ends == nullptr) return "the ends are missing";
  const std::size_t edges = request.ends_length / 2;
  std::vector<std::uint64_t> pairs(edges);
  for (std::size_t e = 0; e < edges; ++e) {
    const int a = request.ends[2 * e];
    const int b = request.ends[2 * e + 1];
    for (const int end : {a, b}) {
      if (end < 1 || end > request.n)
        return "edge " + std::to_string(e + 1) + " has an end outside 1.." + std::to_string(request.n);
    }
    if (a == b) return "edge " + std::to_string(e + 1) + " joins node " + std::to_string(a) + " to itself";
    const auto low = static_cast<std::uint64_t>(std::min(a, b));
    const auto high = static_cast<std::uint64_t>(std::max(a, b));
    pairs[e] = low << 32 | high;
  }
  if (request.n <= kPairTableNodes && !repeats_a_pair(request.n, pairs)) return std::string();
  std::sort(pairs.begin(), pairs.end());
  const auto repeated = std::adjacent_find(pairs.begin(), pairs.end());
  if (repeated != pairs.end())
    return "the edge {" + std::to_string(*repeated >> 32) + ", " + std::to_string(*repeated & 0xFFFFFFFFu) +
           "} is given twice";
  return std::string();
}

// The swaps work from the network's edges and hand back their final graph
// as rows; G(n, m) and the ring lattice are generated into a matrix and
// read back, since that is the form they have.
ReferenceGraph build_reference_graph(const ReferenceRequest& request, UniformDraws& draws) {
  accept(request);
  const int n = request.n;
  if (!starts_from_edges(request.model)) {
    std::vector<int> graph(static_cast<std::size_t>(n) * static_cast<std::size_t>(n));
    generate_matrix(request, MutableAdjacencyView(graph.data(), n), draws);
    return ReferenceGraph{RowBits(AdjacencyView(graph.data(), n)), ReferenceSwaps{}};
  }
  ReferenceGraph built{rows_of_edges(request), ReferenceSwaps{}};
  built.swaps = swap(request, built.rows, draws);
  return built;
}

// Each model's graph is the one build_reference_graph makes: the swaps and
// the given edges start from the same edges in the same order (see
// indexed_edges), and the generated models place the same pairs.
// Each step of a graph of 10^6 nodes (the check, the sort, the swaps, the
// rows) takes up to a second or so, so an interrupt is seen between them.
SparseReferenceGraph build_sparse_reference_graph(const ReferenceRequest& request, UniformDraws& draws) {
  InterruptPoll poll;
  accept(request);
  poll.check();
  if (!starts_from_edges(request.model)) {
    std::vector<int> ends = generated_ends(request, draws);
    poll.check();
    return SparseReferenceGraph{sparse_graph_of_ends(request.n, ends), ReferenceSwaps{}};
  }
  EdgeList edges = indexed_edges(request);
  poll.check();
  const ReferenceSwaps swaps = swap(request, edges, draws);
  poll.check();
  return SparseReferenceGraph{sparse_graph_of_ends(request.n, edges.ends), swaps};
}

ReferenceSwaps write_reference_graph(const ReferenceRequest& request, UniformDraws& draws,
                                     const MutableAdjacencyView& graph) {
  accept(request);
  const int n = graph.size();
  if (n != request.n) throw std::invalid_argument("the matrix does not have the request's number of nodes");
  std::fill(graph.data(), graph.data() + static_cast<std::size_t>(n) * static_cast<std::size_t>(n), 0);
  if (!starts_from_edges(request.model)) {
    generate_matrix(request, graph, draws);
    return ReferenceSwaps{};
  }
  RowBits rows = rows_of_edges(request);
  const ReferenceSwaps counts = swap(request, rows, draws);
  write_edges(graph, rows);
  return counts;
}

// Only the edges' order differs from build_reference_graph's start: the
// sort puts them in the row-bits form's order, so the swaps draw the same
// edge for the same draw, and the rows read off the result are its graph.
WeightedReferenceGraph build_weighted_reference_graph(const ReferenceRequest& request, UniformDraws& draws) {
  accept(request);
  if (!starts_from_edges(request.model))
    throw std::invalid_argument(
        "a weighted reference graph keeps the network's edges: G(n, m) and the ring do not");
  InterruptPoll poll;
  EdgeList edges = indexed_edges(request);
  poll.check();
  const ReferenceSwaps swaps = swap(request, edges, draws);
  poll.check();
  SparseGraph graph = sparse_graph_of_ends(request.n, edges.ends);
  return WeightedReferenceGraph{SparseReferenceGraph{std::move(graph), swaps}, std::move(edges)};
}

// The edges have their lower end first; sorting their positions by (lower,
// higher) gives write_edge_list's order, which passes down the rows.
void write_carried_weights(const EdgeList& edges, const double* weights, double* out) {
  std::vector<std::size_t> order(edges.weights.size());
  for (std::size_t k = 0; k < order.size(); ++k) order[k] = k;
  const auto key = [&](std::size_t k) {
    return static_cast<std::uint64_t>(edges.ends[2 * k]) << 32 |
           static_cast<std::uint64_t>(edges.ends[2 * k + 1]);
  };
  std::sort(order.begin(), order.end(), [&](std::size_t x, std::size_t y) { return key(x) < key(y); });
  for (std::size_t k = 0; k < order.size(); ++k)
    out[k] = weights[static_cast<std::size_t>(edges.weights[order[k]])];
}

namespace {

// Lists the edges {i, j}, i < j, of a graph whose neighbours of i come in
// ascending order from for_each_neighbour(i, visit): in the order of i,
// then j, whichever form holds the graph.
template <class Neighbours>
void write_upper_edges(int n, Neighbours&& for_each_neighbour, int* first, int* second, long long capacity) {
  long long written = 0;
  for (int i = 0; i < n; ++i) {
    for_each_neighbour(i, [&](int j) {
      if (j <= i) return;
      if (written == capacity) throw std::length_error("the graph has more edges than its list has room for");
      first[written] = i + 1;
      second[written] = j + 1;
      ++written;
    });
  }
  if (written != capacity) throw std::length_error("the graph has fewer edges than its list has room for");
}

}  // namespace

// Row i holds the neighbours j of i; those above i are its edges, so one
// pass over the upper bits lists every edge once, in the order of i, then j.
void write_edge_list(const RowBits& rows, int* first, int* second, long long capacity) {
  write_upper_edges(
      rows.size(), [&rows](int i, auto&& visit) { for_each_set_bit(rows.row(i), rows.words(), visit); },
      first, second, capacity);
}

// A run holds its node's neighbours in ascending order, as a row's bits.
void write_edge_list(const SparseGraph& graph, int* first, int* second, long long capacity) {
  write_upper_edges(
      graph.size(),
      [&graph](int i, auto&& visit) {
        for (const std::uint32_t* j = graph.arcs_begin(i); j != graph.arcs_end(i); ++j)
          visit(static_cast<int>(*j));
      },
      first, second, capacity);
}

}  // namespace tessaline
