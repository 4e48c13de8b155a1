#pragma once

#include "core/guard.h"

namespace tessaline_r {

// Hands an outcome of run_caught other than kDone back to R from the .Call
// routine's own frame, once every C++ object of the work is gone: an R error
// that names n for memory or an unexpected failure, R's own interrupt for an
// interrupt. Returns only for kDone.
void settle(tessaline::Outcome outcome, int n);

}  // namespace tessaline_r
