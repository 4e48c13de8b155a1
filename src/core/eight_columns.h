#pragma once

#include <cstddef>

namespace tessaline {

// Eight consecutive columns of an n-row matrix stored by columns, read side
// by side: a pass that takes eight columns per sweep touches its per-row
// accumulators an eighth as often as one that takes a column at a time.
// T is the entries' type (an R matrix holds ints or doubles).
template <class T>
struct EightColumnsOf {
  EightColumnsOf(const T* first, std::size_t n)
      : c0(first), c1(c0 + n), c2(c1 + n), c3(c2 + n), c4(c3 + n), c5(c4 + n), c6(c5 + n), c7(c6 + n) {}

  const T *c0, *c1, *c2, *c3, *c4, *c5, *c6, *c7;
};

using EightColumns = EightColumnsOf<int>;

}  // namespace tessaline
