// Hop search, components and characteristic path length against the
// reference, on any matrix, node and divisor the bytes choose.
#include "fuzz/fuzz_input.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::Bytes bytes(data, size);
  const int n = fuzz::node_count(bytes);
  const reference::Leftovers left = fuzz::leftovers(bytes);
  const int first = fuzz::node(bytes, n);
  const int second = fuzz::node(bytes, n);
  const int divisor = bytes.byte() < 128 ? n : bytes.integer();
  const std::vector<int> adjacency = fuzz::adjacency(bytes, n);

  fuzz::require(reference::check_Rconnex_components(n, adjacency, left));
  for (int node : {first, second}) {
    fuzz::require(reference::check_Rreachable_component(node, n, adjacency, left));
    fuzz::require(
        reference::check_reachable_component(node > INT_MIN ? node - 1 : INT_MAX, n, adjacency, left));
    fuzz::require(reference::check_Rcharac_path_length(node, n, divisor, adjacency, left));
  }
  return 0;
}
