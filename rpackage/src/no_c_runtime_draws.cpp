#include "core/host.h"

namespace tessaline {

// The library's default 15-bit draws read C's rand(), which R forbids a
// package to call; the package leaves core/c_runtime_draws.cpp out and
// refuses here instead. R_init_tessaline installs R's own draws before R can
// call any routine, so this is never reached; should it be, the guarded call
// fails like any other.
int c_runtime_fifteen_bit_draw() { throw HostHasNoDraws(); }

}  // namespace tessaline
