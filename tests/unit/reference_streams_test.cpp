// The library's streams of draws and the batch of reference graphs built on
// many threads from them: Philox against its authors' known answers, exact
// bounded draws, places that never share a draw, a batch that gives every
// reference the same bits at every thread count and in every split, and an
// interrupt that stops every thread of a batch. Run under ThreadSanitizer by
// make tsan.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <map>
#include <random>
#include <set>
#include <thread>
#include <utility>
#include <vector>

#include "core/guard.h"
#include "core/host.h"
#include "core/interrupt.h"
#include "core/parallel.h"
#include "rewiring/rewiring.h"
#include "small_world/small_world.h"

namespace {

using tessaline::PhiloxBlock;
using tessaline::PhiloxKey;
using tessaline::StreamDraws;
using tessaline::StreamPlace;

// Salmon et al.'s known answers for Philox4x32-10 (the Random123 release's
// kat_vectors): the zero counter and key, all ones, and the digits of pi.
TEST(ReferenceStreams, PhiloxGivesItsKnownAnswers) {
  struct Case {
    PhiloxBlock counter;
    PhiloxKey key;
    PhiloxBlock expected;
  };
  const Case cases[] = {
      {{0u, 0u, 0u, 0u}, {0u, 0u}, {0x6627e8d5u, 0xe169c58du, 0xbc57ac4cu, 0x9b00dbd8u}},
      {{0xffffffffu, 0xffffffffu, 0xffffffffu, 0xffffffffu},
       {0xffffffffu, 0xffffffffu},
       {0x408f276du, 0x41c83b0eu, 0xa20bc7c6u, 0x6d5451fdu}},
      {{0x243f6a88u, 0x85a308d3u, 0x13198a2eu, 0x03707344u},
       {0xa4093822u, 0x299f31d0u},
       {0xd16cfe09u, 0x94fdccebu, 0x5001e420u, 0x24126ea1u}},
  };
  for (const Case& c : cases) EXPECT_EQ(tessaline::philox4x32(c.counter, c.key), c.expected);
}

// A stream is its place's alone: the same place gives the same words, and
// each other place (network, reference or model apart, or another key)
// others; a stream runs on across blocks without repeating one.
TEST(ReferenceStreams, EveryPlaceHasItsOwnWords) {
  const std::uint32_t seed_words[6] = {1, 2, 3, 4, 5, 6};
  const PhiloxKey key = tessaline::stream_key(seed_words, 6);
  const std::uint32_t other_words[6] = {1, 2, 3, 4, 5, 7};
  const PhiloxKey other_key = tessaline::stream_key(other_words, 6);
  EXPECT_NE(key, other_key);
  const auto words = [](PhiloxKey k, StreamPlace place) {
    StreamDraws draws(k, place);
    std::vector<std::uint32_t> out(64);
    for (std::uint32_t& w : out) w = draws.next_word();
    return out;
  };
  const std::vector<std::uint32_t> first = words(key, {0, 0, 0});
  EXPECT_EQ(words(key, {0, 0, 0}), first);
  std::set<std::uint32_t> distinct(first.begin(), first.end());
  EXPECT_EQ(distinct.size(), first.size());
  for (const StreamPlace place : {StreamPlace{1, 0, 0}, StreamPlace{0, 1, 0}, StreamPlace{0, 0, 1}})
    EXPECT_NE(words(key, place), first);
  EXPECT_NE(words(other_key, {0, 0, 0}), first);
}

// Uniform bounded draws, tested where a biased map would show most: a
// bound of 3 * 2^30 leaves 2^30 of the 2^32 words over, so taking a word
// modulo the bound, or a multiply without its rejection, puts half of the
// draws below 2^30 instead of a third. With 30000 draws the share's SE is
// 0.0027, so 5 SE from 1/3 misses a bias of 1/6 with probability far below
// 10^-12 and fails an exact draw with probability below 10^-6. The same for
// 3 * 2^61, past 2^32, which takes two words a draw and where the modulo
// would give 3/8 (15 SE away); and for a small bound,
// by a chi-square test at p = 0.001 over 7 cells of 10000 draws each,
// which detects a 4 % excess in one cell with power above 0.99.
TEST(ReferenceStreams, BoundedDrawsAreUniform) {
  const std::uint32_t seed_words[1] = {2024};
  StreamDraws draws(tessaline::stream_key(seed_words, 1), StreamPlace{3, 5, 1});
  for (const std::int64_t bound : {std::int64_t{3} << 30, std::int64_t{3} << 61}) {
    int below_a_third = 0;
    const int count = 30000;
    for (int k = 0; k < count; ++k) {
      const std::int64_t x = draws.below(bound);
      ASSERT_GE(x, 0);
      ASSERT_LT(x, bound);
      below_a_third += x < bound / 3;
    }
    const double share = static_cast<double>(below_a_third) / count;
    EXPECT_NEAR(share, 1.0 / 3, 5 * std::sqrt(2.0 / 9 / count)) << "bound " << bound;
  }
  std::vector<int> cells(7);
  for (int k = 0; k < 70000; ++k) ++cells[static_cast<std::size_t>(draws.below(7))];
  double chi_square = 0.0;
  for (const int c : cells) chi_square += (c - 10000.0) * (c - 10000.0) / 10000.0;
  EXPECT_LT(chi_square, 22.458);  // the 0.999 quantile of chi-square on 6 degrees of freedom
  EXPECT_EQ(draws.below(1), 0);
}

// A connected G(n, m) as 1-based ends: a ring, then random chords.
std::vector<int> network_ends(int n, int chords, unsigned seed) {
  std::mt19937 engine(seed);
  std::set<std::pair<int, int>> pairs;
  for (int i = 0; i < n; ++i) pairs.insert(std::minmax(i, (i + 1) % n));
  while (static_cast<int>(pairs.size()) < n + chords) {
    const int a = static_cast<int>(engine() % static_cast<unsigned>(n));
    const int b = static_cast<int>(engine() % static_cast<unsigned>(n));
    if (a != b) pairs.insert(std::minmax(a, b));
  }
  std::vector<int> ends;
  for (const auto& [a, b] : pairs) {
    ends.push_back(a + 1);
    ends.push_back(b + 1);
  }
  return ends;
}

tessaline::ReferenceRequest request_of(const std::vector<int>& ends, int n, tessaline::ReferenceModel model,
                                       long long swaps, long long patience = 0) {
  tessaline::ReferenceRequest request;
  request.n = n;
  request.ends = ends.data();
  request.ends_length = ends.size();
  request.model = model;
  request.swaps = swaps;
  request.patience = patience;
  request.keep_connected = true;
  return request;
}

// What the sink saw of one graph: its edges and the bits of its measures.
struct Seen {
  std::vector<int> edges;
  std::vector<double> values;
  bool operator==(const Seen& other) const {
    if (edges != other.edges || values.size() != other.values.size()) return false;
    for (std::size_t k = 0; k < values.size(); ++k)
      if (std::memcmp(&values[k], &other.values[k], sizeof(double)) != 0) return false;
    return true;
  }
};

Seen seen_of(const tessaline::SparseGraph& graph, const tessaline::GraphMeasures& measures,
             const tessaline::ReferenceSwaps& swaps) {
  Seen seen;
  const auto edges = static_cast<long long>(graph.arcs() / 2);
  seen.edges.resize(static_cast<std::size_t>(2 * edges));
  tessaline::write_edge_list(graph, seen.edges.data(), seen.edges.data() + edges, edges);
  for (const tessaline::MeasureField& field : tessaline::kMeasureFields) {
    const std::optional<double> value = field.value(measures);
    seen.values.push_back(value ? *value : -1.0);
  }
  seen.values.push_back(static_cast<double>(swaps.attempted));
  seen.values.push_back(static_cast<double>(swaps.accepted));
  return seen;
}

// (reference place, model) -> what the batch made of it.
using BatchResult = std::map<std::pair<std::uint32_t, int>, Seen>;

BatchResult run_batch(const tessaline::ReferenceBatch& batch, int threads) {
  std::vector<Seen> slots(batch.references.size() * batch.models.size());
  tessaline::build_reference_batch(
      batch, threads, [&](int item, int model, const tessaline::BuiltReference& b) {
        slots[static_cast<std::size_t>(item) * batch.models.size() + static_cast<std::size_t>(model)] =
            seen_of(b.graph, b.measures, b.swaps);
      });
  BatchResult result;
  for (std::size_t r = 0; r < batch.references.size(); ++r)
    for (std::size_t k = 0; k < batch.models.size(); ++k)
      result[{batch.references[r], static_cast<int>(k)}] = slots[r * batch.models.size() + k];
  return result;
}

// Every reference of a batch is its place's graph: the same bits at 1, 2,
// 3 and 8 threads, in a batch of other places in another order, and the
// graph that its stream gives when drawn alone.
TEST(ReferenceStreams, BatchGivesEveryPlaceTheSameGraphAtEveryThreadCountAndSplit) {
  const int n = 60;
  const std::vector<int> ends = network_ends(n, 90, 7);
  const long long m = static_cast<long long>(ends.size() / 2);
  for (const tessaline::ReferenceModel random :
       {tessaline::ReferenceModel::kRewire, tessaline::ReferenceModel::kGnm}) {
    tessaline::ReferenceBatch batch;
    batch.models = {{request_of(ends, n, random, 10 * m), {}},
                    {request_of(ends, n, tessaline::ReferenceModel::kLatticize, 200 * m, 10 * m), {}}};
    const std::uint32_t words[6] = {11, 12, 13, 14, 15, 16};
    batch.key = tessaline::stream_key(words, 6);
    batch.network = 2;
    batch.efficiency = true;
    batch.local_efficiency = true;
    batch.references = {0, 1, 2, 3, 4, 5, 6};
    const BatchResult whole = run_batch(batch, 1);
    for (const int threads : {2, 3, 8})
      EXPECT_TRUE(run_batch(batch, threads) == whole) << threads << " threads";
    tessaline::ReferenceBatch part = batch;
    part.references = {5, 2};
    for (const auto& [place, seen] : run_batch(part, 3)) EXPECT_TRUE(seen == whole.at(place)) << place.first;
    for (int k = 0; k < 2; ++k) {
      StreamDraws draws(batch.key, StreamPlace{2, 4, static_cast<std::uint32_t>(k)});
      const tessaline::SparseReferenceGraph alone =
          tessaline::build_sparse_reference_graph(batch.models[static_cast<std::size_t>(k)].request, draws);
      const tessaline::GraphMeasures measures = tessaline::measure_graph(alone.graph, m, true, 1, true);
      EXPECT_TRUE(seen_of(alone.graph, measures, alone.swaps) == whole.at({4u, k}));
    }
    // Distinct places draw distinct graphs.
    EXPECT_NE(whole.at({0u, 0}).edges, whole.at({1u, 0}).edges);
  }
}

// A host whose interrupt comes up a set time after the test starts, and
// which counts the threads that asked it.
struct LateInterrupt {
  static std::chrono::steady_clock::time_point& at() {
    static std::chrono::steady_clock::time_point when;
    return when;
  }
  static std::thread::id& entering() {
    static std::thread::id id;
    return id;
  }
  static std::atomic<int>& foreign_polls() {
    static std::atomic<int> count{0};
    return count;
  }
  static bool pending() {
    if (std::this_thread::get_id() != entering()) foreign_polls().fetch_add(1);
    return std::chrono::steady_clock::now() >= at();
  }
};

class WorkerInterrupt : public ::testing::Test {
 protected:
  void SetUp() override {
    LateInterrupt::entering() = std::this_thread::get_id();
    LateInterrupt::foreign_polls() = 0;
    LateInterrupt::at() = std::chrono::steady_clock::now() + std::chrono::milliseconds(200);
    tessaline::HostHooks hooks = tessaline::default_host_hooks();
    hooks.interrupt_pending = &LateInterrupt::pending;
    tessaline::set_host_hooks(hooks);
  }
  void TearDown() override { tessaline::set_host_hooks(tessaline::default_host_hooks()); }
  static double seconds_since(std::chrono::steady_clock::time_point t) {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - t).count();
  }
};

