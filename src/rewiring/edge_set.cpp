#include "rewiring/edge_set.h"

namespace tessaline {

EdgeSet::EdgeSet(int n, std::size_t edges) : table_(n <= kTableNodes), pairs_(table_ ? n : 0) {
  if (table_) return;
  int bits = 4;
  while ((std::size_t{1} << bits) < 2 * edges) ++bits;
  slots_.assign(std::size_t{1} << bits, kEmpty);
  mask_ = slots_.size() - 1;
  shift_ = 64 - bits;
}

bool EdgeSet::has_key(std::uint64_t key) const {
  for (std::size_t i = home(key);; i = (i + 1) & mask_) {
    if (slots_[i] == key) return true;
    if (slots_[i] == kEmpty) return false;
  }
}

bool EdgeSet::insert_key(std::uint64_t key) {
  std::size_t i = home(key);
  for (; slots_[i] != kEmpty; i = (i + 1) & mask_)
    if (slots_[i] == key) return false;
  slots_[i] = key;
  return true;
}

// Backward-shift deletion, which leaves no tombstones: after the pair's slot
// is emptied, each later key of the same run whose home does not lie
// cyclically in (hole, its slot] is moved into the hole, so that every key
// stays reachable from its home by a probe that meets no empty slot.
void EdgeSet::erase_key(std::uint64_t key) {
  std::size_t hole = home(key);
  while (slots_[hole] != key) hole = (hole + 1) & mask_;
  for (std::size_t j = (hole + 1) & mask_; slots_[j] != kEmpty; j = (j + 1) & mask_) {
    const std::size_t want = home(slots_[j]);
    const bool stays = hole < j ? (hole < want && want <= j) : (hole < want || want <= j);
    if (stays) continue;
    slots_[hole] = slots_[j];
    hole = j;
  }
  slots_[hole] = kEmpty;
}

}  // namespace tessaline
