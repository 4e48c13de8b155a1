// Modularity, Louvain, participation, within-module z and the rich club
// against the reference on any undirected weighted graph the bytes make:
// weight 1, tied weights or positive finite bit patterns (from the smallest
// subnormal up), loops, isolated nodes, any partition, resolution and seed.
#include <cmath>
#include <cstring>
#include <vector>

#include "fuzz/fuzz_input.h"
#include "harness/modules_check.h"

namespace {

// A finite double above 0 from any bits: the sign cleared, an infinity or
// NaN folded into the finite range, zero taken to the smallest subnormal.
double positive(fuzz::Bytes& bytes) {
  double x = std::fabs(bytes.real());
  if (!std::isfinite(x)) x = 1.0 + static_cast<double>(bytes.byte());
  return x == 0.0 ? 4.9406564584124654e-324 : x;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::Bytes bytes(data, size);
  int n = fuzz::node_count(bytes, true);
  if (n < 0) n = 0;
  const std::vector<int> adjacency = fuzz::adjacency(bytes, n);
  const int kind = bytes.byte() % 3;
  const double ties[] = {0.5, 1.0, 2.0, 0.1, 0.3, 1e-300, 1e300};
  std::vector<double> weights(fuzz::square(n), 0.0);
  for (int j = 0; j < n; ++j) {
    for (int i = 0; i <= j; ++i) {
      // An edge where either entry is 1; the diagonal's 1 is a loop.
      const std::size_t ij = static_cast<std::size_t>(i) + static_cast<std::size_t>(j) * n;
      const std::size_t ji = static_cast<std::size_t>(j) + static_cast<std::size_t>(i) * n;
      if (adjacency[ij] != 1 && adjacency[ji] != 1) continue;
      const double w = kind == 0 ? 1.0 : kind == 1 ? ties[bytes.byte() % 7] : positive(bytes);
      weights[ij] = weights[ji] = w;
    }
  }
  const int modules = n == 0 ? 0 : 1 + bytes.byte() % n;
  std::vector<int> module(static_cast<std::size_t>(n));
  for (int& m : module) m = bytes.byte() % modules;
  const double resolutions[] = {1.0, 0.0, 0.5, 2.0, 1e-3, 30.0, 1.0, 1.0};
  const double resolution = resolutions[bytes.byte() % 8];
  const std::uint64_t seed = static_cast<std::uint64_t>(bytes.word()) << 32 | bytes.word();
  fuzz::require(harness::check_modules(n, weights, kind != 0, module, modules, resolution, seed));
  return 0;
}
