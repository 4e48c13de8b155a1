#pragma once

namespace tessaline {

// What the processor offers beyond the baseline the module is compiled for.
// Each call that gains from a feature asks afresh, so nothing is kept between
// calls and nothing runs when the module loads. Asking costs about a
// microsecond, so only calls whose work is far larger ask at all. Code built
// for a feature gives the same results as the baseline code: the same integer
// operations, only more of them at once.
bool has_popcount_instruction();
bool has_avx2();  // the instructions, and the operating system saving their registers

}  // namespace tessaline
