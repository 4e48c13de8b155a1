// The network-based statistic per permutation on the case BCT's nbs_bct
// was timed on (219 regions, 8 + 8 subjects, threshold 3.1), beside the
// plain reference's statistics and components of the same labellings: the
// library's permutation extents on 1 thread and on all, each iteration one
// permutation.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstddef>
#include <random>
#include <thread>
#include <vector>

#include "inference/inference.h"
#include "reference/reference.h"

namespace {

constexpr int kNodes = 219;
constexpr int kSubjects = 16;
// One value per unordered pair of regions: 219 * 218 / 2 = 23871.
constexpr int kEdges = kNodes * (kNodes - 1) / 2;
constexpr int kLabellings = 256;
constexpr double kThreshold = 3.1;

struct Cohort {
  std::vector<double> values;
  std::vector<unsigned char> labels;

  Cohort()
      : values(static_cast<std::size_t>(kEdges) * kSubjects),
        labels(static_cast<std::size_t>(kSubjects) * kLabellings) {
    std::mt19937_64 rng(1);
    std::normal_distribution<double> normal;
    for (double& v : values) v = normal(rng);
    for (int k = 0; k < kLabellings; ++k) {
      unsigned char* column = labels.data() + static_cast<std::size_t>(k) * kSubjects;
      // The labels start at zero, so each column gets eight 0s and eight 1s; the shuffle changes
      // their order but not the group sizes.
      std::fill(column + kSubjects / 2, column + kSubjects, 1);
      std::shuffle(column, column + kSubjects, rng);
    }
  }
};

// Built on first use and shared by both benchmarks, which call it before their timed loops so that
// drawing the data is not measured.
const Cohort& cohort() {
  static const Cohort data;
  return data;
}

void library_permutations(benchmark::State& state) {
  const Cohort& c = cohort();
  const tessaline::EdgeColumns columns{c.values.data(), kEdges, kSubjects};
  const int threads = static_cast<int>(state.range(0));
  for (auto _ : state) {
    benchmark::DoNotOptimize(tessaline::permutation_extents(
        kNodes, columns, false, c.labels.data(), kLabellings, kThreshold, tessaline::Tail::kBoth, threads));
  }
  // One iteration runs all 256 labellings, so items per second counts permutations and compares
  // directly with the reference, which does one per iteration.
  state.SetItemsProcessed(state.iterations() * kLabellings);
}

void reference_permutations(benchmark::State& state) {
  const Cohort& c = cohort();
  std::vector<double> t(kEdges);
  std::vector<int> component(kEdges);
  int k = 0;
  for (auto _ : state) {
    const unsigned char* column = c.labels.data() + static_cast<std::size_t>(k) * kSubjects;
    reference::nbs_statistics(kEdges, kSubjects, c.values.data(), false, column, t.data());
    benchmark::DoNotOptimize(reference::nbs_components(kNodes, t.data(), kThreshold, 0, component.data()));
    // Steps through the same labellings the library gets, returning to column 0 after column 255.
    k = (k + 1) % kLabellings;
  }
  state.SetItemsProcessed(state.iterations());
}

}  // namespace

// Wall time is used because the default clock counts the main thread's CPU time, which would leave
// out work done on other threads.
BENCHMARK(library_permutations)
    ->Arg(1)
    ->Arg(static_cast<int>(std::thread::hardware_concurrency()))
    ->UseRealTime();
BENCHMARK(reference_permutations)->UseRealTime();

BENCHMARK_MAIN();
