#pragma once

#include <vector>

#include "connectivity/connectivity.h"
#include "core/interrupt.h"

namespace tessaline {

// Labels by searches, for either form of a graph: seeds in ascending order,
// each the lowest node no earlier search reached; search(seed, visit) calls
// visit(k) once for every node k the search reaches, the seed included. A
// search relabels every node it reaches, earlier labels included, so in a
// directed graph a node keeps the seed of the last search that reached it.
// Of equal sizes the first search keeps the title of largest. Only the sets
// reached matter, so any search that reaches the same sets gives the same
// labels.
template <class Search>
Components label_by_searches(int n, Search&& search) {
  // A search on a graph of isolated nodes takes a few tens of nanoseconds,
  // so the clock is read only every so many searches.
  constexpr int kSearchesPerPoll = 64;
  Components components;
  components.label.assign(static_cast<std::size_t>(n), 0);
  InterruptPoll poll;
  for (int seed = 0; seed < n; ++seed) {
    if (components.label[seed] != 0) continue;
    if (components.searches % kSearchesPerPoll == 0) poll.check();
    int size = 0;
    search(seed, [&](int k) {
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

}  // namespace tessaline
