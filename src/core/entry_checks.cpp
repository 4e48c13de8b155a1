#include "core/entry_checks.h"

#include <cmath>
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

bool all_zero_or_one(const int* entries, std::size_t count) {
  std::uint64_t a = 0, b = 0, c = 0, d = 0;
  std::size_t at = 0;
  for (; at + 8 <= count; at += 8) {
    a |= word_at(entries + at);
    b |= word_at(entries + at + 2);
    c |= word_at(entries + at + 4);
    d |= word_at(entries + at + 6);
  }
  unsigned rest = 0;
  for (; at < count; ++at) rest |= static_cast<unsigned>(entries[at]);
  return ((a | b | c | d) & 0xFFFFFFFEFFFFFFFEull) == 0 && rest <= 1u;
}

bool all_zero_or_one(const double* entries, std::size_t count) {
  unsigned others = 0;
  for (std::size_t at = 0; at < count; ++at) others |= (entries[at] != 0.0) & (entries[at] != 1.0);
  return others == 0;
}

bool is_zero_or_one(int value) { return value == 0 || value == 1; }
bool is_zero_or_one(double value) { return value == 0.0 || value == 1.0; }

// Blocks of entries are tested whole, without an exit per entry, and only a
// block that holds an offending entry is searched for the first one.
template <class T>
std::size_t first_offending(const T* entries, std::size_t count) {
  constexpr std::size_t kBlock = 4096;
  for (std::size_t start = 0; start < count; start += kBlock) {
    const std::size_t end = start + kBlock < count ? start + kBlock : count;
    if (all_zero_or_one(entries + start, end - start)) continue;
    for (std::size_t at = start; at < end; ++at) {
      if (!is_zero_or_one(entries[at])) return at;
    }
  }
  return count;
}

template <class T>
std::size_t first_bad(const T* adjacency, const double* lengths, std::size_t n, double ceiling) {
  for (std::size_t at = 0; at < n * n; ++at) {
    if (adjacency[at] != 1 || at % (n + 1) == 0) continue;
    const double length = lengths[at];
    if (std::isnan(length) || length < 0.0 || (length > ceiling && std::isfinite(length))) return at;
  }
  return n * n;
}

}  // namespace

std::size_t first_not_zero_or_one(const int* entries, std::size_t count) {
  return first_offending(entries, count);
}

std::size_t first_not_zero_or_one(const double* entries, std::size_t count) {
  return first_offending(entries, count);
}

std::size_t first_bad_length(const int* adjacency, const double* lengths, std::size_t n, double ceiling) {
  return first_bad(adjacency, lengths, n, ceiling);
}

std::size_t first_bad_length(const double* adjacency, const double* lengths, std::size_t n, double ceiling) {
  return first_bad(adjacency, lengths, n, ceiling);
}

}  // namespace tessaline
