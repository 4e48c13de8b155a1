#pragma once

namespace tessaline {

// When a descent of the lattice cost has settled: once `window` attempts in
// a row have kept no swap that lowered it. The descent never raises the
// cost, so it is watched through the count of the swaps that lowered it
// (SwapGraph::falls), which rises exactly when the cost falls below every
// value before it; a tie that a swap keeps does not count as progress.
// With until_fall, the watch also ends at the first fall (fell() then
// says so), which is how a latticization hands the descent back from its
// random window to its sweeps.
class Settling {
 public:
  Settling(long long window, long long falls, bool until_fall = false)
      : window_(window), falls_(falls), until_fall_(until_fall) {}

  // After `attempted` attempts, `falls` swaps have lowered the cost; true
  // once settled (or, with until_fall, once the cost has fallen).
  bool settled(long long attempted, long long falls) {
    if (falls > falls_) {
      falls_ = falls;
      since_ = attempted;
      fell_ = true;
    }
    return (until_fall_ && fell_) || attempted - since_ >= window_;
  }

  bool fell() const { return fell_; }

 private:
  long long window_;
  long long falls_;
  bool until_fall_;
  bool fell_ = false;
  long long since_ = 0;
};

}  // namespace tessaline
