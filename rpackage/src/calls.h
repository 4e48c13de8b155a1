#pragma once

#include <Rinternals.h>

// The declarations of the package's .Call routines, one for each line of
// routine_list.h, which also gives init.cpp its registration table.
extern "C" {
#define TL_CALL(name, arguments) SEXP tl_call_##name arguments;
#include "routine_list.h"
#undef TL_CALL
}
