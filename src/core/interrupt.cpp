#include "core/interrupt.h"

// The R package defines both over R's own interrupt handling instead, in its
// interrupt_from_r.cpp.
#ifndef TESSALINE_R_HOST

namespace tessaline {

bool host_interrupt_pending() { return false; }

void host_raise_interrupt() {}

}  // namespace tessaline

#endif
