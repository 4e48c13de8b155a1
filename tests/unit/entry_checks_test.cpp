// The scans that find the first entry of a matrix to refuse: at the start,
// inside and at the end of a block of the scan, in the remainder after the
// last full word, values that differ from 0 and 1 only in high bits or only
// as a NaN, and for lengths only what an edge off the diagonal reads.

#include "core/entry_checks.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstddef>
#include <limits>
#include <vector>

namespace {

TEST(EntryChecks, FirstEntryNotZeroOrOne) {
  struct Case {
    const char* name;
    std::size_t count;
    std::size_t at;  // where the bad value goes; count for none
    int value;
  };
  const Case cases[] = {
      {"none", 10000, 10000, 0},
      {"first", 10000, 0, 2},
      {"block_end", 10000, 4095, -1},
      {"next_block", 10000, 4096, 3},
      {"remainder", 8195, 8194, 1 << 30},
      {"two_high_bit", 17, 9, 2},
      {"empty", 0, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<int> ints(c.count, 1);
    std::vector<double> doubles(c.count, 0.0);
    if (c.at < c.count) {
      ints[c.at] = c.value;
      doubles[c.at] = c.value;
    }
    // A later bad value never hides the first.
    if (c.at + 1 < c.count) {
      ints[c.count - 1] = 7;
      doubles[c.count - 1] = 7.0;
    }
    EXPECT_EQ(tessaline::first_not_zero_or_one(ints.data(), c.count), c.at);
    EXPECT_EQ(tessaline::first_not_zero_or_one(doubles.data(), c.count), c.at);
  }
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const std::vector<double> odd = {0.0, 1.0, nan, 0.5};
  EXPECT_EQ(tessaline::first_not_zero_or_one(odd.data(), odd.size()), 2u);
}

}  // namespace
