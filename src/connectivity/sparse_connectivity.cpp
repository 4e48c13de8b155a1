// The hop-distance measures on a sparse graph. Each follows the matrix form
// step for step where the bits are made (the same seeds, the same sums in the
// same order); only the searches differ, and a search's reached set and hop
// totals do not depend on how it is run.
#include <vector>

#include "connectivity/component_labels.h"
#include "connectivity/connectivity.h"
#include "connectivity/list_breadth_first_search.h"
#include "connectivity/multi_source_search.h"

namespace tessaline {

double reachable_set(const SparseGraph& graph, int source, int* visited) {
  const int n = graph.size();
  ListSearch search(n);
  const HopTotals totals = list_breadth_first_search(graph, source, search);
  for (int k = 0; k < n; ++k) visited[k] = search.reached[k];
  return mean_hop_distance(totals);
}

// The seeds and labels of the matrix form (see label_by_searches); a queue
// search reaches the same sets as the bitset one.
Components label_components(const SparseGraph& graph) {
  ListSearch search(graph.size());
  return label_by_searches(graph.size(), [&](int seed, auto&& visit) {
    list_breadth_first_search(graph, seed, search);
    for (int k = 0; k < search.count; ++k) visit(search.queue[k]);
  });
}

// The source's own mean first, then the means of the nodes it reaches in
// ascending node order, each one division of an integer sum by an integer
// count, added on this thread: the matrix form's sum, term for term.
double characteristic_path_length(const SparseGraph& graph, int source, int divisor, int threads,
                                  ThreadUse use) {
  const int n = graph.size();
  std::vector<int> members;
  double sum;
  {
    ListSearch search(n);
    sum = mean_hop_distance(list_breadth_first_search(graph, source, search));
    members.reserve(static_cast<std::size_t>(search.count));
    for (int k = 0; k < n; ++k)
      if (search.reached[k] != 0) members.push_back(k);
  }
  std::vector<int> others;
  others.reserve(members.size());
  for (int k : members)
    if (k != source) others.push_back(k);
  const std::vector<HopTotals> totals = multi_source_hop_totals(graph, members, others, threads, use);
  for (const HopTotals& t : totals) {
    if (t.reached > 0) sum = sum + mean_hop_distance(t);
  }
  return sum / static_cast<double>(divisor);
}

}  // namespace tessaline
