#pragma once

#include <optional>
#include <vector>

namespace tessaline {

// Typed API of the small-world propensity (Muldoon, Bridgeford and Bassett
// 2016): its regular reference and the measures it compares a network with
// its references by. A graph of n nodes is given as its n*(n-1)/2 upper-
// triangle entries in the order of R's upper.tri() (column j = 1..n-1, then
// row i = 0..j-1: pair (i, j) is entry j*(j-1)/2 + i), 0 where there is no
// edge, else the edge's strength (1 for a binary graph). Every function
// assumes n >= 2 and strengths that are finite and above 0.

// The regular reference: a ring lattice of radius r = ceil(m / n) (half the
// mean degree 2m/n, rounded up), m the graph's edges, carrying the graph's
// entries dealt ring by ring, the strongest nearest. The entries, zeros
// included, are sorted from strongest to weakest; ring z = 1..r takes the
// next n of them (n/2 when 2z = n, whose pairs (i, i + z) and (i + z, i)
// coincide), node i's pair (i, i + z mod n) the i-th. The n*r slots hold all
// m edges, and any left over get zeros. For a binary graph this is the ring
// lattice of m edges, each ring filled before the next. Returns the
// lattice's upper-triangle entries.
std::vector<double> dealt_ring_lattice(int n, const double* upper);

// The clustering and path length the propensity compares, those of the
// small-world analysis. Binary: C the mean local clustering over all n
// nodes, a node of fewer than two neighbours counting 0, and L the
// characteristic path length of the largest component (absent when it has
// fewer than two nodes). Weighted: C Onnela et al.'s clustering with the
// strengths scaled by the graph's largest, its mean over all n nodes as
// before, and L the mean shortest-path length of the largest component
// with each edge 1/strength long. Same bits at every thread count.
struct PropensityMeasures {
  double clustering = 0.0;
  std::optional<double> path_length;
};
PropensityMeasures propensity_measures(int n, const double* upper, bool weighted, int threads);

}  // namespace tessaline
