#pragma once

#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

// A second, deliberately naive implementation of every export, written step
// by step the way the behaviour is defined: array scans, n^2 work per search,
// scratch read back where the definition reads it back. It is the oracle the
// differential test and the fuzzers hold the library to, so it must stay
// plain: speed-ups belong in the library, never here.
//
// The signatures mirror the exports one for one (addresses in, results
// through the addresses), so one harness can drive both the same way.
namespace reference {

int ij(int i, int j, int n);

void reachable_component(int source, int n, const int* adjacency, int* visited, double* mean_distance);
void Rreachable_component(const int* node, const int* n_nodes, const int* adjacency, double* result);
void Rconnex_components(const int* n_nodes, const int* adjacency, double* result);
void Rcharac_path_length(const int* node, const int* n_nodes, const int* component_size, const int* adjacency,
                         double* result);

// Element h: the ordered pairs (s, k), k != s, at h hops (entry (i, k)
// equal to 1 is an arc i -> k), by a queue search from every source (n + 1
// elements).
std::vector<std::uint64_t> pairs_by_hop_count(int n, const int* adjacency);

// The efficiency with every length 1.0, summed as the library sums it: the
// pairs counted per hop count in 64-bit integers, then the sum over hop
// counts ascending of pairs / h, over n(n-1) (a NaN for n < 2).
double unit_length_efficiency(int n, const int* adjacency);

void Rkfun(const int* n_nodes, const int* adjacency, double* degree);
void Rcpfun(const int* n_nodes, const int* adjacency, double* clustering);
// The transitivity of a symmetric graph with no loops; -1.0 without a
// connected triple.
double transitivity(int n, const int* adjacency);

// The weighted searches stop at cut_off, the exports' 100000.0 unless the
// typed API's other cut-offs are checked.
void Rlpfun(const int* n_nodes, const int* adjacency, const double* weights, double* mean_path_length,
            double cut_off = 100000.0);
void Refficiencyfun(const int* n_nodes, const int* adjacency, const double* weights, double* mean_path_length,
                    double* efficiency, double* distances, double cut_off = 100000.0);

void Rregsim(const int* n_nodes, const int* n_edges, int* adjacency);

// A source of draws in 0..32767, one call per draw, standing in for the
// platform generator so a test can script every draw.
using DrawSource = std::function<int()>;
void Rrandsim(const int* n_nodes, const int* n_edges, int* adjacency, const DrawSource& draw);

// The measures a small-world analysis takes of one graph, from the
// functions above: the mean of Rcpfun over all nodes and over those it
// defines (clustering -1 is undefined), transitivity, the components of
// Rconnex_components, Rcharac_path_length from the lowest node of the first
// largest component over its size, unit_length_efficiency (below) of the
// graph, and the mean of local_efficiency by hops when asked. NaN marks a
// value that is undefined (C over no defined node, L of a
// largest component of fewer than two nodes, E when not asked for or
// n < 2); C over all nodes at n = 0 is 0/0.
struct GraphMeasures {
  double clustering_all;
  double clustering_defined;
  double transitivity;
  double path_length;
  double efficiency;
  double local_efficiency;
  int components;
  int largest_size;
  int largest_label;
  long long edges;  // entries (i, j), i < j, equal to 1
  std::vector<int> labels;
};
GraphMeasures graph_measures(int n, const int* adjacency, bool with_efficiency,
                             bool with_local_efficiency = false);

// Thresholding, written from its definition: the key of pair i < j is
// |r(i, j)|, or r(i, j) when signed; of two pairs the one with the larger
// key is stronger, and of equal keys the one with the lower i, then the
// lower j. The backbone is the maximum spanning tree grown by Prim from
// node 0, one strongest crossing pair at a time; then the strongest pairs
// not yet kept are added one at a time, each found by a scan of every pair,
// until `count` are kept (count < 0: instead every pair of key >= value).
// A pair of key 0 is never kept: the tree crosses none (when only such pairs
// cross, the lowest node outside starts a new tree, so the backbone is a
// forest), and the count stops short when the other pairs run out.
// Writes the n-by-n 0/1 adjacency, both ways.
void threshold_graph(int n, const double* similarity, bool signed_keys, bool backbone, long long count,
                     double value, int* adjacency);

// Pearson correlations of n series of `length` values (series i is
// x[i + t * n]), written from the definition: each series centred on its
// mean and scaled to unit norm (sums in t order), r(i, j) the dot product of
// two such, summed in t order and clamped to [-1, 1]; 1 on the diagonal.
// Writes the n-by-n matrix.
void series_correlations(int n, int length, const double* series, double* correlations);

// Node removal, written from its definition: for s = 0..n, the graph
// without order[0..s-1] (an undirected 0/1 adjacency, diagonal ignored),
// its largest component by a plain search (largest[s]) and its efficiency
// by one plain search per remaining source, 1/h added in one running sum
// over sources then targets in ascending order, over n*(n-1) or, when
// over_remaining, over m*(m-1) of the m remaining nodes (NaN for m < 2).
void removal_curves(int n, const int* adjacency, const int* order, bool over_remaining, int* largest,
                    double* efficiency);

// The removal orders by degree, highest first and the lower node first
// among equal degrees: of the whole graph, or recomputed in what remains
// before each removal.
void degree_removal_order(int n, const int* adjacency, bool recomputed, int* order);

// Edge removal, written from its definition: the edges (i, j), i < j, are
// numbered in ascending order of (i, j); for s = 0..m, the graph of all n
// nodes without the edges order[0..s-1], its largest component and its
// efficiency over n*(n-1) (NaN for n = 1), as removal_curves forms them.
// Writes m + 1 entries of each; returns m.
int edge_removal_curves(int n, const int* adjacency, const int* order, int* largest, double* efficiency);

// The edge removal orders by the product of the end degrees, highest first
// and the lower edge first among equal products: of the whole graph, or
// recomputed in what remains before each removal.
void edge_removal_order(int n, const int* adjacency, bool recomputed, int* order);

}  // namespace reference

