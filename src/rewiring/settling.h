#pragma once

namespace tessaline {

// When a descent of the lattice cost has settled: once `window` attempts in
// a row have kept no swap that lowered it. The descent never raises the
// cost, so it is watched through the count of the swaps that lowered it
// (SwapGraph::falls), which rises exactly when the cost falls below every
// value before it; a tie that a swap keeps does not count as progress.
class Settling {
 public:
  Settling(long long window, long long falls) : window_(window), falls_(falls) {}

  // After `attempted` attempts, `falls` swaps have lowered the cost; true
  // once settled.
  bool settled(long long attempted, long long falls) {
    if (falls > falls_) {
      falls_ = falls;
      since_ = attempted;
    }
    return attempted - since_ >= window_;
  }

 private:
  long long window_;
  long long falls_;
  long long since_ = 0;
};

}  // namespace tessaline