// Workers whose items poll run until the entering thread, done with its own
// items and waiting (kWorks) or running none (kWatches), sees the host's
// interrupt: they stop at their next poll, the host is asked from the
// entering thread alone, and Interrupted reaches the caller.
TEST_F(WorkerInterrupt, WorkersStopAtTheirNextPollOnceTheEnteringThreadSeesIt) {
  for (const auto calling : {tessaline::CallingThread::kWorks, tessaline::CallingThread::kWatches}) {
    LateInterrupt::at() = std::chrono::steady_clock::now() + std::chrono::milliseconds(200);
    const auto start = std::chrono::steady_clock::now();
    const std::thread::id entering = std::this_thread::get_id();
    std::atomic<int> on_entering{0};
    EXPECT_THROW(tessaline::parallel_for(
                     4, 4, [] { return 0; },
                     [&](int, int&) {
                       // The entering thread's item leaves the others to the workers.
                       if (std::this_thread::get_id() == entering) {
                         on_entering.fetch_add(1);
                         std::this_thread::sleep_for(std::chrono::milliseconds(50));
                         return;
                       }
                       tessaline::InterruptPoll poll;
                       while (seconds_since(start) < 10) poll.check();
                     },
                     calling),
                 tessaline::Interrupted);
    EXPECT_LT(seconds_since(start), 1.0);
    EXPECT_EQ(LateInterrupt::foreign_polls().load(), 0);
    if (calling == tessaline::CallingThread::kWatches) {
      EXPECT_EQ(on_entering.load(), 0);
    }
  }
}

// A batch of latticizations that would run for minutes stops within a
// second of the interrupt on every thread.
TEST_F(WorkerInterrupt, BatchOfLongLatticizationsStops) {
  const int n = 3000;
  const std::vector<int> ends = network_ends(n, 6000, 3);
  const long long m = static_cast<long long>(ends.size() / 2);
  tessaline::ReferenceBatch batch;
  batch.models = {{request_of(ends, n, tessaline::ReferenceModel::kLatticize, 100000 * m), {}}};
  batch.references = {0, 1, 2, 3};
  const auto start = std::chrono::steady_clock::now();
  EXPECT_EQ(tessaline::run_caught(
                [&] { tessaline::build_reference_batch(batch, 4, [](int, int, const auto&) {}); }),
            tessaline::Outcome::kInterrupted);
  EXPECT_LT(seconds_since(start), 1.2);
  EXPECT_EQ(LateInterrupt::foreign_polls().load(), 0);
}

}  // namespace
