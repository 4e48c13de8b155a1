// The loop every threaded measure runs on: each item exactly once at every
// thread count, scratch made once per thread, and an error of any thread
// handed back to the caller after every thread has stopped. Run under
// ThreadSanitizer by make tsan.
#include "core/parallel.h"

#include <gtest/gtest.h>

#include <atomic>
#include <new>
#include <stdexcept>
#include <vector>

#include "core/physical_memory.h"
#include "core/scratch_pool.h"

namespace {

// With the calling thread among the workers, or watching while `threads`
// workers run the items.
TEST(ParallelFor, EveryItemOnceAtEveryThreadCount) {
  for (const auto calling : {tessaline::CallingThread::kWorks, tessaline::CallingThread::kWatches}) {
    for (int threads : {1, 2, 3, 8, 64}) {
      for (int count : {0, 1, 2, 7, 1000}) {
        std::vector<std::atomic<int>> runs(static_cast<std::size_t>(count));
        std::atomic<int> scratches{0};
        tessaline::parallel_for(
            threads, count, [&] { return scratches.fetch_add(1) + 1; },
            [&](int item, int& scratch) {
              EXPECT_GE(scratch, 1);
              runs[static_cast<std::size_t>(item)].fetch_add(1);
            },
            calling);
        for (int item = 0; item < count; ++item) EXPECT_EQ(runs[item].load(), 1) << "item " << item;
        // One scratch per thread that was started, never more threads than items.
        EXPECT_LE(scratches.load(), std::max(1, std::min(threads, count)))
            << threads << " threads, " << count;
        if (count == 0) {
          EXPECT_EQ(scratches.load(), 0);
        }
      }
    }
  }
}

TEST(ParallelFor, ErrorOfAnyThreadReachesTheCaller) {
  const int count = 1 << 20;
  for (int threads : {1, 2, 3, 8}) {
    std::atomic<int> ran{0};
    EXPECT_THROW(tessaline::parallel_for(
                     threads, count, [] { return 0; },
                     [&](int item, int&) {
                       ran.fetch_add(1);
                       if (item == 5) throw std::runtime_error("item 5");
                     }),
                 std::runtime_error);
    // Once the error is seen no thread takes another item; on one thread
    // that is right after the item that threw.
    if (threads == 1) {
      EXPECT_EQ(ran.load(), 6);
    }
    EXPECT_LT(ran.load(), count) << threads << " threads";
  }
}

TEST(ParallelFor, ScratchThatCannotBeMadeReachesTheCaller) {
  for (int threads : {1, 2, 3, 8}) {
    std::atomic<int> ran{0};
    EXPECT_THROW(
        tessaline::parallel_for(
            threads, 100, []() -> int { throw std::bad_alloc(); }, [&](int, int&) { ran.fetch_add(1); }),
        std::bad_alloc);
    EXPECT_EQ(ran.load(), 0) << threads << " threads";
  }
}

}  // namespace

// A pool told each scratch's size makes no more than half the physical
// memory holds, and always one; the count alone is capped, so a measure
// runs on fewer threads with the same bits rather than being killed.
TEST(ScratchPool, MakesNoMoreThanMemoryHolds) {
  struct Case {
    int wanted;
    std::size_t bytes_each, budget;
    int made;
  };
  for (const Case& c : {Case{8, 0, 100, 8}, Case{8, 10, 0, 8}, Case{8, 10, 100, 8}, Case{8, 30, 100, 3},
                        Case{8, 1000, 100, 1}, Case{1, 1000, 100, 1}, Case{0, 10, 100, 0}})
    EXPECT_EQ(tessaline::ScratchPool<int>::affordable(c.wanted, c.bytes_each, c.budget), c.made)
        << c.wanted << " of " << c.bytes_each << " in " << c.budget;
  const std::size_t memory = tessaline::physical_memory_bytes();
  ASSERT_GT(memory, 0u);
  int made = 0;
  // Each scratch claims the whole memory but allocates an int.
  tessaline::ScratchPool<int> pool(
      16, [&] { return ++made; }, memory);
  EXPECT_EQ(pool.size(), 1);
  EXPECT_EQ(made, 1);
}
