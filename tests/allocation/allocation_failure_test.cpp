// Every export and every typed function with its scratch memory made to
// fail, one allocation at a time and from one allocation on: an export
// writes NaN into every floating-point slot it would have written and leaves
// a generated matrix exactly as it was; a typed function throws
// std::bad_alloc and leaves its outputs as they were; nothing crashes. An
// export that needs no scratch must give its full result with every
// allocation failing.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <functional>
#include <iterator>
#include <new>
#include <string>
#include <vector>

#include "allocation/failing_new.h"
#include "connectivity/connectivity.h"
#include "core/sparse_graph.h"
#include "generators/generators.h"
#include "harness/bits.h"
#include "harness/random_inputs.h"
#include "harness/sparse_forms.h"
#include "harness/typed_api.h"
#include "inference/inference.h"
#include "interface/tessaline.h"
#include "modules/modules.h"
#include "node_measures/node_measures.h"
#include "rich_club/rich_club.h"
#include "small_world/small_world.h"
#include "weighted_paths/weighted_paths.h"

namespace {

using allocation::FailingAllocations;
using Mode = FailingAllocations::Mode;

constexpr double kLeftover = 99.0;
constexpr int kIntegerLeftover = 7;

// What one call wrote: its floating-point outputs one after the other, and
// its integer outputs (the generated matrix, the reached flags).
struct Written {
  std::vector<double> reals;
  std::vector<int> integers;
};

// Runs the call under test inside the armed window; everything around it
// (making the outputs, reading them back) runs unarmed.
using Armed = std::function<void(const std::function<void()>&)>;

struct Case {
  std::string name;
  std::function<Written(const Armed&)> run;
  int threads = 1;
};

// An input whose every call needs its scratch: a ring, so every node reaches
// every other, with `chords` random chords per node, and random lengths.
struct Input {
  int n;
  std::vector<int> adjacency;
  std::vector<double> weights;
};

Input ring_with_chords(int n, int chords) {
  inputs::Engine rng(20261221);
  Input input{n, std::vector<int>(inputs::square(n), 0), std::vector<double>(inputs::square(n), 0.0)};
  auto link = [&](int a, int b) {
    input.adjacency[inputs::at(a, b, n)] = input.adjacency[inputs::at(b, a, n)] = 1;
  };
  for (int k = 0; k < n; ++k) link(k, (k + 1) % n);
  for (int k = 0; k < chords * n; ++k) link(inputs::uniform(rng, 0, n - 1), inputs::uniform(rng, 0, n - 1));
  for (double& w : input.weights) w = inputs::weight_of_kind(rng, 3);
  return input;
}

std::vector<Case> export_cases(const Input& in) {
  const int n = in.n;
  const int* adjacency = in.adjacency.data();
  const double* weights = in.weights.data();
  const std::size_t cells = inputs::square(n);
  return {
      {"ij",
       [](const Armed& armed) {
         Written w{{}, {0}};
         armed([&] { w.integers[0] = ij(2, 3, 4); });
         return w;
       }},
      {"reachable_component",
       [=](const Armed& armed) {
         Written w{{kLeftover}, std::vector<int>(n, kIntegerLeftover)};
         armed([&] { reachable_component(n / 2, n, adjacency, w.integers.data(), w.reals.data()); });
         return w;
       }},
      {"Rreachable_component",
       [=](const Armed& armed) {
         Written w{std::vector<double>(n + 1, kLeftover), {}};
         const int node = 2;
         armed([&] { Rreachable_component(&node, &n, adjacency, w.reals.data()); });
         return w;
       }},
      {"Rconnex_components",
       [=](const Armed& armed) {
         Written w{std::vector<double>(n + 3, kLeftover), {}};
         armed([&] { Rconnex_components(&n, adjacency, w.reals.data()); });
         return w;
       }},
      {"Rcharac_path_length",
       [=](const Armed& armed) {
         Written w{{kLeftover}, {}};
         const int node = 1;
         armed([&] { Rcharac_path_length(&node, &n, &n, adjacency, w.reals.data()); });
         return w;
       }},
      {"Rkfun",
       [=](const Armed& armed) {
         Written w{std::vector<double>(n, kLeftover), {}};
         armed([&] { Rkfun(&n, adjacency, w.reals.data()); });
         return w;
       }},
      {"Rcpfun",
       [=](const Armed& armed) {
         Written w{std::vector<double>(n, kLeftover), {}};
         armed([&] { Rcpfun(&n, adjacency, w.reals.data()); });
         return w;
       }},
      {"Rlpfun",
       [=](const Armed& armed) {
         Written w{std::vector<double>(n, kLeftover), {}};
         armed([&] { Rlpfun(&n, adjacency, weights, w.reals.data()); });
         return w;
       }},
      {"Refficiencyfun",
       [=](const Armed& armed) {
         // Means, then the efficiency, then the distances, in one vector.
         Written w{std::vector<double>(n + 1 + cells, kLeftover), {}};
         double* out = w.reals.data();
         armed([&] { Refficiencyfun(&n, adjacency, weights, out, out + n, out + n + 1); });
         return w;
       }},
      {"Rregsim",
       [=](const Armed& armed) {
         Written w{{}, std::vector<int>(cells, kIntegerLeftover)};
         const int m = 4 * n;
         armed([&] { Rregsim(&n, &m, w.integers.data()); });
         return w;
       }},
      {"Rrandsim",
       [=](const Armed& armed) {
         Written w{{}, std::vector<int>(cells, kIntegerLeftover)};
         const int m = 4 * n;
         std::srand(7);
         armed([&] { Rrandsim(&n, &m, w.integers.data()); });
         return w;
       }},
  };
}

void unarmed(const std::function<void()>& call) { call(); }

// Runs the case with the heap counting only; returns what it wrote and the
// number of allocations it made.
Written counted(const Case& c, long* allocations) {
  return c.run([&](const std::function<void()>& call) {
    FailingAllocations heap(0, Mode::kNever);
    call();
    *allocations = heap.attempts();
  });
}

::testing::AssertionResult all_nan(const std::vector<double>& reals) {
  for (std::size_t k = 0; k < reals.size(); ++k)
    if (!std::isnan(reals[k]))
      return ::testing::AssertionFailure() << "slot " << k << " holds " << harness::show(reals[k]);
  return ::testing::AssertionSuccess();
}

::testing::AssertionResult same_reals(const std::vector<double>& got, const std::vector<double>& want) {
  for (std::size_t k = 0; k < want.size(); ++k)
    if (!harness::same_value(got[k], want[k]))
      return ::testing::AssertionFailure()
             << "slot " << k << ": " << harness::show(got[k]) << ", want " << harness::show(want[k]);
  return ::testing::AssertionSuccess();
}

// The exports that allocate nothing, which must work with a heap that always
// fails: the index rule and the ring lattice (placed in the matrix itself).
bool needs_no_scratch(const std::string& name) { return name == "ij" || name == "Rregsim"; }

TEST(AllocationFailure, EveryExport) {
  const Input input = ring_with_chords(150, 3);
  for (const Case& c : export_cases(input)) {
    SCOPED_TRACE(c.name);
    const Written before = c.run([](const std::function<void()>&) {});
    long allocations = 0;
    const Written result = counted(c, &allocations);
    if (needs_no_scratch(c.name)) {
      EXPECT_EQ(allocations, 0);
      const Written starved = c.run([](const std::function<void()>& call) {
        FailingAllocations heap(0, Mode::kFromThenOn);
        call();
      });
      EXPECT_TRUE(same_reals(starved.reals, result.reals));
      EXPECT_EQ(starved.integers, result.integers);
      continue;
    }
    ASSERT_GT(allocations, 0);
    for (Mode mode : {Mode::kOnly, Mode::kFromThenOn}) {
      for (long first = 0; first < allocations; ++first) {
        SCOPED_TRACE(::testing::Message()
                     << (mode == Mode::kOnly ? "only" : "from") << " allocation " << first);
        long failures = 0;
        const Written starved = c.run([&](const std::function<void()>& call) {
          FailingAllocations heap(first, mode);
          call();
          failures = heap.failures();
        });
        ASSERT_GE(failures, 1);
        EXPECT_TRUE(all_nan(starved.reals));
        // Integer outputs (a generated matrix, reached flags) are left as
        // the caller had them.
        EXPECT_EQ(starved.integers, before.integers);
      }
    }
    // Once the heap holds, the same call gives the full result again.
    const Written again = c.run(unarmed);
    EXPECT_TRUE(same_reals(again.reals, result.reals));
  }
}

// The random graph allocates before its first draw, so a call that fails
// leaves the host's sequence of rand() where it was.
TEST(AllocationFailure, RandomGraphTakesNoDraw) {
  const int n = 150, m = 600;
  std::vector<int> matrix(inputs::square(n), kIntegerLeftover);
  std::srand(7);
  const int first_draw = std::rand();
  long allocations = 0;
  {
    FailingAllocations heap(0, Mode::kNever);
    Rrandsim(&n, &m, matrix.data());
    allocations = heap.attempts();
  }
  ASSERT_GT(allocations, 0);
  for (long first = 0; first < allocations; ++first) {
    std::srand(7);
    {
      FailingAllocations heap(first, Mode::kFromThenOn);
      Rrandsim(&n, &m, matrix.data());
    }
    EXPECT_EQ(std::rand(), first_draw) << "from allocation " << first;
  }
}

// Every call shared out over all its threads, however small.
constexpr tessaline::ThreadUse kShared = tessaline::ThreadUse::kAlways;

std::vector<Case> typed_cases(const Input& in, int threads) {
  const int n = in.n;
  const tessaline::AdjacencyView adjacency(in.adjacency.data(), n);
  const tessaline::WeightView weights(in.weights.data(), n);
  const std::size_t cells = inputs::square(n);
  const std::string at = " at " + std::to_string(threads) + " threads";
  return {
      {"characteristic_path_length" + at,
       [=](const Armed& armed) {
         Written w{{kLeftover}, {}};
         armed(
             [&] { w.reals[0] = tessaline::characteristic_path_length(adjacency, 0, n, threads, kShared); });
         return w;
       },
       threads},
      {"clustering_coefficients" + at,
       [=](const Armed& armed) {
         Written w{std::vector<double>(n, kLeftover), {}};
         armed([&] { tessaline::clustering_coefficients(adjacency, w.reals.data(), threads, kShared); });
         return w;
       },
       threads},
      {"mean_path_lengths" + at,
       [=](const Armed& armed) {
         Written w{std::vector<double>(n, kLeftover), {}};
         armed([&] { tessaline::mean_path_lengths(adjacency, weights, w.reals.data(), threads, kShared); });
         return w;
       },
       threads},
      {"efficiency" + at,
       [=](const Armed& armed) {
         // The total, then the means, then the distances.
         Written w{std::vector<double>(1 + n + cells, kLeftover), {}};
         double* out = w.reals.data();
         armed([&] {
           out[0] = tessaline::efficiency(adjacency, weights, out + 1,
                                          tessaline::DistanceView(out + 1 + n, n), threads, kShared);
         });
         return w;
       },
       threads},
  };
}

// Draws for the typed random graph: a fixed linear congruential sequence.
struct SeededDraws final : tessaline::FifteenBitDraws {
  unsigned long long state = 1;
  int operator()() override {
    state = state * 6364136223846793005ULL + 1442695040888963407ULL;
    return static_cast<int>(state >> 33) & tessaline::kMaxDraw;
  }
};

std::vector<Case> single_thread_typed_cases(const Input& in) {
  const int n = in.n;
  const tessaline::AdjacencyView adjacency(in.adjacency.data(), n);
  return {
      {"degrees",
       [=](const Armed& armed) {
         Written w{std::vector<double>(n, kLeftover), {}};
         armed([&] { tessaline::degrees(adjacency, w.reals.data()); });
         return w;
       }},
      {"random_graph",
       [=](const Armed& armed) {
         Written w{{}, std::vector<int>(inputs::square(n), kIntegerLeftover)};
         SeededDraws draws;
         armed([&] {
           tessaline::random_graph(tessaline::MutableAdjacencyView(w.integers.data(), n), 4 * n, draws);
         });
         return w;
       }},
      {"reachable_set",
       [=](const Armed& armed) {
         Written w{{kLeftover}, std::vector<int>(n, kIntegerLeftover)};
         armed([&] { w.reals[0] = tessaline::reachable_set(adjacency, 1, w.integers.data()); });
         return w;
       }},
      {"label_components",
       [=](const Armed& armed) {
         Written w{{}, {kIntegerLeftover, kIntegerLeftover}};
         armed([&] {
           const tessaline::Components components = tessaline::label_components(adjacency);
           w.integers = {components.largest_label, components.largest_size};
         });
         return w;
       }},
  };
}

// Runs a typed call, taking a std::bad_alloc as its failure.
Armed catching(long first, Mode mode, bool* threw, long* failures) {
  return [=](const std::function<void()>& call) {
    FailingAllocations heap(first, mode);
    try {
      call();
    } catch (const std::bad_alloc&) {
      *threw = true;
    }
    *failures = heap.failures();
  };
}

// A failed allocation throws and leaves the outputs as they were, or the
// call gets by without it and gives the full result: a worker thread that
// cannot be started leaves its share to the others. On one thread every
// allocation is scratch, so failing from one allocation on must throw. With
// threads, how many allocations a call makes may change from run to run, so
// a numbered allocation may not come at all.
// Returns how many runs had an allocation fail and still gave the result.
int expect_clean_failures(const Case& c) {
  SCOPED_TRACE(c.name);
  int got_by = 0;
  const Written before = c.run([](const std::function<void()>&) {});
  long allocations = 0;
  const Written result = counted(c, &allocations);
  EXPECT_GT(allocations, 0);
  for (Mode mode : {Mode::kOnly, Mode::kFromThenOn}) {
    for (long first = 0; first < allocations; ++first) {
      SCOPED_TRACE(::testing::Message()
                   << (mode == Mode::kOnly ? "only" : "from") << " allocation " << first);
      bool threw = false;
      long failures = 0;
      const Written starved = c.run(catching(first, mode, &threw, &failures));
      if (failures == 0) {
        EXPECT_FALSE(threw);
      } else if (c.threads == 1) {
        EXPECT_TRUE(threw);
      }
      const Written& want = threw ? before : result;
      EXPECT_TRUE(same_reals(starved.reals, want.reals));
      EXPECT_EQ(starved.integers, want.integers);
      got_by += failures > 0 && !threw;
    }
  }
  return got_by;
}

// Large enough that every threaded measure has an item for each of 3
// threads (the characteristic path length takes 256 sources per item).
TEST(AllocationFailure, TypedApiAtEveryThreadCount) {
  const Input input = ring_with_chords(600, 3);
  for (int threads : harness::kThreadCounts)
    for (const Case& c : typed_cases(input, threads)) expect_clean_failures(c);
  for (const Case& c : single_thread_typed_cases(input)) expect_clean_failures(c);
}

// The sparse forms on the same ring with chords, held as compressed rows
// built beforehand (the graph is the caller's, not scratch).
std::vector<Case> sparse_cases(const tessaline::SparseGraph& graph, int threads) {
  const int n = graph.size();
  const tessaline::SparseGraph* g = &graph;
  const std::string at = " (sparse) at " + std::to_string(threads) + " threads";
  return {
      {"characteristic_path_length" + at,
       [=](const Armed& armed) {
         Written w{{kLeftover}, {}};
         armed([&] { w.reals[0] = tessaline::characteristic_path_length(*g, 0, n, threads, kShared); });
         return w;
       },
       threads},
      {"unit_length_efficiency" + at,
       [=](const Armed& armed) {
         Written w{{kLeftover}, {}};
         armed([&] { w.reals[0] = tessaline::unit_length_efficiency(*g, threads, kShared); });
         return w;
       },
       threads},
      // A middle range of sources: its count of totals and their hop sums,
      // and its pairs weighted by hop count.
      {"path_length_counts" + at,
       [=](const Armed& armed) {
         Written w{{kLeftover, kLeftover}, {}};
         armed([&] {
           const tessaline::PathLengthCounts range =
               tessaline::path_length_counts(*g, n / 4, n - n / 4, threads, kShared);
           w.reals[0] = static_cast<double>(range.totals.size());
           w.reals[1] = 0.0;
           for (const tessaline::HopTotals& t : range.totals) w.reals[1] += static_cast<double>(t.hop_sum);
         });
         return w;
       },
       threads},
      {"efficiency_counts" + at,
       [=](const Armed& armed) {
         Written w{{kLeftover, kLeftover}, {}};
         armed([&] {
           const tessaline::EfficiencyCounts range =
               tessaline::efficiency_counts(*g, n / 4, n - n / 4, threads, kShared);
           w.reals[0] = static_cast<double>(range.pairs.size());
           w.reals[1] = 0.0;
           for (std::size_t h = 0; h < range.pairs.size(); ++h)
             w.reals[1] += static_cast<double>(range.pairs[h] * h);
         });
         return w;
       },
       threads},
      {"clustering_coefficients" + at,
       [=](const Armed& armed) {
         Written w{std::vector<double>(n, kLeftover), {}};
         armed([&] { tessaline::clustering_coefficients(*g, w.reals.data(), threads, kShared); });
         return w;
       },
       threads},
  };
}

// The weighted sparse forms, on the graph with the lengths of its matrix:
// every scratch of theirs is taken before the first output is written. (The
// local efficiency and the weighted clustering run the matrix forms' own
// loops, whose failures NeighbourhoodMeasuresAtEveryThreadCount covers.)
std::vector<Case> sparse_weighted_cases(const tessaline::SparseGraph& graph, int threads) {
  const int n = graph.size();
  const tessaline::SparseGraph* g = &graph;
  const std::string at = " (sparse, lengths) at " + std::to_string(threads) + " threads";
  return {
      {"mean_path_lengths" + at,
       [=](const Armed& armed) {
         Written w{std::vector<double>(n, kLeftover), {}};
         armed([&] { tessaline::mean_path_lengths(*g, w.reals.data(), threads, kShared); });
         return w;
       },
       threads},
      {"efficiency" + at,
       [=](const Armed& armed) {
         Written w{std::vector<double>(1 + n, kLeftover), {}};
         double* out = w.reals.data();
         armed([&] { out[0] = tessaline::efficiency(*g, out + 1, nullptr, threads, kShared); });
         return w;
       },
       threads},
  };
}

std::vector<Case> single_thread_sparse_cases(const tessaline::SparseGraph& graph) {
  const int n = graph.size();
  const tessaline::SparseGraph* g = &graph;
  return {
      {"reachable_set (sparse)",
       [=](const Armed& armed) {
         Written w{{kLeftover}, std::vector<int>(n, kIntegerLeftover)};
         armed([&] { w.reals[0] = tessaline::reachable_set(*g, 1, w.integers.data()); });
         return w;
       }},
      {"label_components (sparse)",
       [=](const Armed& armed) {
         Written w{{}, {kIntegerLeftover, kIntegerLeftover}};
         armed([&] {
           const tessaline::Components components = tessaline::label_components(*g);
           w.integers = {components.largest_label, components.largest_size};
         });
         return w;
       }},
  };
}

// The sparse local efficiency and the small-world measures of a graph held
// as compressed rows (every measure, E and E_loc included), with their
// outputs and the measures' values and labels as the written result.
std::vector<Case> sparse_small_world_cases(const tessaline::SparseGraph& graph, int threads) {
  const int n = graph.size();
  const tessaline::SparseGraph* g = &graph;
  const std::string at = " (sparse) at " + std::to_string(threads) + " threads";
  return {
      {"local_efficiency" + at,
       [=](const Armed& armed) {
         Written w{std::vector<double>(n + 1, kLeftover), {}};
         armed([&] { w.reals[0] = tessaline::local_efficiency(*g, w.reals.data() + 1, threads, kShared); });
         return w;
       },
       threads},
      {"measure_graph" + at,
       [=](const Armed& armed) {
         Written w{std::vector<double>(std::size(tessaline::kMeasureFields), kLeftover),
                   std::vector<int>(n, kIntegerLeftover)};
         armed([&] {
           const tessaline::GraphMeasures m = tessaline::measure_graph(*g, 0, true, threads, true);
           for (std::size_t k = 0; k < w.reals.size(); ++k)
             w.reals[k] = tessaline::kMeasureFields[k].value(m).value_or(-1.0);
           w.integers = m.labels;
         });
         return w;
       },
       threads},
  };
}

TEST(AllocationFailure, SparseSmallWorldMeasures) {
  const Input input = ring_with_chords(100, 3);
  const tessaline::SparseGraph graph = harness::sparse_graph_of(input.n, input.adjacency, 2);
  for (int threads : {1, 3})
    for (const Case& c : sparse_small_world_cases(graph, threads)) expect_clean_failures(c);
}

// On a heap that grants only the first few large blocks, a thread whose
// scratch cannot be allocated leaves its batches or nodes to the threads
// that got theirs: at 8 threads, with the first thread's scratch granted and
// later ones refused, the call must give its full result, the same bits as
// with every allocation granted, rather than fail.
int runs_that_got_by_without_large_blocks(const Case& c) {
  SCOPED_TRACE(c.name);
  const Written result = c.run([](const std::function<void()>& call) { call(); });
  int got_by = 0;
  for (long granted = 0; granted < 40; ++granted) {
    SCOPED_TRACE(::testing::Message() << granted << " large blocks granted");
    bool threw = false;
    long failures = 0;
    const Written starved = c.run([&](const std::function<void()>& call) {
      FailingAllocations heap(granted, 2000ul);
      try {
        call();
      } catch (const std::bad_alloc&) {
        threw = true;
      }
      failures = heap.failures();
    });
    if (threw) continue;
    EXPECT_TRUE(same_reals(starved.reals, result.reals));
    EXPECT_EQ(starved.integers, result.integers);
    got_by += failures > 0;
  }
  return got_by;
}

TEST(AllocationFailure, SparseFormsAndThreadsWithoutScratch) {
  const Input input = ring_with_chords(600, 3);
  const tessaline::SparseGraph graph = harness::sparse_graph_of(input.n, input.adjacency, 1);
  for (int threads : harness::kThreadCounts)
    for (const Case& c : sparse_cases(graph, threads)) expect_clean_failures(c);
  for (const Case& c : single_thread_sparse_cases(graph)) expect_clean_failures(c);
  // A smaller ring: the searches from every node make these the slow ones.
  const Input small = ring_with_chords(100, 3);
  const tessaline::SparseGraph weighted =
      harness::sparse_graph_of(small.n, small.adjacency, 1, small.weights.data());
  for (int threads : harness::kThreadCounts)
    for (const Case& c : sparse_weighted_cases(weighted, threads)) expect_clean_failures(c);
  const tessaline::AdjacencyView adjacency(input.adjacency.data(), input.n);
  std::vector<Case> threaded = sparse_cases(graph, 8);
  threaded.push_back({"unit_length_efficiency at 8 threads", [=](const Armed& armed) {
                        Written w{{kLeftover}, {}};
                        armed([&] { w.reals[0] = tessaline::unit_length_efficiency(adjacency, 8, kShared); });
                        return w;
                      }});
  for (const Case& c : threaded) EXPECT_GT(runs_that_got_by_without_large_blocks(c), 0) << c.name;
}

}  // namespace

