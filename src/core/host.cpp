#include "core/host.h"

namespace tessaline {
namespace {

bool never_interrupted() { return false; }
void nothing() {}
std::int64_t no_uniform_draws(int, std::int64_t) { throw HostHasNoDraws(); }

constexpr HostHooks kDefaults{&never_interrupted,          &nothing,         &nothing, &nothing,
                              &c_runtime_fifteen_bit_draw, &no_uniform_draws};

// The one table, constant-initialized to the defaults, so that it holds them
// before any code of the process runs. Written only by set_host_hooks, at
// load, before any call reads it.
HostHooks hooks_in_force = kDefaults;

}  // namespace

HostHooks default_host_hooks() { return kDefaults; }

const HostHooks& host_hooks() { return hooks_in_force; }

void set_host_hooks(const HostHooks& hooks) { hooks_in_force = hooks; }

}  // namespace tessaline
