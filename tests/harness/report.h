/*
 * Holds output buffers with guard cells past their end, and keeps the first mismatch between a
 * library call and the reference. A check fills one Output from each side, hands both to a Report
 * named after the call, and reads failed() or verdict() once the comparisons are done.
 */
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstring>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "harness/bits.h"
#include "harness/harness.h"

// The pieces every check of the harness is made of: outputs laid out as a
// caller lays them out, and the report of the first disagreement.
namespace harness {

constexpr double kRealSentinel = -777.25;
constexpr int kIntegerSentinel = -123457;

// Without the test a negative n would wrap: -1 becomes the largest std::size_t. square_of
// multiplies after the conversion, so n = 50000 gives 2500000000, more than a 32-bit int holds.
inline std::size_t length_of(int n) { return n > 0 ? static_cast<std::size_t>(n) : 0; }
inline std::size_t square_of(int n) { return length_of(n) * length_of(n); }

inline std::string show(int x) { return std::to_string(x); }
inline std::string show(long long x) { return std::to_string(x); }

inline bool same(double a, double b) { return same_value(a, b); }
inline bool same(int a, int b) { return a == b; }

// An output vector as the caller allocates it: leftovers in the declared
// length, sentinels past it.
template <class T>
class Output {
 public:
  // Both sides start from the same leftover, so a cell neither writes compares equal, while one
  // that a single side writes shows up unless it gets the leftover value itself.
  Output(std::size_t length, T leftover, T sentinel) : length_(length), sentinel_(sentinel) {
    data_.assign(length + kSentinels, sentinel);
    std::fill_n(data_.begin(), length, leftover);
  }
  Output(const std::vector<T>& initial, T sentinel) : length_(initial.size()), sentinel_(sentinel) {
    data_ = initial;
    data_.insert(data_.end(), kSentinels, sentinel);
  }
  T* data() { return data_.data(); }
  std::size_t length() const { return length_; }
  const std::vector<T>& all() const { return data_; }
  T sentinel() const { return sentinel_; }

 private:
  std::size_t length_;
  T sentinel_;
  std::vector<T> data_;
};

// Collects the first disagreement of one call.
class Report {
 public:
  explicit Report(std::string call) : call_(std::move(call)) {}

  // Both outputs need the same declared length, since one index walks the two. The cells past the
  // end are checked first, so an overrun is reported ahead of any wrong value.
  template <class T>
  void outputs(const char* name, const Output<T>& library, const Output<T>& oracle) {
    for (std::size_t k = library.length(); k < library.all().size(); ++k) {
      if (!same(library.all()[k], library.sentinel()))
        fail(std::string(name) + "[" + std::to_string(k) + "], past the declared length " +
             std::to_string(library.length()) + ", was written: " + show(library.all()[k]));
      if (!same(oracle.all()[k], oracle.sentinel()))
        fail(std::string("the reference wrote ") + name + "[" + std::to_string(k) + "]");
    }
    for (std::size_t k = 0; k < library.length(); ++k) {
      if (!same(library.all()[k], oracle.all()[k]))
        fail(std::string(name) + "[" + std::to_string(k) + "]: library " + show(library.all()[k]) +
             ", reference " + show(oracle.all()[k]));
    }
  }

  template <class T>
  void value(const char* name, T library, T oracle) {
    if (!same(library, oracle))
      fail(std::string(name) + ": library " + show(library) + ", reference " + show(oracle));
  }

  // Compares bytes, so an untouched NaN counts as unchanged and 0.0 turned into -0.0 as a change.
  // The empty case is kept from memcmp because data() may then be null.
  template <class T>
  void unchanged(const char* name, const std::vector<T>& before, const std::vector<T>& after) {
    if (before.size() != after.size() ||
        (!before.empty() && std::memcmp(before.data(), after.data(), before.size() * sizeof(T)) != 0))
      fail(std::string("input ") + name + " was changed");
  }

  void unchanged(const char* name, int before, int after) {
    if (before != after) fail(std::string("scalar ") + name + " was changed to " + std::to_string(after));
  }

  // Later failures are dropped. A non-empty detail_ is itself the failed state, and the added
  // colon makes it non-empty even when both texts are empty.
  void fail(const std::string& what) {
    if (detail_.empty()) detail_ = call_ + ": " + what;
  }

  bool failed() const { return !detail_.empty(); }
  Verdict verdict() const { return Verdict{detail_.empty(), detail_}; }

 private:
  std::string call_;
  std::string detail_;
};

// The separator is empty before the first scalar only: call_text("f", 3, 4) gives "f(3, 4)", and
// no scalars give "f()".
template <class... Scalars>
std::string call_text(const char* name, Scalars... scalars) {
  std::ostringstream text;
  text << name << "(";
  const char* separator = "";
  ((text << separator << scalars, separator = ", "), ...);
  text << ")";
  return text.str();
}

}  // namespace harness
