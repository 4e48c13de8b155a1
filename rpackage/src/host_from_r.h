#pragma once

#include "core/host.h"

namespace tessaline_r {

// The library's host hooks over R: R's interrupt, asked under
// R_ToplevelExec so that R's long jump never crosses a C++ frame, and R's
// generator for every draw, so that set.seed() decides the graphs.
// R_init_tessaline installs them once, when the package loads.
tessaline::HostHooks hooks_from_r();

}  // namespace tessaline_r
