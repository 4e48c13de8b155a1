// Hop search, components and characteristic path length against the
// reference, on any matrix, node and divisor the bytes choose: the exports,
// and the typed API wherever the input is valid for it, the characteristic
// path length at 1, 2, 3 and 8 threads; and the sparse forms of the hop and
// node measures on the same graph, built from its edge list.
#include "fuzz/fuzz_input.h"
#include "harness/sparse_forms.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::Bytes bytes(data, size);
  const int n = fuzz::node_count(bytes, true);
  const harness::Leftovers left = fuzz::leftovers(bytes);
  const int first = fuzz::node(bytes, n);
  const int second = fuzz::node(bytes, n);
  const int divisor = bytes.byte() < 128 ? n : bytes.integer();
  const std::vector<int> adjacency = fuzz::adjacency(bytes, n);

  fuzz::require(harness::check_Rconnex_components(n, adjacency, left));
  if (n >= 1) fuzz::require(harness::check_label_components(n, adjacency));
  for (int node : {first, second}) {
    fuzz::require(harness::check_Rreachable_component(node, n, adjacency, left));
    fuzz::require(
        harness::check_reachable_component(node > INT_MIN ? node - 1 : INT_MAX, n, adjacency, left));
    fuzz::require(harness::check_Rcharac_path_length(node, n, divisor, adjacency, left));
    if (node < 1 || node > n) continue;
    fuzz::require(harness::check_reachable_set(node - 1, n, adjacency));
    fuzz::require(harness::check_characteristic_path_length(node - 1, n, divisor, adjacency));
  }
  if (n >= 1 && first >= 1 && first <= n)
    fuzz::require(harness::check_sparse_forms(n, adjacency, first - 1, divisor, static_cast<unsigned>(size)));
  return 0;
}
