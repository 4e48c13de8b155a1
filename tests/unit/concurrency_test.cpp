// Calls whose outputs are distinct may run at once and share their inputs:
// several threads run every measure on the same matrices, each into vectors
// of its own, and must get exactly the single-threaded results. Run under
// ThreadSanitizer (make tsan), this also shows the calls share no data.
#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

#include "harness/random_inputs.h"
#include "interface/tessaline.h"
#include "unit/graphs.h"

namespace {

struct SharedInput {
  int n;
  std::vector<int> adjacency;
  std::vector<double> weights;
};

std::vector<SharedInput> shared_inputs() {
  inputs::Engine rng(20261220);
  std::vector<SharedInput> all;
  for (int n : {1, 17, 40, 64}) {
    SharedInput input{n, inputs::random_adjacency(rng, n), inputs::random_weights(rng, n)};
    all.push_back(std::move(input));
  }
  // A connected graph, so the path lengths run over every node.
  Graph ring = cycle(48);
  all.push_back(SharedInput{48, ring.adjacency, std::vector<double>(48 * 48, 0.5)});
  return all;
}

// Every measure on one input, each output appended in turn. The generators
// write into matrices of this call's own.
std::vector<double> every_measure(const SharedInput& input) {
  const int n = input.n;
  const int* adjacency = input.adjacency.data();
  std::vector<double> all;
  auto append = [&all](const std::vector<double>& out) { all.insert(all.end(), out.begin(), out.end()); };

  std::vector<double> components(n + 3);
  Rconnex_components(&n, adjacency, components.data());
  append(components);
  for (int node = 1; node <= n; node += 7) {
    std::vector<double> reached(n + 1);
    Rreachable_component(&node, &n, adjacency, reached.data());
    append(reached);
  }
  const int largest = static_cast<int>(components[n]);
  const int size = static_cast<int>(components[n + 1]);
  std::vector<double> length(1);
  Rcharac_path_length(&largest, &n, &size, adjacency, length.data());
  append(length);

  std::vector<double> per_node(n);
  Rkfun(&n, adjacency, per_node.data());
  append(per_node);
  Rcpfun(&n, adjacency, per_node.data());
  append(per_node);
  Rlpfun(&n, adjacency, input.weights.data(), per_node.data());
  append(per_node);

  std::vector<double> efficiency(1), distances(static_cast<std::size_t>(n) * n);
  Refficiencyfun(&n, adjacency, input.weights.data(), per_node.data(), efficiency.data(), distances.data());
  append(per_node);
  append(efficiency);
  append(distances);

  const int m = n * (n - 1) / 3;
  std::vector<int> lattice(static_cast<std::size_t>(n) * n, 7);
  Rregsim(&n, &m, lattice.data());
  append(std::vector<double>(lattice.begin(), lattice.end()));
  return all;
}

TEST(Concurrency, SharedInputsDistinctOutputs) {
  const std::vector<SharedInput> inputs = shared_inputs();
  std::vector<std::vector<double>> single;
  for (const SharedInput& input : inputs) single.push_back(every_measure(input));

  const int threads = 8;
  const int rounds = 10;
  std::vector<std::vector<std::vector<double>>> got(threads);
  std::atomic<int> ready{0};
  std::vector<std::thread> workers;
  for (int t = 0; t < threads; ++t) {
    workers.emplace_back([&, t] {
      // Start together, so the calls overlap rather than run one by one.
      ready.fetch_add(1);
      while (ready.load() < threads) std::this_thread::yield();
      for (int round = 0; round < rounds; ++round) {
        // Each thread walks the inputs from a different one, so different
        // measures read the same matrix at the same moment.
        for (std::size_t k = 0; k < inputs.size(); ++k) {
          const std::size_t which = (k + static_cast<std::size_t>(t)) % inputs.size();
          if (round == 0 && k == 0) got[t].resize(inputs.size());
          got[t][which] = every_measure(inputs[which]);
        }
      }
    });
  }
  for (std::thread& worker : workers) worker.join();

  for (int t = 0; t < threads; ++t) {
    for (std::size_t k = 0; k < inputs.size(); ++k) {
      EXPECT_TRUE(same_bits(got[t][k], single[k])) << "thread " << t << ", input " << k;
    }
  }
}

}  // namespace
