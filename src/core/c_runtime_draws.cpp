#include <cstdlib>

#include "core/host.h"

namespace tessaline {
namespace {

constexpr int bit_width(unsigned long long value) { return value == 0 ? 0 : 1 + bit_width(value >> 1); }

constexpr unsigned long long kFifteenBits = 32767;
constexpr unsigned long long kRandLimit = static_cast<unsigned long long>(RAND_MAX);
static_assert((kRandLimit & (kRandLimit + 1)) == 0, "rand() must yield whole bits");
static_assert(bit_width(kRandLimit) >= bit_width(kFifteenBits), "rand() must yield at least 15 bits");

// Where rand() yields more than 15 bits (glibc: 31), its top 15 bits are kept;
// the low bits of a linear generator are the weakest.
constexpr int kDiscardedBits = bit_width(kRandLimit) - bit_width(kFifteenBits);

}  // namespace

int c_runtime_fifteen_bit_draw() { return std::rand() >> kDiscardedBits; }

}  // namespace tessaline
