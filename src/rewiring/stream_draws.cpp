#include <cstdint>

#include "rewiring/rewiring.h"

namespace tessaline {
namespace {

constexpr std::uint32_t kMultiplier0 = 0xD2511F53u;
constexpr std::uint32_t kMultiplier1 = 0xCD9E8D57u;
constexpr std::uint32_t kWeyl0 = 0x9E3779B9u;
constexpr std::uint32_t kWeyl1 = 0xBB67AE85u;

// The high and low words of a 32 x 32-bit product.
inline void multiply(std::uint32_t a, std::uint32_t b, std::uint32_t& high, std::uint32_t& low) {
  const std::uint64_t product = static_cast<std::uint64_t>(a) * b;
  high = static_cast<std::uint32_t>(product >> 32);
  low = static_cast<std::uint32_t>(product);
}

}  // namespace

// One round multiplies words 0 and 2 by the two multipliers and mixes the
// high halves with the other two words and the round's key; the key moves on
// by the Weyl constants between rounds. Each round is a bijection of the
// counter, so the ten are too.
PhiloxBlock philox4x32(PhiloxBlock counter, PhiloxKey key) {
  for (int round = 0; round < 10; ++round) {
    if (round > 0) {
      key[0] += kWeyl0;
      key[1] += kWeyl1;
    }
    std::uint32_t high0, low0, high1, low1;
    multiply(kMultiplier0, counter[0], high0, low0);
    multiply(kMultiplier1, counter[2], high1, low1);
    counter = PhiloxBlock{high1 ^ counter[1] ^ key[0], low1, high0 ^ counter[3] ^ key[1], low0};
  }
  return counter;
}

PhiloxKey stream_key(const std::uint32_t* words, std::size_t count) {
  PhiloxKey key{0u, 0u};
  std::size_t at = 0;
  do {
    PhiloxBlock group{0u, 0u, 0u, static_cast<std::uint32_t>(count)};
    for (int k = 0; k < 4 && at < count; ++k) group[static_cast<std::size_t>(k)] = words[at++];
    const PhiloxBlock out = philox4x32(group, key);
    key = PhiloxKey{out[0], out[1]};
  } while (at < count);
  return key;
}

StreamDraws::StreamDraws(PhiloxKey key, StreamPlace place)
    : key_(key), counter_{0u, (place.model % kStreamModels) << 28, place.reference, place.network} {}

// The counter's block index runs over its low 60 bits (words 0 and 1 below
// the model); 2^60 blocks of four words are more than any graph draws.
std::uint32_t StreamDraws::next_word() {
  if (used_ == 4) {
    block_ = philox4x32(counter_, key_);
    used_ = 0;
    if (++counter_[0] == 0) counter_[1] = (counter_[1] & 0xF0000000u) | ((counter_[1] + 1) & 0x0FFFFFFFu);
  }
  return block_[static_cast<std::size_t>(used_++)];
}

// Lemire's multiply and reject: a word x times bound falls in the interval
// [r 2^32, (r + 1) 2^32) of result r, and rejecting the products whose low
// word is below 2^32 mod bound leaves exactly floor(2^32 / bound) words for
// every r, so the result is exactly uniform; the remainder is computed only
// when a low word falls below bound, which is rare. A bound past 2^32 takes
// two words as one 64-bit x and rejects its lowest 2^64 mod bound values,
// which leaves a multiple of bound.
std::int64_t StreamDraws::below(std::int64_t bound) {
  if (bound <= 1) return 0;
  const auto b = static_cast<std::uint64_t>(bound);
  if (b <= (std::uint64_t{1} << 32)) {
    std::uint64_t product = static_cast<std::uint64_t>(next_word()) * b;
    if (static_cast<std::uint32_t>(product) < b) {
      const std::uint64_t least = ((std::uint64_t{1} << 32) - b) % b;
      while ((product & 0xFFFFFFFFu) < least) product = static_cast<std::uint64_t>(next_word()) * b;
    }
    return static_cast<std::int64_t>(product >> 32);
  }
  const std::uint64_t least = (0 - b) % b;
  std::uint64_t x;
  do {
    x = static_cast<std::uint64_t>(next_word()) << 32;
    x |= next_word();
  } while (x < least);
  return static_cast<std::int64_t>(x % b);
}

}  // namespace tessaline
