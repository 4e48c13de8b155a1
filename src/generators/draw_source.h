#pragma once

namespace tessaline {

// Every draw lies in 0..MAX_DRAW; the scaling of a draw to a node index
// divides by exactly this value.
constexpr int MAX_DRAW = 32767;

// The source of draws for one Rrandsim call. It is an object, made once per
// call, so that a source backed by a host's generator can take hold of that
// generator's state for the life of the call and hand it back afterwards.
class DrawSource {
 public:
#ifdef TESSALINE_R_RNG
  // Inside R the source holds R's generator state from construction to
  // destruction, as R requires around any use of unif_rand().
  DrawSource();
  ~DrawSource();
  DrawSource(const DrawSource&) = delete;
  DrawSource& operator=(const DrawSource&) = delete;
#endif
  int operator()();
};

}  // namespace tessaline
