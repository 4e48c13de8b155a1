#pragma once

#include <new>

namespace tessaline {

// Runs the fast path of an entry point, and the plain path if one of the fast
// path's per-call buffers cannot be had. Fast paths allocate everything before
// they write an output, and the plain path writes every output itself, so
// the caller sees the same results either way. The plain path needs at most
// a few arrays of n elements; if even those fail, the exception goes on to
// the entry point's guard and the call returns quietly.
template <class Fast, class Plain>
void fast_or_plain(Fast&& fast, Plain&& plain) {
  try {
    fast();
  } catch (const std::bad_alloc&) {
    plain();
  }
}

}  // namespace tessaline
