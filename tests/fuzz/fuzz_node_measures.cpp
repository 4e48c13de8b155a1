// Degree and clustering coefficient against the reference on any matrix:
// the exports, and the typed API, the clustering at 1, 2, 3 and 8 threads.
#include "fuzz/fuzz_input.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::Bytes bytes(data, size);
  const int n = fuzz::node_count(bytes, true);
  const harness::Leftovers left = fuzz::leftovers(bytes);
  const std::vector<int> adjacency = fuzz::adjacency(bytes, n);
  fuzz::require(harness::check_Rkfun(n, adjacency, left));
  fuzz::require(harness::check_Rcpfun(n, adjacency, left));
  if (n < 1) return 0;
  fuzz::require(harness::check_degrees(n, adjacency));
  fuzz::require(harness::check_clustering_coefficients(n, adjacency));
  return 0;
}
