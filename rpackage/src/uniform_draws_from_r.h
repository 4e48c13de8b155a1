#pragma once

#include <R.h>
#include <R_ext/Random.h>

#include <cstdint>

#include "generators/generators.h"

namespace tessaline_r {

// Uniform draws from R's generator, as sample() makes them: R_unif_index
// follows RNGkind()'s sample.kind ("Rejection" by default, which is uniform
// for every bound). The caller holds R's generator state (GetRNGstate /
// PutRNGstate) for as long as the draws are used.
class UniformDrawsFromR final : public tessaline::UniformDraws {
 public:
  std::int64_t below(std::int64_t bound) override {
    return static_cast<std::int64_t>(R_unif_index(static_cast<double>(bound)));
  }
};

}  // namespace tessaline_r
