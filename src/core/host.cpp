#include "core/host.h"

#include <cstdlib>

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

bool never_interrupted() { return false; }
void nothing() {}
int top_bits_of_rand() { return std::rand() >> kDiscardedBits; }
std::int64_t no_uniform_draws(int, std::int64_t) { throw HostHasNoUniformDraws(); }

constexpr HostHooks kDefaults{&never_interrupted, &nothing,          &nothing,
                              &nothing,           &top_bits_of_rand, &no_uniform_draws};

// The one table, constant-initialized to the defaults, so that it holds them
// before any code of the process runs. Written only by set_host_hooks, at
// load, before any call reads it.
HostHooks hooks_in_force = kDefaults;

}  // namespace

HostHooks default_host_hooks() { return kDefaults; }

const HostHooks& host_hooks() { return hooks_in_force; }

void set_host_hooks(const HostHooks& hooks) { hooks_in_force = hooks; }

}  // namespace tessaline
