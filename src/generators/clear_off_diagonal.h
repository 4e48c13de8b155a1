#pragma once

#include "interface/views.h"

namespace tessaline {

// Sets every off-diagonal entry to 0 and leaves the diagonal as the caller
// left it; both generators start from this, so earlier contents never matter.
void clear_off_diagonal(const MutableMatrixView<int>& adjacency);

// Sets every off-diagonal entry to value, the diagonal untouched.
void fill_off_diagonal(const MutableMatrixView<int>& adjacency, int value);

}  // namespace tessaline
