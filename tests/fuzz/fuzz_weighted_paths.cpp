// Weighted path lengths, distances and efficiency against the reference,
// with weights of any bit pattern: the exports, and the typed API at 1, 2, 3
// and 8 threads, the matrix forms and the sparse forms (with the local
// efficiency and the weighted clustering) on the same arcs.
#include "fuzz/fuzz_input.h"
#include "harness/sparse_forms.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::Bytes bytes(data, size);
  const int n = fuzz::node_count(bytes, false);
  const harness::Leftovers left = fuzz::leftovers(bytes);
  const std::vector<int> adjacency = fuzz::adjacency(bytes, n);
  const std::vector<double> weights = fuzz::weights(bytes, n);
  fuzz::require(harness::check_Rlpfun(n, adjacency, weights, left));
  fuzz::require(harness::check_Refficiencyfun(n, adjacency, weights, left));
  if (n < 1) return 0;
  fuzz::require(harness::check_mean_path_lengths(n, adjacency, weights));
  fuzz::require(harness::check_efficiency(n, adjacency, weights));
  fuzz::require(harness::check_sparse_weighted_forms(n, adjacency, weights, tessaline::NO_CUT_OFF,
                                                     static_cast<unsigned>(size)));
  return 0;
}
