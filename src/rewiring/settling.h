#pragma once

namespace tessaline {

// When a descent of the summed ring distance has settled: once `patience`
// attempts in a row have not lowered it below the lowest value seen. The
// descent never raises it, so the lowest value is the current one, and a
// tie that a swap keeps does not count as progress.
class Settling {
 public:
  Settling(long long patience, long long start) : patience_(patience), lowest_(start) {}

  // After `attempted` attempts the length is `length`; true once settled.
  bool settled(long long attempted, long long length) {
    if (length < lowest_) {
      lowest_ = length;
      since_ = attempted;
    }
    return attempted - since_ >= patience_;
  }

 private:
  long long patience_;
  long long lowest_;
  long long since_ = 0;
};

}  // namespace tessaline
