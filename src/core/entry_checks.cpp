#include "core/entry_checks.h"

#include <cstdint>
#include <cstring>

namespace tessaline {
namespace {

// Whether every entry of a block is 0 or 1, without a branch per entry. For
// ints: any value but 0 and 1, read as unsigned, has a bit above the lowest
// set, and so has the OR of all. The ints are ORed two to a 64-bit word, in
// four independent chains, which keeps pace with memory.
std::uint64_t word_at(const int* entries) {
  std::uint64_t word;
  std::memcpy(&word, entries, sizeof word);
  return word;
}

// Beside the OR, each chain adds its words: two ints of 0 or 1 per word add
// up in the word's two halves apart, and a block of 4096 entries puts at
// most 512 into each half of each chain, far from a carry between them, so
// the halves' sum is the block's number of ones (counted only for a block
// that holds nothing but 0 and 1).
bool all_zero_or_one(const int* entries, std::size_t count, std::size_t& ones) {
  std::uint64_t a = 0, b = 0, c = 0, d = 0;
  std::uint64_t sa = 0, sb = 0, sc = 0, sd = 0;
  std::size_t at = 0;
  for (; at + 8 <= count; at += 8) {
    const std::uint64_t wa = word_at(entries + at), wb = word_at(entries + at + 2);
    const std::uint64_t wc = word_at(entries + at + 4), wd = word_at(entries + at + 6);
    a |= wa;
    b |= wb;
    c |= wc;
    d |= wd;
    sa += wa;
    sb += wb;
    sc += wc;
    sd += wd;
  }
  unsigned rest = 0;
  std::size_t rest_ones = 0;
  for (; at < count; ++at) {
    rest |= static_cast<unsigned>(entries[at]);
    rest_ones += static_cast<unsigned>(entries[at]);
  }
  const std::uint64_t sum = sa + sb + sc + sd;
  ones = static_cast<std::size_t>((sum & 0xFFFFFFFFull) + (sum >> 32)) + rest_ones;
  return ((a | b | c | d) & 0xFFFFFFFEFFFFFFFEull) == 0 && rest <= 1u;
}

bool all_zero_or_one(const double* entries, std::size_t count, std::size_t& ones) {
  unsigned others = 0;
  std::size_t sum = 0;
  for (std::size_t at = 0; at < count; ++at) {
    others |= (entries[at] != 0.0) & (entries[at] != 1.0);
    sum += entries[at] == 1.0;
  }
  ones = sum;
  return others == 0;
}

bool is_zero_or_one(int value) { return value == 0 || value == 1; }
bool is_zero_or_one(double value) { return value == 0.0 || value == 1.0; }

// Blocks of entries are tested whole, without an exit per entry, and only a
// block that holds an offending entry is searched for the first one.
template <class T>
std::size_t first_offending(const T* entries, std::size_t count, std::size_t& ones) {
  constexpr std::size_t kBlock = 4096;
  ones = 0;
  for (std::size_t start = 0; start < count; start += kBlock) {
    const std::size_t end = start + kBlock < count ? start + kBlock : count;
    std::size_t block_ones = 0;
    const bool clean = all_zero_or_one(entries + start, end - start, block_ones);
    if (clean) {
      ones += block_ones;
      continue;
    }
    for (std::size_t at = start; at < end; ++at) {
      if (!is_zero_or_one(entries[at])) return at;
    }
  }
  return count;
}

}  // namespace

std::size_t first_not_zero_or_one(const int* entries, std::size_t count) {
  std::size_t ones = 0;
  return first_offending(entries, count, ones);
}

std::size_t first_not_zero_or_one(const double* entries, std::size_t count) {
  std::size_t ones = 0;
  return first_offending(entries, count, ones);
}

std::size_t first_not_zero_or_one(const int* entries, std::size_t count, std::size_t& ones) {
  return first_offending(entries, count, ones);
}

std::size_t first_not_zero_or_one(const double* entries, std::size_t count, std::size_t& ones) {
  return first_offending(entries, count, ones);
}

}  // namespace tessaline
