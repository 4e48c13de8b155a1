// The small-world family against the reference: the measures of a graph,
// and a reference graph built from an edge list that the bytes may make
// wrong in every way a caller can (ends outside 1..n, far outside, a node
// joined to itself, an edge given twice, an odd count of ends). A refused
// list must be refused before anything is built; an accepted one must give
// the graph and the measures of the matrix forms and the reference, in the
// row-bits and in the sparse form (see check_reference_graph).
#include <stdexcept>
#include <string>

#include "fuzz/fuzz_input.h"
#include "rewiring/rewiring.h"
#include "small_world/small_world.h"

namespace {

// Mostly an end of an edge of the graph, else any int.
int end_of(fuzz::Bytes& bytes, int n) {
  const std::uint8_t b = bytes.byte();
  if (b < 224 && n > 0) return b % n + 1;
  const int special[] = {0, -1, n + 1, INT_MIN, INT_MAX, 1000000000, 2000000, n};
  return special[b % 8];
}

// Draws that count how many were taken: none may be taken for a refused list.
struct CountedDraws final : tessaline::UniformDraws {
  std::int64_t below(std::int64_t) override {
    ++taken;
    return 0;
  }
  long taken = 0;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::Bytes bytes(data, size);
  const int n = bytes.byte() % 41;
  const std::vector<int> graph = fuzz::adjacency(bytes, n);
  // The measures take a simple graph: the pairs where both entries are 1.
  std::vector<int> simple(fuzz::square(n), 0);
  for (int j = 0; j < n; ++j)
    for (int i = 0; i < n; ++i) {
      const std::size_t at = static_cast<std::size_t>(i) + static_cast<std::size_t>(j) * n;
      const std::size_t mirror = static_cast<std::size_t>(j) + static_cast<std::size_t>(i) * n;
      simple[at] = i != j && graph[at] == 1 && graph[mirror] == 1;
    }
  fuzz::require(harness::check_graph_measures(n, simple));

  const tessaline::ReferenceModel models[] = {
      tessaline::ReferenceModel::kRewire, tessaline::ReferenceModel::kLatticize,
      tessaline::ReferenceModel::kGnm, tessaline::ReferenceModel::kRing, tessaline::ReferenceModel::kGiven};
  const tessaline::ReferenceModel model = models[bytes.byte() % 5];
  const long long swaps = bytes.byte() * 3;
  const bool connected = bytes.byte() & 1;
  const std::uint64_t seed = bytes.word();
  // The edges of the graph, each once, then now and then one end changed
  // or one edge repeated; or ends straight from the bytes.
  std::vector<int> ends;
  const std::uint8_t shape = bytes.byte();
  if (shape < 160) {
    for (int j = 0; j < n; ++j)
      for (int i = 0; i < j; ++i)
        if (simple[static_cast<std::size_t>(i) + static_cast<std::size_t>(j) * n] == 1) {
          ends.push_back(i + 1);
          ends.push_back(j + 1);
        }
    if (shape >= 96 && !ends.empty()) {
      const std::size_t at = bytes.byte() % ends.size();
      if (shape & 1)
        ends[at] = end_of(bytes, n);
      else
        ends.insert(ends.end(), {ends[at & ~std::size_t{1}], ends[at | 1]});
    }
  } else {
    const int count = bytes.byte() % 96;
    for (int k = 0; k < count; ++k) ends.push_back(end_of(bytes, n));
  }

  const tessaline::ReferenceRequest request{n, ends.data(), ends.size(), model, swaps, connected};
  if (tessaline::edge_list_problem(request).empty()) {
    fuzz::require(harness::check_reference_graph(n, ends, model, swaps, connected, seed));
    return 0;
  }
  // Every form that takes an edge list refuses it before any draw: the
  // row-bits and sparse builds, and the sparse measures of a network.
  CountedDraws draws;
  int refused = 0;
  const auto refuses = [&](auto&& build) {
    try {
      build();
    } catch (const std::invalid_argument&) {
      ++refused;
    }
  };
  refuses([&] { tessaline::build_reference_graph(request, draws); });
  refuses([&] { tessaline::build_sparse_reference_graph(request, draws); });
  refuses([&] { tessaline::measure_edge_list(n, ends.data(), ends.size(), true, 1); });
  if (refused != 3 || draws.taken != 0)
    fuzz::require(harness::Verdict{false, "a refused edge list was built"});
  return 0;
}
