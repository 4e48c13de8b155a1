#pragma once

namespace tessaline {

// What the processor offers beyond the baseline the module is compiled for.
// Asked afresh by each call that gains from it, so that nothing is kept
// between calls and nothing runs when the module loads; a question costs
// about a microsecond, which only calls with work of many times that ask.
// Code built for a feature gives the same results as the baseline code: the
// same integer operations, only more of them at once.
bool has_popcount_instruction();
bool has_avx2();  // the instructions, and the operating system saving their registers

}  // namespace tessaline
