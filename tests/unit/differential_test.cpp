// Every export, and the typed API of every family, against the plain
// reference on thousands of random inputs, element by element to the last
// bit, with sentinels past every output. The threaded measures run at 1, 2,
// 3 and 8 threads and must give the same bits at each.
//
// The run's seed is random unless TESSALINE_SEED fixes it, and every failure
// names it, so any failure can be replayed; TESSALINE_SOAK=N runs N times as
// many rounds.
#include <gtest/gtest.h>

#include <climits>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <string>
#include <vector>

#include "harness/harness.h"
#include "harness/random_inputs.h"
#include "harness/sparse_forms.h"
#include "harness/typed_api.h"
#include "unit/graphs.h"

namespace {

using harness::Verdict;
using inputs::chance;
using inputs::Engine;
using inputs::pick;
using inputs::uniform;

std::uint64_t environment_number(const char* name, std::uint64_t fallback) {
  const char* text = std::getenv(name);
  if (text == nullptr || *text == '\0') return fallback;
  return std::strtoull(text, nullptr, 10);
}

std::uint64_t run_seed() {
  static const std::uint64_t seed = environment_number("TESSALINE_SEED", std::random_device{}());
  return seed;
}

int soak_factor() {
  const std::uint64_t factor = environment_number("TESSALINE_SOAK", 1);
  return factor < 1 ? 1 : static_cast<int>(factor);
}

// Node counts for one round: every n from 0 to 40, negative counts, and a
// few graphs of several hundred nodes.
std::vector<int> node_counts(Engine& rng) {
  std::vector<int> counts;
  for (int n = 0; n <= 40; ++n) counts.push_back(n);
  counts.push_back(-1);
  counts.push_back(pick(rng, std::vector<int>{-2, -7, INT_MIN}));
  counts.push_back(uniform(rng, 41, 90));
  return counts;
}

int large_count(Engine& rng) { return uniform(rng, 200, 320); }

harness::Leftovers random_leftovers(Engine& rng) {
  harness::Leftovers left;
  left.real = pick(rng, std::vector<double>{-1.0, 0.0, 99.0, std::nan(""), 1.0});
  left.integer = pick(rng, std::vector<int>{0, 1, 7, -1});
  return left;
}

class Differential : public ::testing::Test {
 protected:
  Differential() {
    const std::string name = ::testing::UnitTest::GetInstance()->current_test_info()->name();
    rng_.seed(run_seed() ^ std::hash<std::string>{}(name));
  }

  ~Differential() override {
    const unsigned long long seed = run_seed();
    std::printf("[differential] %s: %ld inputs compared; seed %llu (TESSALINE_SEED=%llu repeats it)\n",
                ::testing::UnitTest::GetInstance()->current_test_info()->name(), compared_, seed, seed);
  }

  // Records one comparison; false once enough failures have piled up that
  // more would only repeat them.
  bool check(const Verdict& verdict) {
    ++compared_;
    if (!verdict.ok()) {
      ADD_FAILURE() << verdict.detail << "\n  seed " << run_seed() << " (TESSALINE_SEED=" << run_seed()
                    << " repeats it)";
      ++failures_;
    }
    return failures_ < 10;
  }

  int rounds(int per_run) const { return per_run * soak_factor(); }

  // Nodes worth searching from, in this order: the largest component's
  // label (its lowest node), the labels of random nodes, arbitrary nodes,
  // then nodes outside 1..n. A prefix keeps the ones that matter most.
  std::vector<int> interesting_nodes(int n, const std::vector<double>& labels) {
    std::vector<int> nodes;
    if (n > 0) {
      nodes.push_back(static_cast<int>(labels[static_cast<std::size_t>(n)]));
      for (int k = 0; k < 3; ++k)
        nodes.push_back(static_cast<int>(labels[static_cast<std::size_t>(uniform(rng_, 0, n - 1))]));
      for (int k = 0; k < 2; ++k) nodes.push_back(uniform(rng_, 1, n));
    }
    for (int outside : {0, -5, n + 1, INT_MIN, INT_MAX}) nodes.push_back(outside);
    return nodes;
  }

