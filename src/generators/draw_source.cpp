#include "core/host.h"
#include "generators/generators.h"

namespace tessaline {

// The host's draws are in 0..32767, the range random_graph scales by.
static_assert(kMaxDraw == 32767, "the host's draws are 15-bit");

DrawSource::DrawSource() : draw_(host_hooks().fifteen_bit_draw) { host_hooks().take_generator(); }

DrawSource::~DrawSource() { host_hooks().hand_back_generator(); }

}  // namespace tessaline
