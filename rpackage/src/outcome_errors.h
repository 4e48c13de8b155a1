#pragma once

#include "core/guard.h"

namespace tessaline_r {

// Raises an outcome of run_caught other than kDone as R's own condition,
// from the .Call routine's own frame, once every C++ object of the work is
// gone: an R error that names n for memory or an unexpected failure, R's
// interrupt for an interrupt. Returns only for kDone.
void raise_unless_done(tessaline::Outcome outcome, int n);

}  // namespace tessaline_r
