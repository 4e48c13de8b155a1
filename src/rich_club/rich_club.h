#pragma once

#include <vector>

#include "core/sparse_graph.h"

namespace tessaline {

// Typed API of the rich club: how densely the nodes of high degree link
// among themselves. The graph is undirected (each edge an arc both ways,
// is_symmetric); loops are left out, and so are arc values.

// The rich-club coefficient of Zhou and Mondragon (2004) for every k from 0
// to the largest degree, element k:
//   phi(k) = 2 E_>k / (N_>k (N_>k - 1)),
// N_>k the nodes of degree above k and E_>k the edges among them; NaN where
// N_>k < 2. The counts are exact integers (an edge counts for every k below
// the lesser degree of its ends) and each phi one division of their doubles,
// as NetworkX forms it. O(n + m) time.
std::vector<double> rich_club_coefficients(const SparseGraph& graph);

}  // namespace tessaline
