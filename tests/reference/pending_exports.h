#pragma once

#include "interface/tessaline.h"

// Exports that are still being built on other branches are referenced
// weakly, so the test binaries link before they land (their address is then
// null and their comparisons are skipped) and compare them once they do.
#pragma weak Rkfun
#pragma weak Rcpfun
#pragma weak Rlpfun
#pragma weak Refficiencyfun
#pragma weak Rregsim
#pragma weak Rrandsim
