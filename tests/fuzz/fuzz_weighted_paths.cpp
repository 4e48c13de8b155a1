// Weighted path lengths, distances and efficiency against the reference,
// with weights of any bit pattern.
#include "fuzz/fuzz_input.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::Bytes bytes(data, size);
  const int n = fuzz::node_count(bytes);
  const reference::Leftovers left = fuzz::leftovers(bytes);
  const std::vector<int> adjacency = fuzz::adjacency(bytes, n);
  const std::vector<double> weights = fuzz::weights(bytes, n);
  fuzz::require(reference::check_Rlpfun(n, adjacency, weights, left));
  fuzz::require(reference::check_Refficiencyfun(n, adjacency, weights, left));
  return 0;
}
