#include "connectivity/bitset_breadth_first_search.h"
#include "connectivity/component_labels.h"
#include "connectivity/connectivity.h"

namespace tessaline {

// Every search is a bitset breadth-first one, which reaches the same set as
// the plain search.
Components label_components(const RowBits& rows) {
  BitsetSearch search(rows.size());
  return label_by_searches(rows.size(), [&](int seed, auto&& visit) {
    bitset_breadth_first_search(rows, seed, search);
    for_each_set_bit(search.reached.data(), rows.words(), visit);
  });
}

Components label_components(const AdjacencyView& adjacency) { return label_components(RowBits(adjacency)); }

}  // namespace tessaline
