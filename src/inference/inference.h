#pragma once

#include <vector>

#include "core/parallel.h"

namespace tessaline {

// Typed API of the network-based statistic (Zalesky, Fornito and Bullmore
// 2010): an edge statistic over a cohort's weighted networks, the
// components of the graph of the edges whose statistic passes a threshold,
// and the permutation distribution of the largest component's extent.
//
// The edges are the pairs i < j of an n-node network in the order of R's
// upper.tri(): column j = 1..n-1, then row i = 0..j-1, so that pair (i, j)
// is edge j*(j-1)/2 + i. A cohort's values are held by edge within subject:
// subject s's value of edge e at values[e + s * edges].
//
// Every function assumes valid arguments (n >= 2, edges = n*(n-1)/2, the
// counts of subjects below, labels of 0 and 1). Scratch is allocated per
// call (and per thread); a failed allocation throws std::bad_alloc before
// any output is written.

// Which statistics are suprathreshold: t > threshold (kRight: the first
// group above the second), t < -threshold (kLeft) or |t| > threshold
// (kBoth), as BCT's nbs_bct takes its tails. A NaN statistic never is.
enum class Tail { kBoth, kRight, kLeft };

// The values of the edges of a cohort, one column of `edges` values per
// subject.
struct EdgeColumns {
  const double* values;
  int edges;
  int subjects;
};

// The edge statistic, one per edge, formed in one fixed order: every sum
// runs over the subjects in ascending order from 0.0, so that a statistic
// depends only on which subjects a label puts where, and has the same bits
// wherever it is computed.
//
// Unpaired (labels[s] = 1 puts subject s in the second group): the pooled-
// variance two-sample t, (m1 - m2) / sqrt((ss1 + ss2) / (n1 + n2 - 2) *
// (1/n1 + 1/n2)), m the group's sum over its count and ss the sum of its
// squared deviations from m. Needs n1, n2 >= 1 and n1 + n2 >= 3.
//
// Paired (the columns are the differences of the subjects' two networks;
// labels[s] = 1 flips the sign of subject s's difference): the one-sample t
// of the differences, m / (sqrt(ss / (n - 1)) / sqrt(n)). Needs n >= 2.
//
// A group whose values at an edge are all equal has that value as its mean
// and no spread, exactly: the mean is not left to the rounding of its sum
// (three times 0.1 over 3 is not 0.1), which would make a spread of a few
// ulps out of nothing and a t of any size. So an edge constant in every
// group has t = 0/0, a NaN, when the groups agree, and +-Inf when they do
// not, as the formula gives in exact arithmetic.
void edge_statistics(const EdgeColumns& columns, bool paired, const unsigned char* labels, double* t);

// The components of the graph on n nodes of the suprathreshold edges, each
// with at least one edge; a component's extent is its number of edges, as
// nbs_bct counts it. Components are numbered from 1 by decreasing extent,
// equal extents by their lowest node first.
struct SuprathresholdComponents {
  std::vector<int> edge_component;  // per edge: its component, 0 when not suprathreshold
  std::vector<int> extents;         // per component, extents[c - 1]
  std::vector<int> nodes;           // per component, its number of nodes
};
SuprathresholdComponents suprathreshold_components(int n, const double* t, double threshold, Tail tail);

// The largest extent of the suprathreshold components (0 when no edge is
// suprathreshold) of the statistics of each labelling: column k of the
// subjects x count labels gives entry k. Each entry is found on its own
// from its own labels, so that every thread count gives the same entries.
// Cost per labelling: two passes over the values and a union-find over the
// suprathreshold edges.
std::vector<int> permutation_extents(int n, const EdgeColumns& columns, bool paired,
                                     const unsigned char* labels, int count, double threshold, Tail tail,
                                     int threads = 1, ThreadUse use = ThreadUse::kWhenWorthIt);

}  // namespace tessaline
