#include <cmath>
#include <cstddef>

#include "core/adjacency_lists.h"
#include "core/parallel.h"
#include "core/row_bits.h"
#include "node_measures/node_measures.h"

namespace tessaline {
namespace {

// The largest strength over the edges, loops left out; 0.0 for none.
double largest_strength(const AdjacencyLists& arcs) {
  double largest = 0.0;
  for (int u = 0; u < arcs.size(); ++u)
    for (int a = arcs.begin[u]; a < arcs.begin[static_cast<std::size_t>(u) + 1]; ++a)
      if (arcs.target[a] != u && arcs.weight[a] > largest) largest = arcs.weight[a];
  return largest;
}

}  // namespace

// For node i, the pairs (j, h) of its neighbours that are linked are found
// by walking j's arcs beside i's (both in ascending target order), so the
// terms come j ascending, then h ascending: a fixed order on any thread.
// Each term is cbrt((w_ij w_ih) w_jh), every w divided by the largest
// strength as it is read, so equal strengths give equal scaled values.
void weighted_clustering(const AdjacencyView& adjacency, const WeightView& strengths, double* clustering,
                         int threads, ThreadUse use) {
  const int n = adjacency.size();
  const AdjacencyLists arcs(RowBits(adjacency, threads, use), strengths, threads, use);
  const double largest = largest_strength(arcs);
  const auto scaled = [&](int a) { return largest > 0.0 ? arcs.weight[a] / largest : 0.0; };
  // Per node, a walk over each neighbour's arcs and its own: about 2 k^2.
  const double steps_per_node = 2.0 * static_cast<double>(arcs.arcs()) * arcs.arcs() / n / n + 1.0;
  parallel_for(
      threads_worth_starting(threads, n, steps_per_node, use), n, [] { return 0; },
      [&](int i, int&) {
        const int i_begin = arcs.begin[i];
        const int i_end = arcs.begin[static_cast<std::size_t>(i) + 1];
        int k = 0;
        for (int a = i_begin; a < i_end; ++a) k += arcs.target[a] != i;
        if (k < 2) {
          clustering[i] = -1.0;
          return;
        }
        double total = 0.0;
        for (int ij = i_begin; ij < i_end; ++ij) {
          const int j = arcs.target[ij];
          if (j == i) continue;
          const double w_ij = scaled(ij);
          const int j_end = arcs.begin[static_cast<std::size_t>(j) + 1];
          int ih = i_begin;
          for (int jh = arcs.begin[j]; jh < j_end && ih < i_end; ++jh) {
            const int h = arcs.target[jh];
            while (ih < i_end && arcs.target[ih] < h) ++ih;
            if (ih < i_end && arcs.target[ih] == h && h != i && h != j)
              total = total + std::cbrt(w_ij * scaled(ih) * scaled(jh));
          }
        }
        clustering[i] = total / (static_cast<double>(k) * static_cast<double>(k - 1));
      });
}

}  // namespace tessaline