  Engine rng_;
  long compared_ = 0;
  int failures_ = 0;
};

std::vector<double> reference_components(int n, const std::vector<int>& adjacency) {
  std::vector<double> result(static_cast<std::size_t>(n > 0 ? n : 0) + 3, 0.0);
  if (n >= 0) reference::Rconnex_components(&n, adjacency.data(), result.data());
  return result;
}

TEST_F(Differential, Connectivity) {
  for (int round = 0; round < rounds(120); ++round) {
    std::vector<int> counts = node_counts(rng_);
    if (round % 10 == 0) counts.push_back(large_count(rng_));
    for (int n : counts) {
      const std::vector<int> adjacency = inputs::random_adjacency(rng_, n);
      const harness::Leftovers left = random_leftovers(rng_);
      if (!check(harness::check_Rconnex_components(n, adjacency, left))) return;
      if (n >= 1 && !check(harness::check_label_components(n, adjacency))) return;

      const std::vector<double> labels = reference_components(n, adjacency);
      std::vector<int> nodes = interesting_nodes(n, labels);
      if (n > 100) nodes.resize(7);
      for (int node : nodes) {
        if (!check(harness::check_Rreachable_component(node, n, adjacency, left))) return;
        const int source = node > INT_MIN ? node - 1 : INT_MAX;
        if (!check(harness::check_reachable_component(source, n, adjacency, left))) return;
        if (source >= 0 && source < n && !check(harness::check_reachable_set(source, n, adjacency))) return;
      }
      // The divisor the host normally passes (the component's size) and
      // arbitrary ones, zero and negative included.
      const int largest_size = n > 0 ? static_cast<int>(labels[static_cast<std::size_t>(n) + 1]) : 0;
      const std::vector<int> sizes = {largest_size, uniform(rng_, 0, n > 0 ? n : 1), 0, -3};
      if (n > 100) nodes.resize(2);
      for (int node : nodes) {
        const int divisor = pick(rng_, sizes);
        if (!check(harness::check_Rcharac_path_length(node, n, divisor, adjacency, left))) return;
        if (node >= 1 && node <= n &&
            !check(harness::check_characteristic_path_length(node - 1, n, divisor, adjacency)))
          return;
      }
    }
  }
}

TEST_F(Differential, NodeMeasures) {
  for (int round = 0; round < rounds(200); ++round) {
    std::vector<int> counts = node_counts(rng_);
    if (round % 10 == 0) counts.push_back(large_count(rng_));
    for (int n : counts) {
      const std::vector<int> adjacency = inputs::random_adjacency(rng_, n);
      const harness::Leftovers left = random_leftovers(rng_);
      if (!check(harness::check_Rkfun(n, adjacency, left))) return;
      if (!check(harness::check_Rcpfun(n, adjacency, left))) return;
      if (n < 1) continue;
      if (!check(harness::check_degrees(n, adjacency))) return;
      if (!check(harness::check_clustering_coefficients(n, adjacency))) return;
    }
  }
}

// The measures of a network and of each kind of reference graph built from
// its edges, given in a random order and orientation, against the
// reference's measures of the graph the matrix forms make.
TEST_F(Differential, SmallWorld) {
  using tessaline::ReferenceModel;
  for (int round = 0; round < rounds(20); ++round) {
    std::vector<int> counts = node_counts(rng_);
    if (round % 3 == 0) counts.push_back(large_count(rng_));
    for (int n : counts) {
      if (n < 0) continue;
      const std::vector<int> graph = inputs::random_simple_graph(rng_, n);
      if (!check(harness::check_graph_measures(n, graph))) return;
      const std::vector<int> ends = inputs::shuffled_edge_ends(rng_, n, graph);
      const long long edges = static_cast<long long>(ends.size() / 2);
      for (const ReferenceModel model :
           {ReferenceModel::kRewire, ReferenceModel::kLatticize, ReferenceModel::kGnm, ReferenceModel::kRing,
            ReferenceModel::kGiven}) {
        const long long swaps =
            edges == 0 ? uniform(rng_, 0, 3) : uniform(rng_, 0, static_cast<int>(5 * edges));
        const bool connected = chance(rng_, 0.5);
        if (!check(harness::check_reference_graph(n, ends, model, swaps, connected, rng_()))) return;
      }
    }
  }
}

// The sparse forms of the hop and node measures on the same graphs, built
// from an edge list of each matrix's entries equal to 1, against the
// reference (and the plain per-hop-count efficiency) at every thread count.
TEST_F(Differential, SparseForms) {
  for (int round = 0; round < rounds(60); ++round) {
    std::vector<int> counts;
    for (int n = 1; n <= 40; ++n) counts.push_back(n);
    if (round % 6 == 0) counts.push_back(large_count(rng_));
    for (int n : counts) {
      const std::vector<int> adjacency = inputs::random_adjacency(rng_, n);
      const std::vector<double> labels = reference_components(n, adjacency);
      const int largest_size = static_cast<int>(labels[static_cast<std::size_t>(n) + 1]);
      const int source = chance(rng_, 0.5) ? static_cast<int>(labels[static_cast<std::size_t>(n)]) - 1
                                           : uniform(rng_, 0, n - 1);
      const int divisor = chance(rng_, 0.8) ? largest_size : uniform(rng_, -2, n);
      if (!check(harness::check_sparse_forms(n, adjacency, source, divisor, static_cast<unsigned>(round))))
        return;
    }
  }
}

TEST_F(Differential, WeightedPaths) {
  for (int round = 0; round < rounds(150); ++round) {
    std::vector<int> counts = node_counts(rng_);
    if (round % 10 == 0) counts.push_back(large_count(rng_));
    for (int n : counts) {
      const std::vector<int> adjacency = inputs::random_adjacency(rng_, n);
      const std::vector<double> weights = inputs::random_weights(rng_, n);
      const harness::Leftovers left = random_leftovers(rng_);
      if (!check(harness::check_Rlpfun(n, adjacency, weights, left))) return;
      if (!check(harness::check_Refficiencyfun(n, adjacency, weights, left))) return;
      if (n < 1) continue;
      if (!check(harness::check_mean_path_lengths(n, adjacency, weights))) return;
      if (!check(harness::check_efficiency(n, adjacency, weights))) return;
    }
  }
}

// The weighted measures of the sparse form on the same graphs, with each
// arc's length from the matrix of lengths (or 1.0), at the exports' cut-off,
// at a cut-off some paths pass, and with none; to the reference's bits at
// every thread count. The weights include zeros, +infinity, NaN, negative
// and huge values, and values of every magnitude.
TEST_F(Differential, SparseWeightedForms) {
  for (int round = 0; round < rounds(20); ++round) {
    std::vector<int> counts;
    for (int n = 1; n <= 30; ++n) counts.push_back(n);
    if (round % 8 == 0) counts.push_back(large_count(rng_) / 2);
    for (int n : counts) {
      const std::vector<int> adjacency = inputs::random_adjacency(rng_, n);
      const std::vector<double> weights =
          chance(rng_, 0.15) ? std::vector<double>{} : inputs::random_weights(rng_, n);
      const double cut_off =
          pick(rng_, std::vector<double>{tessaline::UNREACHED_WEIGHTED_DISTANCE, 2.5, tessaline::NO_CUT_OFF});
      if (!check(harness::check_sparse_weighted_forms(n, adjacency, weights, cut_off,
                                                      static_cast<unsigned>(round))))
        return;
    }
  }
}

TEST_F(Differential, IndexRule) {
  for (int round = 0; round < rounds(20000); ++round) {
    const int n = uniform(rng_, 0, 46340);
    const int i = n > 0 ? uniform(rng_, 0, n - 1) : 0;
    const int j = n > 0 ? uniform(rng_, 0, n - 1) : 0;
    if (!check(harness::check_ij(i, j, n))) return;
  }
}

// Counts of edges worth asking for: every count from 1 to n(n-1)/2 in turn
// would be slow for n = 60, so a few fixed ones and random ones in between,
// none or fewer than none, and more than the pairs.
std::vector<int> edge_counts(Engine& rng, int n) {
  const int pairs = n >= 2 ? n * (n - 1) / 2 : 0;
  std::vector<int> counts = {0, -3, INT_MIN, pairs + 1, pairs + 7, INT_MAX};
  if (pairs >= 1) {
    for (int m : {1, n - 1, n, n + 1, pairs - 1, pairs})
      if (m >= 1 && m <= pairs) counts.push_back(m);
    for (int k = 0; k < 4; ++k) counts.push_back(uniform(rng, 1, pairs));
  }
  return counts;
}

// What the caller left in the matrix: zeros, 7 everywhere, or junk.
std::vector<int> initial_matrix(Engine& rng, int n) {
  std::vector<int> matrix(inputs::square(n), 0);
  const int mode = uniform(rng, 0, 2);
  for (int& entry : matrix)
    entry = mode == 0 ? 0 : mode == 1 ? 7 : chance(rng, 0.3) ? 1 : inputs::non_edge(rng);
  return matrix;
}

std::vector<int> generator_counts() {
  std::vector<int> counts = {-1, 0, 1};
  for (int n = 2; n <= 60; ++n) counts.push_back(n);
  return counts;
}

TEST_F(Differential, RingLattice) {
  for (int round = 0; round < rounds(10); ++round) {
    for (int n : generator_counts()) {
      for (int m : edge_counts(rng_, n)) {
        const std::vector<int> initial = initial_matrix(rng_, n);
        if (!check(harness::check_Rregsim(n, m, initial))) return;
        if (n >= 2 && !check(harness::check_ring_lattice(n, m, initial))) return;
      }
    }
    // Every count for a few small n, where each offset phase can be seen.
    for (int n = 2; n <= 9; ++n) {
      for (int m = -1; m <= n * (n - 1) / 2 + 1; ++m) {
        if (!check(harness::check_Rregsim(n, m, initial_matrix(rng_, n)))) return;
      }
    }
  }
}

// The platform generator, restarted from one seed for the library's call and
// again for the reference's.
harness::ScriptedDraws platform_draws_from(unsigned seed) {
  return harness::ScriptedDraws{[seed] { std::srand(seed); }, [] { return harness::platform_draw(); }, {}};
}

TEST_F(Differential, RandomGraph) {
  for (int round = 0; round < rounds(10); ++round) {
    std::vector<int> counts = generator_counts();
    counts.push_back(151);
    counts.push_back(32768);
    for (int n : counts) {
      for (int m : edge_counts(rng_, n)) {
        // Above 32767 nodes nothing may be written, so no matrix is passed
        // at all: the sentinels catch any write.
        const std::vector<int> initial = n > 32767 ? std::vector<int>{} : initial_matrix(rng_, n);
        const unsigned seed = static_cast<unsigned>(rng_());
        if (!check(harness::check_Rrandsim(n, m, initial, platform_draws_from(seed)))) return;
      }
    }
  }
}

// Draws that sit on the edges of the scaling for n nodes: around each
// multiple of 32767 / n, where rounding the quotient first can lower the
// index, and 32767 itself, which scales past the last node.
std::vector<int> boundary_script(Engine& rng, int n, int length) {
  std::vector<int> script;
  for (int k = 0; k < length; ++k) {
    if (chance(rng, 0.5)) {
      script.push_back(uniform(rng, 0, 32767));
      continue;
    }
    const int multiple = uniform(rng, 0, n);
    const int near = static_cast<int>(static_cast<long long>(multiple) * 32767 / n) + uniform(rng, -1, 1);
    script.push_back(near < 0 ? 0 : near > 32767 ? 32767 : near);
  }
  return script;
}

// The typed random graph fed from a script, so the script decides every
// draw, boundary and top draws included, and both must take the same number
// of draws.
TEST_F(Differential, RandomGraphScriptedDraws) {
  for (int round = 0; round < rounds(10); ++round) {
    std::vector<int> counts = generator_counts();
    counts.push_back(151);
    for (int n : counts) {
      if (n < 2) continue;
      for (int m : edge_counts(rng_, n)) {
        if (m < 1 || m > n * (n - 1) / 2) continue;
        harness::DrawScript script(boundary_script(rng_, n, uniform(rng_, 0, 4 * m + 8)));
        if (!check(harness::check_random_graph(n, m, initial_matrix(rng_, n), script))) return;
      }
    }
  }
}

// A seed after which the platform generator's draw number `index` (from 0)
// is 32767, the draw that scales to one past the last node.
unsigned seed_with_top_draw_at(int index) {
  for (unsigned seed = 1;; ++seed) {
    std::srand(seed);
    int draw = 0;
    for (int k = 0; k <= index; ++k) draw = harness::platform_draw();
    if (draw == 32767) return seed;
  }
}

TEST_F(Differential, RandomGraphTopDrawIsDiscarded) {
  for (int index : {0, 1, 2, 3}) {
    const unsigned seed = seed_with_top_draw_at(index);
    for (int n : {2, 5, 151}) {
      for (int m : {1, 2}) {
        if (!check(harness::check_Rrandsim(n, m, initial_matrix(rng_, n), platform_draws_from(seed)))) return;
      }
    }
  }
}

}  // namespace

namespace {

// Inputs that once broke the library, kept by name.
class Regression : public ::testing::Test {
 protected:
  static void expect_same(const Verdict& verdict) { EXPECT_TRUE(verdict.ok()) << verdict.detail; }
};

// R passes NA_integer_, the least int, as it is: node - 1 overflowed
// (undefined behaviour, caught by UBSan) before the node was found to be out
// of range.
TEST_F(Regression, NaNodeReachesNothing) {
  const std::vector<int> ring = cycle(5).adjacency;
  expect_same(harness::check_Rreachable_component(INT_MIN, 5, ring));
  expect_same(harness::check_Rcharac_path_length(INT_MIN, 5, 5, ring));
}

}  // namespace
