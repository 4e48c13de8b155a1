#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "connectivity/connectivity.h"
#include "core/matrix_view.h"
#include "core/row_bits.h"
#include "core/sparse_graph.h"
#include "rewiring/rewiring.h"

namespace tessaline {

// Typed API of the small-world analysis: the measures that sigma and omega
// are formed from, taken on a network and on each of its reference graphs,
// and the reference graphs themselves, built from the network's edges.

// ---- measures ----

// The measures of one graph. C is the mean of the local clustering
// coefficients (a node of fewer than two neighbours has none), the
// transitivity three times the triangles over the connected triples; L is the
// characteristic path length of the largest component, the mean hop
// distance from its lowest node over its size; E is the global efficiency
// with every length 1 and E_loc the mean local efficiency by hops, a node
// of fewer than two neighbours counting 0 (both Latora and Marchiori). An
// absent value is undefined.
struct GraphMeasures {
  double clustering_all = 0.0;               // over all n nodes, an undefined one adding 0 (0/0 at n = 0)
  std::optional<double> clustering_defined;  // over the nodes that have one; absent when none has
  std::optional<double> transitivity;        // absent when no node has two neighbours
  std::optional<double> path_length;         // absent when the largest component has fewer than 2 nodes
  std::optional<double> efficiency;          // absent unless asked for, and when n < 2
  std::optional<double> local_efficiency;    // mean over all n nodes; absent unless asked for, and when n = 0
  int components = 0;                        // searches of the labelling: components of a symmetric graph
  int largest_size = 0;                      // nodes of the first largest component
  int largest_label = -1;                    // its 1-based label, -1 when n = 0
  long long edges = 0;                       // the caller's count, see measure_graph
  std::vector<int> labels;                   // the 1-based component label of every node
};

// The measures of a graph held as row bits (symmetric, none on the
// diagonal). The edges are the caller's count: a reference graph has as
// many as the network it came from (its swaps keep every degree, G(n, m)
// and the ring lattice place exactly m), so only a network is counted, by
// measure_network. Every measure reads the rows, so a network and its
// reference graphs are measured by the same code to the bit. Shared out
// over up to `threads` threads; the bits are the same at every count.
// E_loc is measured only when with_local_efficiency: it takes a search
// within every node's neighbourhood.
GraphMeasures measure_graph(const RowBits& rows, long long edges, bool with_efficiency, int threads,
                            bool with_local_efficiency = false);

// The same measures, to the bit, of the same graph held as compressed rows
// (symmetric, no loop: what the sparse reference builds and an edge list
// make), in O(n + m) memory: no n*n structure is made, and the row-bit
// form's bitset searches become searches over the runs. Each measure is the
// sparse form of its family's, which gives the row-bit form's bits on every
// graph both can hold, at every thread count.
GraphMeasures measure_graph(const SparseGraph& graph, long long edges, bool with_efficiency, int threads,
                            bool with_local_efficiency = false);

// The measures of a network given as a matrix (symmetric, 0 or 1 off the
// diagonal, 0 on it), E unless with_efficiency is false; its edges are the
// entries (i, j), i < j, equal to 1.
GraphMeasures measure_network(const AdjacencyView& adjacency, int threads, bool with_local_efficiency = false,
                              bool with_efficiency = true);

// The measures of a network of n nodes given by its edges as 1-based ends,
// two per edge, each pair once (the list a ReferenceRequest holds; see
// edge_list_problem), through the sparse form: the bits of measure_network
// on the matrix of the same edges, in O(n + m) memory. Throws
// std::invalid_argument with edge_list_problem's text for a refused list.
GraphMeasures measure_edge_list(int n, const int* ends, std::size_t ends_length, bool with_efficiency,
                                int threads, bool with_local_efficiency = false);

// L of the largest component of `components` (labelled on the same graph):
// the characteristic path length from its lowest node over its size.
// Absent when it has fewer than two nodes. Every caller that wants L of a
// graph as a whole takes it from here.
std::optional<double> largest_component_path_length(const AdjacencyView& adjacency,
                                                    const Components& components, int threads);
std::optional<double> largest_component_path_length(const RowBits& rows, const Components& components,
                                                    int threads);
std::optional<double> largest_component_path_length(const SparseGraph& graph, const Components& components,
                                                    int threads);

// The measures under the names the analysis reports them by, in the order
// it reports them. An absent value is a missing one.
struct MeasureField {
  const char* name;
  std::optional<double> (*value)(const GraphMeasures& measures);
};
extern const MeasureField kMeasureFields[10];

// The swap counts of a reference graph, under their names, after the measures.
struct SwapField {
  const char* name;
  long long SwapCounts::*count;
};
extern const SwapField kSwapFields[2];

// ---- reference graphs ----

// The models a reference graph is drawn from: degree-preserving rewiring
// (Maslov and Sneppen's swaps), latticization (Sporns and Zwi's swaps
// toward a ring order, run to convergence at the default effort), G(n, m)
// with the network's edge count, the ring lattice of that many edges, and
// the edges as given: a graph the caller already has (a reference kept from
// an earlier run), measured as it is.
enum class ReferenceModel { kRewire, kLatticize, kGnm, kRing, kGiven };

// "rewire", "latticize", "gnm", "ring" or "given"; any other name is refused.
std::optional<ReferenceModel> parse_reference_model(std::string_view name);

// Whether building a graph of the model takes draws (all but the ring and
// the given edges).
bool model_draws(ReferenceModel model);

// What a reference graph is built from: the network's n nodes and its edges
// as 1-based ends, two per edge ({ends[2e], ends[2e+1]}), and the model with
// its swaps (the total number to attempt; the swap models only). For the
// latticization, swaps is the most it attempts, patience the attempts
// without a shorter ring after which it stops (0: it makes all of them;
// see LatticeEffort), and ring the ring order it pulls the edges toward.
struct ReferenceRequest {
  int n = 0;
  const int* ends = nullptr;
  std::size_t ends_length = 0;  // 2 * number of edges
  ReferenceModel model = ReferenceModel::kRewire;
  long long swaps = 0;
  bool keep_connected = false;
  long long patience = 0;
  RingOrder ring = RingOrder::kRandom;
  // When set, edge e's weight at e (the order of its ends): a latticization
  // built with its edges' weights (build_weighted_reference_graph) scores
  // ring distance times weight, as latmio_und on a weighted matrix; unset,
  // or for the other builders, the ring distance alone.
  const double* lattice_weights = nullptr;
};

// What is wrong with the request's edge list, or an empty string when
// nothing is: n must be at least 0, the ends come in pairs, each in 1..n,
// the two ends of an edge differ and no pair of nodes is given twice (in
// either order). These are what every model reads the edges as.
std::string edge_list_problem(const ReferenceRequest& request);

// The swaps that made a reference graph (both 0 for G(n, m), the ring and
// the given edges)
// and, for a latticization, whether it converged (stopped by its patience
// rather than at its swaps); absent for the other models.
struct ReferenceSwaps : SwapCounts {
  std::optional<bool> converged;
};

// The name the analysis reports `converged` by, after the swap counts.
extern const char* const kConvergedField;

// A reference graph as row bits, and the swaps that made it.
struct ReferenceGraph {
  RowBits rows;
  ReferenceSwaps swaps;
};

// Builds the reference graph of a request; throws std::invalid_argument
// with edge_list_problem's text when the edge list is refused, before any
// draw. Draws come from `draws` (none for the ring).
ReferenceGraph build_reference_graph(const ReferenceRequest& request, UniformDraws& draws);

// The same graph, for the same draws, as compressed rows, in O(n + m)
// memory for every model: no row bits, no table of pairs beyond the swaps'
// edge set (see EdgeSet), no matrix. The swap models and the given edges
// start from the edges sorted as the row-bits form lists them, so the swaps
// draw the same edge for the same draw; G(n, m) runs the matrix form's
// draws against an edge set; the ring lattice is placed by its closed form.
struct SparseReferenceGraph {
  SparseGraph graph;
  ReferenceSwaps swaps;
};
SparseReferenceGraph build_sparse_reference_graph(const ReferenceRequest& request, UniformDraws& draws);

// The same graph, for the same draws, written into an n*n matrix (every
// entry, the diagonal 0), with its swap counts.
ReferenceSwaps write_reference_graph(const ReferenceRequest& request, UniformDraws& draws,
                                     const MutableAdjacencyView& graph);

// The edges {i, j}, i < j, of a graph's rows as 1-based ends, i into
// first[e] and j into second[e], in the order of i, then j: the graph as a
// two-column edge list, which a kGiven request rebuilds to the same rows.
// Writes at most `capacity` edges; throws std::length_error, having written
// none past it, when the graph has another number of edges.
void write_edge_list(const RowBits& rows, int* first, int* second, long long capacity);
// The same list, in the same order, of a graph held as compressed rows.
void write_edge_list(const SparseGraph& graph, int* first, int* second, long long capacity);

// ---- weighted references ----

// The weights of a request's edges, edge e's at e (the order of its ends):
// the strengths that Onnela's clustering reads (null: none, and no C_w) and
// the lengths that the paths add up. A reference graph carries, for each of
// its edges, the index of the network's edge it was swapped from, and looks
// both up there, so strength and length travel together with the edge.
struct EdgeWeights {
  const double* strengths = nullptr;
  const double* lengths = nullptr;
};

// A reference graph of a swap model (or the given edges) whose edges carry
// the network's: `edges` holds the graph with weights[k] the index of the
// network's edge that edge k came from, and `graph` the same graph as
// compressed rows with its swaps. The swaps run on the edge list sorted by
// their higher end, then their lower one: the order the row-bits form draws
// its edges in, so for the same draws `graph` is the graph
// build_reference_graph and build_sparse_reference_graph make. Throws std::invalid_argument for a refused
// edge list, and for G(n, m) and the ring, whose edges are not the network's.
struct WeightedReferenceGraph {
  SparseReferenceGraph graph;
  EdgeList edges;
};
WeightedReferenceGraph build_weighted_reference_graph(const ReferenceRequest& request, UniformDraws& draws);

// The per-edge values `weights` (edge e's at e, in the request's order)
// that the graph's edges carry, in the order write_edge_list lists its
// edges (by lower end, then higher): value[k] belongs to the k-th edge
// there. Writes edges.weights.size() values.
void write_carried_weights(const EdgeList& edges, const double* weights, double* out);

// The weighted measures of one graph. C_w is the mean over all n nodes of
// Onnela et al.'s clustering (strengths scaled by the graph's largest), a
// node of fewer than two neighbours adding 0; L_w is the mean, over the
// nodes of the largest component, of each node's mean shortest-path length
// to the nodes it reaches, the mean of per-node means as L is; E_w is the
// global efficiency with the lengths (Latora and Marchiori), every finite
// path counted. Absent: C_w without strengths, L_w when the largest
// component has fewer than 2 nodes, E_w when n < 2.
struct WeightedMeasures {
  std::optional<double> clustering;
  std::optional<double> path_length;
  std::optional<double> efficiency;
};

// The weighted measures of `edges` (weights[k]: the index into `weights` of
// edge k's strength and length), the largest component read from `binary`,
// the measures of the same graph. Dense: n*n entries of the adjacency, the
// strengths, the lengths and the distances.
WeightedMeasures measure_weighted_graph(const EdgeList& edges, const EdgeWeights& weights,
                                        const GraphMeasures& binary, int threads);

struct WeightedMeasureField {
  const char* name;
  std::optional<double> WeightedMeasures::*value;
};
extern const WeightedMeasureField kWeightedMeasureFields[3];

// ---- a batch of reference graphs on many threads ----

// One model of a batch: its request (the network's edges, the model and its
// effort) and the weights its graphs carry (lengths null: none).
struct BatchModel {
  ReferenceRequest request;
  EdgeWeights weights;
};

// A batch: the references at `references` (0-based places r among the
// network's) of network `network`, each drawn for every model k in turn
// from the stream at StreamPlace{network, r, k} under `key`, and measured
// (E with efficiency, E_loc with local_efficiency).
struct ReferenceBatch {
  std::vector<BatchModel> models;
  PhiloxKey key{};
  std::uint32_t network = 0;
  std::vector<std::uint32_t> references;
  bool efficiency = false;
  bool local_efficiency = false;
};

// What one built reference graph hands to the caller: its graph, its swaps,
// its measures, and for a weighted model its weighted measures and the edge
// list whose weights[k] index the network's edges (both null otherwise).
struct BuiltReference {
  const SparseGraph& graph;
  const ReferenceSwaps& swaps;
  const GraphMeasures& measures;
  const WeightedMeasures* weighted;
  const EdgeList* carried;
};

// Builds the reference graph of `model` from `draws`, then measures it (E
// with efficiency, E_loc with local_efficiency; C_w, L_w and E_w too when
// the model carries weights) on measure_threads() threads, asked once the
// graph is drawn, and hands it to deliver. Throws std::invalid_argument for
// a refused edge list, before any draw.
void build_measured_reference(const BatchModel& model, UniformDraws& draws, bool efficiency,
                              bool local_efficiency, const std::function<int()>& measure_threads,
                              const std::function<void(const BuiltReference&)>& deliver);

// Receives reference `item` (its index in batch.references) of model `model`;
// called on the thread that built it, so it writes only that item's slots.
using ReferenceSink = std::function<void(int item, int model, const BuiltReference& built)>;

// Builds and measures every (reference, model) of the batch on up to
// `threads` threads, each graph on one thread from its own stream, and hands
// each to `sink`. Every graph is a function of its key and place alone, so
// what the sink receives for an item is the same at every thread count and
// in every split of a network's references into batches. The refused edge
// list of a model throws std::invalid_argument before any graph is built; an
// interrupt or a failure ends every thread at its next poll and is rethrown.
void build_reference_batch(const ReferenceBatch& batch, int threads, const ReferenceSink& sink);

}  // namespace tessaline
