#include <vector>

#include "connectivity/bitset_breadth_first_search.h"
#include "connectivity/connectivity.h"
#include "core/interrupt.h"

namespace tessaline {
namespace {

// A search on a graph of isolated nodes takes a few tens of nanoseconds, so
// the clock is read only every so many searches.
constexpr int kSearchesPerPoll = 64;

}  // namespace

// Seeds in ascending order, each the lowest node no earlier search reached;
// every search is a bitset breadth-first one, which reaches the same set as
// the plain search, and only the set matters here. A search relabels every
// node it reaches, earlier labels included, so in a directed graph a node
// keeps the seed of the last search that reached it. Of equal sizes the first
// search keeps the title of largest.
Components label_components(const RowBits& rows) {
  const int n = rows.size();
  BitsetSearch search(n);
  Components components;
  components.label.assign(static_cast<std::size_t>(n), 0);
  InterruptPoll poll;
  for (int seed = 0; seed < n; ++seed) {
    if (components.label[seed] != 0) continue;
    if (components.searches % kSearchesPerPoll == 0) poll.check();
    bitset_breadth_first_search(rows, seed, search);
    int size = 0;
    for_each_set_bit(search.reached.data(), rows.words(), [&](int k) {
      components.label[k] = seed + 1;
      ++size;
    });
    if (size > components.largest_size) {
      components.largest_label = seed + 1;
      components.largest_size = size;
    }
    ++components.searches;
  }
  return components;
}

Components label_components(const AdjacencyView& adjacency) { return label_components(RowBits(adjacency)); }

}  // namespace tessaline
