#include <algorithm>
#include <atomic>
#include <cstddef>
#include <stdexcept>
#include <string>

#include "core/parallel.h"
#include "core/physical_memory.h"
#include "core/scratch_pool.h"
#include "small_world/small_world.h"

namespace tessaline {
namespace {

// About what one thread holds while it builds and measures one reference
// graph: the edge list with its indices and the swaps' own copy and edge
// set, the sorting passes, the compressed rows, and a search's state per
// node; with weights, the dense matrices of the weighted measures. An
// estimate of the order, to hold the threads to half the physical memory as
// ScratchPool holds other per-thread scratch; the bits do not depend on it.
std::size_t bytes_per_reference(const ReferenceBatch& batch) {
  const auto n = static_cast<double>(batch.models.front().request.n);
  const auto m = static_cast<double>(batch.models.front().request.ends_length / 2);
  double bytes = 96.0 * m + 256.0 * n;
  for (const BatchModel& model : batch.models)
    if (model.weights.lengths != nullptr) bytes = std::max(bytes, 96.0 * m + 256.0 * n + 28.0 * n * n);
  return static_cast<std::size_t>(std::min(bytes, 1e18));
}

}  // namespace

void build_measured_reference(const BatchModel& model, UniformDraws& draws, bool efficiency,
                              bool local_efficiency, const std::function<int()>& measure_threads,
                              const std::function<void(const BuiltReference&)>& deliver) {
  const auto edges = static_cast<long long>(model.request.ends_length / 2);
  // Between the steps of a large graph, each of which polls within itself
  // or takes at most a pass or a sort of its edges.
  InterruptPoll poll;
  if (model.weights.lengths != nullptr) {
    const WeightedReferenceGraph built = build_weighted_reference_graph(model.request, draws);
    poll.check();
    const int threads = measure_threads();
    const GraphMeasures measures =
        measure_graph(built.graph.graph, edges, efficiency, threads, local_efficiency);
    const WeightedMeasures weighted = measure_weighted_graph(built.edges, model.weights, measures, threads);
    deliver(BuiltReference{built.graph.graph, built.graph.swaps, measures, &weighted, &built.edges});
    return;
  }
  const SparseReferenceGraph built = build_sparse_reference_graph(model.request, draws);
  poll.check();
  const GraphMeasures measures =
      measure_graph(built.graph, edges, efficiency, measure_threads(), local_efficiency);
  deliver(BuiltReference{built.graph, built.swaps, measures, nullptr, nullptr});
}

// Why the streams are independent, and why no thread count or chunking can
// change a bit. The graph of (reference r, model k) of network i is drawn
// from Philox blocks at the counters (b, k << 28, r, i), b = 0, 1, ...: a
// set of counters no other place shares. Philox under one key is a
// bijection of the counter built to be indistinguishable from a random
// function (it passes TestU01's BigCrush for every counter pattern its
// authors tried, sequential ones included), so distinct counters give
// outputs as good as independent, and the places' streams are disjoint
// slices of that one function, not overlapping runs of a sequence. A graph
// is then a function of (key, i, r, k) and the request alone: whichever
// thread takes it, in whatever order, in this batch or in another holding
// other references of the network, it takes the same draws, makes the same
// swaps and is measured to the same bits (every measure gives the same bits
// at every thread count). The sink writes it to its own item's slots, so
// the result is assembled by place, never by order of completion.
//
// The references share out over the threads one graph at a time, the
// calling thread watching for an interrupt rather than building (see
// CallingThread::kWatches): so at 10^6 nodes an interrupt is seen within
// the poll interval, and each thread stops at its next poll. The swaps of
// a graph run on one thread, each swap depending on the last; its measures
// take the threads that the graphs in hand at that moment leave over, so a
// batch of one graph is measured on every thread and the last graphs of a
// batch on the threads the others have left. Each thread holds one graph
// at a time, and the threads are held to what half the physical memory
// holds.
void build_reference_batch(const ReferenceBatch& batch, int threads, const ReferenceSink& sink) {
  if (batch.models.empty() || batch.references.empty()) return;
  for (const BatchModel& model : batch.models) {
    const std::string problem = edge_list_problem(model.request);
    if (!problem.empty()) throw std::invalid_argument(problem);
  }
  const int model_count = static_cast<int>(batch.models.size());
  const long long items_wanted = static_cast<long long>(batch.references.size()) * model_count;
  if (items_wanted > 0x7FFFFFFF) throw std::length_error("too many reference graphs in one batch");
  const int items = static_cast<int>(items_wanted);
  threads = std::max(1, threads);
  int graphs_at_once = std::min(threads, items);
  graphs_at_once =
      ScratchPool<char>::affordable(graphs_at_once, bytes_per_reference(batch), physical_memory_bytes() / 2);
  // The graphs in hand now, this one among them.
  std::atomic<int> in_hand{0};
  struct Holding {
    std::atomic<int>& count;
    explicit Holding(std::atomic<int>& c) : count(c) { count.fetch_add(1); }
    ~Holding() { count.fetch_sub(1); }
  };
  const auto measure_threads = [&] { return std::max(1, threads / std::max(1, in_hand.load())); };
  parallel_for(
      graphs_at_once, items, [] { return 0; },
      [&](int item, int&) {
        const Holding holding(in_hand);
        const int at = item / model_count;
        const int k = item % model_count;
        StreamDraws draws(batch.key,
                          StreamPlace{batch.network, batch.references[static_cast<std::size_t>(at)],
                                      static_cast<std::uint32_t>(k)});
        build_measured_reference(batch.models[static_cast<std::size_t>(k)], draws, batch.efficiency,
                                 batch.local_efficiency, measure_threads,
                                 [&](const BuiltReference& built) { sink(at, k, built); });
      },
      CallingThread::kWatches);
}

}  // namespace tessaline