namespace {

std::vector<Case> neighbourhood_cases(const Input& in, int threads) {
  const int n = in.n;
  const tessaline::AdjacencyView adjacency(in.adjacency.data(), n);
  const tessaline::WeightView weights(in.weights.data(), n);
  const std::string at = " at " + std::to_string(threads) + " threads";
  // The mean, then the nodes' values.
  const auto local = [=](bool with_lengths) {
    return [=](const Armed& armed) {
      Written w{std::vector<double>(1 + n, kLeftover), {}};
      double* out = w.reals.data();
      armed([&] {
        out[0] = with_lengths ? tessaline::local_efficiency(adjacency, weights, out + 1, threads, kShared)
                              : tessaline::local_efficiency(adjacency, out + 1, threads, kShared);
      });
      return w;
    };
  };
  return {
      {"local_efficiency" + at, local(false), threads},
      {"local_efficiency with lengths" + at, local(true), threads},
      {"weighted_clustering" + at,
       [=](const Armed& armed) {
         Written w{std::vector<double>(n, kLeftover), {}};
         armed([&] { tessaline::weighted_clustering(adjacency, weights, w.reals.data(), threads, kShared); });
         return w;
       },
       threads},
  };
}

TEST(AllocationFailure, NeighbourhoodMeasuresAtEveryThreadCount) {
  const Input input = ring_with_chords(16, 2);
  for (int threads : harness::kThreadCounts)
    for (const Case& c : neighbourhood_cases(input, threads)) expect_clean_failures(c);
}

// The network-based statistic: the statistics of one labelling, and the
// permutation extents of several, of a cohort of 12 nodes and 3 + 3
// subjects.
TEST(AllocationFailure, NetworkBasedStatisticAtEveryThreadCount) {
  constexpr int kNodes = 12;
  constexpr int kEdges = kNodes * (kNodes - 1) / 2;
  constexpr int kSubjects = 6;
  constexpr int kLabellings = 5;
  inputs::Engine rng(20261221);
  std::vector<double> values(static_cast<std::size_t>(kEdges) * kSubjects);
  for (double& v : values) v = inputs::uniform(rng, -3, 3) / 2.0;
  std::vector<unsigned char> labels(static_cast<std::size_t>(kSubjects) * kLabellings, 0);
  for (int k = 0; k < kLabellings; ++k) {
    for (int s = 0; s < kSubjects; ++s) labels[static_cast<std::size_t>(k) * kSubjects + s] = (s + k) % 2;
  }
  const tessaline::EdgeColumns columns{values.data(), kEdges, kSubjects};
  for (int threads : harness::kThreadCounts) {
    const std::string at = " at " + std::to_string(threads) + " threads";
    expect_clean_failures({"permutation_extents" + at,
                           [&](const Armed& armed) {
                             Written w{{}, std::vector<int>(kLabellings, kIntegerLeftover)};
                             armed([&] {
                               const std::vector<int> got = tessaline::permutation_extents(
                                   kNodes, columns, false, labels.data(), kLabellings, 0.5,
                                   tessaline::Tail::kBoth, threads, kShared);
                               std::copy(got.begin(), got.end(), w.integers.begin());
                             });
                             return w;
                           },
                           threads});
  }
  expect_clean_failures(
      {"edge_statistics", [&](const Armed& armed) {
         Written w{std::vector<double>(kEdges, kLeftover), {}};
         armed([&] { tessaline::edge_statistics(columns, true, labels.data(), w.reals.data()); });
         return w;
       }});
}

// Modules and the rich club: every allocation is scratch or the result, so
// each failure throws with the outputs as they were.
TEST(AllocationFailure, ModulesAndRichClub) {
  const Input input = ring_with_chords(60, 3);
  const tessaline::SparseGraph weighted =
      harness::sparse_graph_of(input.n, input.adjacency, 1, input.weights.data());
  const tessaline::SparseGraph* g = &weighted;
  std::vector<int> module(static_cast<std::size_t>(input.n));
  for (int u = 0; u < input.n; ++u) module[u] = u % 5;
  const std::vector<int>* m = &module;
  const int n = input.n;
  const std::vector<Case> cases = {
      {"modularity",
       [=](const Armed& armed) {
         Written w{{kLeftover}, {}};
         armed([&] { w.reals[0] = tessaline::modularity(*g, *m, 5, 1.0); });
         return w;
       }},
      {"louvain",
       [=](const Armed& armed) {
         Written w{{kLeftover}, std::vector<int>(n, kIntegerLeftover)};
         armed([&] {
           const tessaline::Partition p = tessaline::louvain(*g, 1.0, 3);
           w.reals[0] = p.modularity;
           w.integers = p.module;
         });
         return w;
       }},
      {"participation",
       [=](const Armed& armed) {
         Written w{std::vector<double>(n, kLeftover), {}};
         armed([&] { w.reals = tessaline::participation(*g, *m, 5); });
         return w;
       }},
      {"module_degree_z",
       [=](const Armed& armed) {
         Written w{std::vector<double>(n, kLeftover), {}};
         armed([&] { w.reals = tessaline::module_degree_z(*g, *m, 5); });
         return w;
       }},
      {"rich_club_coefficients",
       [=](const Armed& armed) {
         Written w{{kLeftover}, {}};
         armed([&] { w.reals = tessaline::rich_club_coefficients(*g); });
         return w;
       }},
  };
  for (const Case& c : cases) expect_clean_failures(c);
}

}  // namespace
