#include <cmath>
#include <cstddef>

#include "core/adjacency_lists.h"
#include "core/arc_layout.h"
#include "core/parallel.h"
#include "core/row_bits.h"
#include "node_measures/node_measures.h"

namespace tessaline {
namespace {

// The largest strength over the edges, loops left out; 0.0 for none.
template <class Graph>
double largest_strength(const Graph& arcs) {
  const double* strength = arc_values(arcs);
  double largest = 0.0;
  for (int u = 0; u < arcs.size(); ++u)
    for (std::size_t a = first_arc(arcs, u); a < first_arc(arcs, u + 1); ++a)
      if (static_cast<int>(arcs.target[a]) != u && strength[a] > largest) largest = strength[a];
  return largest;
}

// For node i, the pairs (j, h) of its neighbours that are linked are found
// by walking j's arcs beside i's (both in ascending target order), so the
// terms come j ascending, then h ascending: a fixed order on any thread.
// Each term is cbrt((w_ij w_ih) w_jh), every w divided by the largest
// strength as it is read, so equal strengths give equal scaled values. The
// matrix form and the sparse form run this over the same arcs with the same
// strengths, so they give the same bits.
template <class Graph>
void every_weighted_clustering(const Graph& arcs, double* clustering, int threads, ThreadUse use) {
  const int n = arcs.size();
  const double* strength = arc_values(arcs);
  const double largest = largest_strength(arcs);
  const auto scaled = [&](std::size_t a) { return largest > 0.0 ? strength[a] / largest : 0.0; };
  // Per node, a walk over each neighbour's arcs and its own: about 2 k^2.
  const double steps_per_node = 2.0 * arc_count(arcs) * arc_count(arcs) / n / n + 1.0;
  parallel_for(
      threads_worth_starting(threads, n, steps_per_node, use), n, [] { return 0; },
      [&](int i, int&) {
        const std::size_t i_begin = first_arc(arcs, i);
        const std::size_t i_end = first_arc(arcs, i + 1);
        int k = 0;
        for (std::size_t a = i_begin; a < i_end; ++a) k += static_cast<int>(arcs.target[a]) != i;
        if (k < 2) {
          clustering[i] = -1.0;
          return;
        }
        double total = 0.0;
        for (std::size_t ij = i_begin; ij < i_end; ++ij) {
          const int j = static_cast<int>(arcs.target[ij]);
          if (j == i) continue;
          const double w_ij = scaled(ij);
          const std::size_t j_end = first_arc(arcs, j + 1);
          std::size_t ih = i_begin;
          for (std::size_t jh = first_arc(arcs, j); jh < j_end && ih < i_end; ++jh) {
            const int h = static_cast<int>(arcs.target[jh]);
            while (ih < i_end && static_cast<int>(arcs.target[ih]) < h) ++ih;
            if (ih < i_end && static_cast<int>(arcs.target[ih]) == h && h != i && h != j)
              total = total + std::cbrt(w_ij * scaled(ih) * scaled(jh));
          }
        }
        clustering[i] = total / (static_cast<double>(k) * static_cast<double>(k - 1));
      });
}

}  // namespace

void weighted_clustering(const AdjacencyView& adjacency, const WeightView& strengths, double* clustering,
                         int threads, ThreadUse use) {
  every_weighted_clustering(AdjacencyLists(RowBits(adjacency, threads, use), strengths, threads, use),
                            clustering, threads, use);
}

void weighted_clustering(const SparseGraph& graph, double* clustering, int threads, ThreadUse use) {
  every_weighted_clustering(graph, clustering, threads, use);
}

}  // namespace tessaline
