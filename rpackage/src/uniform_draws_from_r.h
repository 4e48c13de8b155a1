#pragma once

#include <R.h>
#include <R_ext/Random.h>
#include <Rinternals.h>

#include <cstdint>

#include "rewiring/rewiring.h"

namespace tessaline_r {

// The whole numbers that R's generator of the current kind draws from, when
// each of its uniforms can be mapped back to one of them exactly:
// - Mersenne-Twister returns its 32-bit output k times 2^-32 (exact in a
//   double; a k of 0 becomes half of 1/(2^32 - 1), still below 2^-32), so
//   floor(u * 2^32) is k: 2^32 values.
// - L'Ecuyer-CMRG returns k in 1..m1 times normc, m1 = 4294967087 and normc
//   the double nearest 1/(m1 + 1). Distinct k lie about 2.3e-10 apart and
//   u * (m1 + 1) is within 2e-6 of k, so adding 0.5 and truncating gives k, and
//   k - 1 is one of m1 values.
// The other kinds (their uniforms are sums of fractions, or multiples of a
// constant that is not exactly a power of two, or the user's own) have no
// such map here.
// kNone is 0, the plain draws of HostHooks::uniform_below.
enum class RngGrid { kNone = 0, kMersenneTwister, kLecuyerCmrg };

// The grid of the kind whose state GetRNGstate has just loaded, from the
// kind code in .Random.seed[1] (kind + 100 * normal kind + 10000 * sample
// kind). kNone when .Random.seed is missing or not R's own, or when sample()
// is set to the old "Rounding" draws, which the draws here follow. Reads an
// R object, so it runs where an R error may leave: before any C++ object
// exists.
inline RngGrid rng_grid() {
  if (R_sample_kind() != REJECTION) return RngGrid::kNone;
  SEXP seed = Rf_findVarInFrame(R_GlobalEnv, Rf_install(".Random.seed"));
  if (TYPEOF(seed) != INTSXP || XLENGTH(seed) < 1 || INTEGER(seed)[0] < 0) return RngGrid::kNone;
  switch (INTEGER(seed)[0] % 100) {
    case MERSENNE_TWISTER:
      return RngGrid::kMersenneTwister;
    case LECUYER_CMRG:
      return RngGrid::kLecuyerCmrg;
    default:
      return RngGrid::kNone;
  }
}

// Uniform draws from R's generator. The caller holds R's generator state
// (GetRNGstate / PutRNGstate) for as long as the draws are used, and passes
// rng_grid() of that state.
//
// On a grid, a draw below bound is one uniform mapped to its whole number x,
// uniform on 0..range-1, then taken to 0..bound-1 by Lemire's multiply and
// reject: x * bound lands in the interval [r * range, (r + 1) * range) of
// result r, and rejecting the lowest range % bound positions of every
// interval leaves range - range % bound positions per interval, a multiple
// of bound that holds exactly floor(range / bound) multiples of bound. So
// each r keeps the same number of x: exactly uniform, from one uniform in
// nearly every draw. A bound beyond the range takes two uniforms,
// x = x1 * range + x2, uniform on range^2, with plain rejection of its
// lowest range^2 % bound values.
//
// Without a grid, every draw is R_unif_index, as sample() makes it.
class UniformDrawsFromR final : public tessaline::UniformDraws {
 public:
  UniformDrawsFromR() = default;
  explicit UniformDrawsFromR(RngGrid grid) : grid_(grid) {}

  std::int64_t below(std::int64_t bound) override {
    if (bound <= 1) return 0;
    const auto b = static_cast<std::uint64_t>(bound);
    switch (grid_) {
      case RngGrid::kMersenneTwister:
        return static_cast<std::int64_t>(on_grid<kMersenneTwisterRange>(b, mersenne_twister_value));
      case RngGrid::kLecuyerCmrg:
        return static_cast<std::int64_t>(on_grid<kLecuyerCmrgRange>(b, lecuyer_cmrg_value));
      case RngGrid::kNone:
        break;
    }
    return static_cast<std::int64_t>(R_unif_index(static_cast<double>(bound)));
  }

 private:
  static constexpr std::uint64_t kMersenneTwisterRange = std::uint64_t{1} << 32;
  static constexpr std::uint64_t kLecuyerCmrgRange = 4294967087u;

  static std::uint64_t mersenne_twister_value() {
    return static_cast<std::uint64_t>(unif_rand() * 4294967296.0);
  }
  static std::uint64_t lecuyer_cmrg_value() {
    return static_cast<std::uint64_t>(unif_rand() * 4294967088.0 + 0.5) - 1u;
  }

  template <std::uint64_t kRange, class Value>
  static std::uint64_t on_grid(std::uint64_t bound, Value value) {
    if (bound <= kRange) {
      std::uint64_t product = value() * bound;
      if (product % kRange < bound) {
        const std::uint64_t least = kRange % bound;
        while (product % kRange < least) product = value() * bound;
      }
      return product / kRange;
    }
    // kRange * kRange wraps to 0 for 2^32, and (0 - bound) % bound is then
    // 2^64 % bound, as (kRange^2 - bound) % bound is kRange^2 % bound below.
    const std::uint64_t least = (kRange * kRange - bound) % bound;
    std::uint64_t x;
    do {
      x = value() * kRange;
      x += value();
    } while (x < least);
    return x % bound;
  }

  RngGrid grid_ = RngGrid::kNone;
};

}  // namespace tessaline_r
