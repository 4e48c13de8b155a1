// The passes that the threaded measures share out before their searches:
// the row bits of a matrix and its adjacency lists, by blocks of rows. Each
// must come out the same at every thread count, on matrices of more than one
// block, a partial last block included, and match the plain reading of the
// matrix. Run under ThreadSanitizer by make tsan.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "connectivity/bitset_breadth_first_search.h"
#include "connectivity/multi_source_search.h"
#include "core/adjacency_lists.h"
#include "core/row_bits.h"
#include "harness/random_inputs.h"
#include "harness/typed_api.h"

namespace {

using tessaline::AdjacencyLists;
using tessaline::AdjacencyView;
using tessaline::RowBits;
using tessaline::ThreadUse;

TEST(ThreadedPasses, RowBitsAndListsAreTheSameAtEveryThreadCount) {
  inputs::Engine rng(20261222);
  for (int n : {255, 256, 700}) {
    SCOPED_TRACE(::testing::Message() << "n " << n);
    const std::vector<int> adjacency = inputs::random_adjacency(rng, n);
    const std::vector<double> weights = inputs::random_weights(rng, n);
    const AdjacencyView view(adjacency.data(), n);
    std::vector<std::uint64_t> members(static_cast<std::size_t>(tessaline::words_for(n)), 0);
    for (int u = 0; u < n; u += 3) tessaline::set_bit(members.data(), u);
    for (int threads : harness::kThreadCounts) {
      SCOPED_TRACE(::testing::Message() << threads << " threads");
      const RowBits rows(view, threads, ThreadUse::kAlways);
      for (int i = 0; i < n; ++i)
        for (int k = 0; k < n; ++k)
          ASSERT_EQ(tessaline::bit_is_set(rows.row(i), k), adjacency[inputs::at(i, k, n)] == 1)
              << "entry (" << i << ", " << k << ")";

      const AdjacencyLists weighted(rows, tessaline::WeightView(weights.data(), n), threads,
                                    ThreadUse::kAlways);
      const AdjacencyLists kept(rows, members.data(), threads, ThreadUse::kAlways);
      for (int u = 0; u < n; ++u) {
        std::vector<int> targets;
        for (int k = 0; k < n; ++k)
          if (adjacency[inputs::at(u, k, n)] == 1) targets.push_back(k);
        const std::vector<int> listed(weighted.target.begin() + weighted.begin[u],
                                      weighted.target.begin() + weighted.begin[u + 1]);
        ASSERT_EQ(listed, targets) << "row " << u;
        for (std::size_t a = 0; a < targets.size(); ++a) {
          const double want = weights[inputs::at(u, targets[a], n)];
          const double got = weighted.weight[static_cast<std::size_t>(weighted.begin[u]) + a];
          ASSERT_EQ(std::memcmp(&want, &got, sizeof want), 0) << "arc (" << u << ", " << targets[a] << ")";
        }
        const std::vector<int> kept_run(kept.target.begin() + kept.begin[u],
                                        kept.target.begin() + kept.begin[u + 1]);
        ASSERT_EQ(kept_run, u % 3 == 0 ? targets : std::vector<int>{}) << "row " << u;
      }
    }
  }
}

}  // namespace

namespace {

// The multi-source search against one breadth-first search per source, at
// every batch width it takes here: 1100 sources run in batches of eight
// words per node on 1 to 3 threads (the last batch partial) and of four on
// 8; 600 in eight words on 1 and 2 threads, four on 3 and 8. Two graphs: a
// directed ring with chords, which every level pushes, and an undirected
// ring whose node 0 joins every third node, where the wide levels pull and
// a source reaches hundreds of nodes at one level (counts that carry
// through many bit columns).
TEST(ThreadedPasses, MultiSourceTotalsAreTheSameAtEveryBatchWidth) {
  inputs::Engine rng(20261223);
  const int n = 1101;
  for (bool symmetric : {false, true}) {
    std::vector<int> adjacency(inputs::square(n), 0);
    for (int k = 0; k < n; ++k) {
      adjacency[inputs::at(k, (k + 1) % n, n)] = adjacency[inputs::at((k + 1) % n, k, n)] = 1;
      if (symmetric && k % 3 == 0 && k != 0)
        adjacency[inputs::at(0, k, n)] = adjacency[inputs::at(k, 0, n)] = 1;
      if (symmetric) continue;
      const int other = inputs::uniform(rng, 0, n - 1);
      adjacency[inputs::at(k, other, n)] = 1;  // one way only: the graph is directed
    }
    const AdjacencyView view(adjacency.data(), n);
    const RowBits rows(view);
    tessaline::BitsetSearch search(n);
    tessaline::bitset_breadth_first_search(rows, 0, search);
    const std::vector<std::uint64_t> members = search.reached;
    std::vector<int> sources;
    std::vector<tessaline::HopTotals> want;
    for (int s = 1; s < n; ++s) {
      if (!tessaline::bit_is_set(members.data(), s)) continue;
      sources.push_back(s);
      want.push_back(tessaline::bitset_breadth_first_search(rows, s, search));
    }
    ASSERT_GT(sources.size(), 1024u);
    for (std::size_t count : {sources.size(), std::size_t{600}}) {
      const std::vector<int> some(sources.begin(), sources.begin() + static_cast<std::ptrdiff_t>(count));
      for (int threads : harness::kThreadCounts) {
        SCOPED_TRACE(::testing::Message() << (symmetric ? "undirected, " : "directed, ") << count
                                          << " sources, " << threads << " threads");
        const std::vector<tessaline::HopTotals> got =
            tessaline::multi_source_hop_totals(rows, members.data(), some, threads, ThreadUse::kAlways);
        ASSERT_EQ(got.size(), count);
        for (std::size_t k = 0; k < count; ++k) {
          ASSERT_EQ(got[k].reached, want[k].reached) << "source " << some[k];
          ASSERT_EQ(got[k].hop_sum, want[k].hop_sum) << "source " << some[k];
        }
      }
    }
  }
}

}  // namespace
