#pragma once

namespace tessaline {

// Runs the body of a C entry point. The host cannot unwind C++ exceptions, so
// any failure (in practice only a scratch allocation that cannot be had) ends
// the call quietly instead of terminating the R session.
template <class Body>
void guarded(Body&& body) noexcept {
  try {
    body();
  } catch (...) {
  }
}

}  // namespace tessaline
