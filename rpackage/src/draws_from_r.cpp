#include <R_ext/Random.h>

#include "generators/generators.h"

namespace tessaline {

// R's generator state is read once for the whole graph and written back
// when the source goes, so the next draw in R continues after these. A
// malformed .Random.seed makes GetRNGstate raise an R error, which leaves by
// longjmp; no frame between here and .C owns anything that needs unwinding.
DrawSource::DrawSource() { GetRNGstate(); }

DrawSource::~DrawSource() { PutRNGstate(); }

// A uniform in [0, 1) scaled to the 15-bit range of C's rand(); the clamp
// keeps a generator that can return 1.0 inside that range.
int DrawSource::operator()() {
  const int draw = static_cast<int>(unif_rand() * (kMaxDraw + 1.0));
  return draw < kMaxDraw ? draw : kMaxDraw;
}

}  // namespace tessaline
