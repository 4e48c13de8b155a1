// Degree and clustering coefficient against the reference on any matrix.
#include "fuzz/fuzz_input.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::Bytes bytes(data, size);
  const int n = fuzz::node_count(bytes);
  const reference::Leftovers left = fuzz::leftovers(bytes);
  const std::vector<int> adjacency = fuzz::adjacency(bytes, n);
  fuzz::require(reference::check_Rkfun(n, adjacency, left));
  fuzz::require(reference::check_Rcpfun(n, adjacency, left));
  return 0;
}
