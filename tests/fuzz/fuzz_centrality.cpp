// Betweenness against the reference, node and arc values by hops and with
// lengths (every bit pattern folded into what the library's contract takes:
// 0 or more, +infinity for no arc, no NaN), at 1, 2, 3 and 8 threads to the
// same bits, the matrix form and the sparse form of the same arcs; and with
// the raw bit patterns, negative and NaN included, only that nothing breaks
// and every thread count agrees.
#include <cmath>
#include <string>

#include "centrality/centrality.h"
#include "fuzz/fuzz_input.h"
#include "harness/sparse_forms.h"
#include "reference/reference.h"

namespace {

// Equal bits, or within a relative 1e-12 where both are finite.
bool close(double got, double want) {
  if (std::isfinite(got) && std::isfinite(want))
    return std::fabs(got - want) <= 1e-12 * std::fmax(std::fabs(got), std::fabs(want));
  return std::memcmp(&got, &want, sizeof got) == 0 || (std::isnan(got) && std::isnan(want));
}

bool same(double a, double b) {
  return std::memcmp(&a, &b, sizeof a) == 0 || (std::isnan(a) && std::isnan(b));
}

struct Run {
  std::vector<double> node, arc;
};

Run library_run(int n, const std::vector<int>& adjacency, const std::vector<double>* lengths, int threads) {
  Run run{std::vector<double>(static_cast<std::size_t>(n)), std::vector<double>(fuzz::square(n))};
  const tessaline::AdjacencyView view(adjacency.data(), n);
  const tessaline::DistanceView arc(run.arc.data(), n);
  const auto use = tessaline::ThreadUse::kAlways;
  if (lengths == nullptr) {
    tessaline::betweenness(view, run.node.data(), &arc, threads, use);
  } else {
    tessaline::betweenness(view, tessaline::WeightView(lengths->data(), n), run.node.data(), &arc, threads,
                           use);
  }
  return run;
}

void require_all(const std::vector<double>& got, const std::vector<double>& want,
                 bool (*equal)(double, double), const char* what) {
  for (std::size_t k = 0; k < got.size(); ++k) {
    if (equal(got[k], want[k])) continue;
    std::fprintf(stderr, "%s differ: element %zu, %.17g against %.17g\n", what, k, got[k], want[k]);
    std::abort();
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::Bytes bytes(data, size);
  const int n = fuzz::node_count(bytes, false);
  if (n < 1) return 0;
  const int mode = bytes.byte() % 3;  // hops, folded lengths, raw lengths
  const std::vector<int> adjacency = fuzz::adjacency(bytes, n);
  std::vector<double> lengths = fuzz::weights(bytes, n);
  if (mode == 1)
    for (double& w : lengths) w = std::isnan(w) ? 1.0 : std::fabs(w);
  const std::vector<double>* with = mode == 0 ? nullptr : &lengths;
  const Run one = library_run(n, adjacency, with, 1);
  for (int threads : {2, 3, 8}) {
    const Run got = library_run(n, adjacency, with, threads);
    require_all(got.node, one.node, same, "node values at several thread counts");
    require_all(got.arc, one.arc, same, "arc values at several thread counts");
  }
  const tessaline::SparseGraph sparse = harness::sparse_graph_of(n, adjacency, static_cast<unsigned>(size),
                                                                 with == nullptr ? nullptr : with->data());
  std::vector<double> node(static_cast<std::size_t>(n));
  tessaline::betweenness(sparse, node.data(), nullptr, 3, tessaline::ThreadUse::kAlways);
  require_all(node, one.node, same, "sparse and matrix node values");
  if (mode == 2) return 0;
  Run want{std::vector<double>(static_cast<std::size_t>(n)), std::vector<double>(fuzz::square(n))};
  reference::betweenness(n, adjacency.data(), with == nullptr ? nullptr : with->data(), want.node.data(),
                         want.arc.data());
  require_all(one.node, want.node, close, "library and reference node values");
  require_all(one.arc, want.arc, close, "library and reference arc values");
  return 0;
}
