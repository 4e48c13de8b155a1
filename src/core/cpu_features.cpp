/*
 * Answers from CPUID on x86 and with a plain false on other processors.
 */
#include "core/cpu_features.h"

#if defined(__x86_64__) || defined(__i386__)
#include <cpuid.h>
#endif

namespace tessaline {

#if defined(__x86_64__) || defined(__i386__)

bool has_popcount_instruction() {
  unsigned eax = 0, ebx = 0, ecx = 0, edx = 0;
  if (__get_cpuid(1, &eax, &ebx, &ecx, &edx) == 0) return false;
  return (ecx & bit_POPCNT) != 0;
}

bool has_avx2() {
  unsigned eax = 0, ebx = 0, ecx = 0, edx = 0;
  if (__get_cpuid(1, &eax, &ebx, &ecx, &edx) == 0) return false;
  // Tested before xgetbv, which raises an invalid-opcode fault unless the operating system has
  // enabled OSXSAVE.
  if ((ecx & bit_OSXSAVE) == 0 || (ecx & bit_AVX) == 0) return false;
  unsigned saved_low = 0, saved_high = 0;
  __asm__("xgetbv" : "=a"(saved_low), "=d"(saved_high) : "c"(0));
  // Both bits are required: 0x2 alone would mean the upper register halves are not preserved.
  if ((saved_low & 0x6u) != 0x6u) return false;  // SSE and AVX state
  // Returns 0 when the processor has no leaf 7.
  if (__get_cpuid_count(7, 0, &eax, &ebx, &ecx, &edx) == 0) return false;
  return (ebx & bit_AVX2) != 0;
}

#else

bool has_popcount_instruction() { return false; }
bool has_avx2() { return false; }

#endif

}  // namespace tessaline