namespace reference {

// Local efficiency of every node: the efficiency of the subgraph that its
// neighbours (row i's entries equal to 1, i itself left out) induce, over
// hop counts when lengths is null, else over the lengths of the entries;
// 0.0 below two neighbours; a path of cut_off or more counts as absent.
// Returns the mean over the nodes, in node order.
double local_efficiency(int n, const int* adjacency, const double* lengths, double* local,
                        double cut_off = 100000.0);

// Onnela's weighted clustering of every node, strengths scaled by the
// largest over the edges; -1.0 below two neighbours (loops left out).
void weighted_clustering(int n, const int* adjacency, const double* strengths, double* clustering);

}  // namespace reference

namespace reference {

// The network-based statistic, written from its definition. The edge
// statistic of every pair i < j (in upper.tri() order: j ascending, then
// i) of a cohort whose subject s holds edge e at values[e + s * edges]:
// the subjects' values gathered per group in ascending order, each group's
// mean its sum from 0.0 over its count (its value where all are equal), ss
// its squared deviations summed in order; unpaired (second[s] = 1: the
// second group), (m1 - m2) / sqrt((ss1 + ss2) / (n1 + n2 - 2) * (1/n1 +
// 1/n2)); paired (values are differences, second[s] = 1 flips one), m /
// (sqrt(ss / (n - 1)) / sqrt(n)).
void nbs_statistics(int edges, int subjects, const double* values, bool paired, const unsigned char* second,
                    double* t);

// The components of the graph on n nodes of the edges with t > threshold
// (tail 1), -t > threshold (tail 2) or either (tail 0), found by a queue
// search from each node in ascending order; those with at least one edge
// are numbered from 1 by decreasing number of edges, equal counts in the
// order found. Writes each edge's component (0: none) and returns the
// components' (edges, nodes).
std::vector<std::pair<int, int>> nbs_components(int n, const double* t, double threshold, int tail,
                                                int* edge_component);

// Betweenness by its definition (Freeman 1977): for every ordered pair
// (s, t), s != t, t reached from s, and every node v other than s and t,
// node[v] gains sigma_st(v) / sigma_st, and every arc (i, j) on a shortest
// path gains its share of the paths from s to t (arc, unless null, an n x n
// matrix by columns; 0 off the arcs). The shortest paths from s are those
// of a plain array Dijkstra from s over the entries equal to 1 (diagonal
// ignored), each of length 1 when lengths is null: it settles the unsettled
// node of least (distance, node) and an arc i -> j is on a shortest path
// when i was settled before j and d(i) + length == d(j). sigma_st(v) is the
// paths from s to v times the paths from v to t along those arcs, counted
// afresh for every pair.
void betweenness(int n, const int* adjacency, const double* lengths, double* node, double* arc);

}  // namespace reference

namespace reference {

// The removal orders by betweenness (betweenness() above, by hops) of an
// undirected 0/1 adjacency: of the whole graph, or recomputed before each
// removal on the graph of the remaining nodes. Each step takes the
// remaining node of the highest value, the lowest node among those within a
// relative 1e-12 of it.
void betweenness_removal_order(int n, const int* adjacency, bool recomputed, int* order);

// Modules and the rich club on an undirected graph given as its n*n weights
// (weights[i + j*n] the weight of edge {i, j}, 0 for no edge, the diagonal
// ignored), module[i] in 0..modules-1. Written from the definitions by scans
// of the whole matrix, in the orders the library documents for its sums.

// Newman's modularity at this resolution; NaN without edges.
double modularity(int n, const double* weights, const int* module, int modules, double resolution);

// The participation coefficient and within-module degree z-score of every
// node, as the Brain Connectivity Toolbox defines them (0 for strength 0;
// z 0 where the module's within-module degrees are all equal).
void participation(int n, const double* weights, const int* module, int modules, double* out);
void module_degree_z(int n, const double* weights, const int* module, int modules, double* out);

// phi(k) for k = 0..largest degree, degrees counting the nonzero entries
// off the diagonal; NaN where fewer than two nodes have degree above k.
std::vector<double> rich_club(int n, const double* weights);

}  // namespace reference
