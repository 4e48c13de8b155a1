#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>

#include "adjacency_input.h"
#include "call_arguments.h"
#include "calls.h"

// One pass over a matrix each, reporting the first offending entry in
// column-major order (the order of R's which()), so that the R layer can
// name it in its message.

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

// 1-based row and column of the entry at position at, or integer(0).
SEXP entry_at(std::size_t at, std::size_t n) {
  if (n == 0 || at >= n * n) return Rf_allocVector(INTSXP, 0);
  SEXP where = Rf_allocVector(INTSXP, 2);
  INTEGER(where)[0] = static_cast<int>(at % n) + 1;
  INTEGER(where)[1] = static_cast<int>(at / n) + 1;
  return where;
}

// Blocks of entries are tested whole, without an exit per entry, and only a
// block that holds an offending entry is searched for the first one.
template <class T>
std::size_t first_not_zero_or_one(const T* entries, std::size_t count) {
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

// What the weighted measures read of the lengths: entry (i, j) of every edge
// i -> j off the diagonal, which the search adds and the mean path length
// adds again along the path. Nothing else, the diagonal included, is read.
// Returns the lowest position of an edge's length that is NaN, negative or
// finite above the ceiling.
template <class T>
std::size_t first_bad_length(const T* adjacency, const double* weights, std::size_t n, double ceiling) {
  for (std::size_t at = 0; at < n * n; ++at) {
    if (adjacency[at] != 1 || at % (n + 1) == 0) continue;
    const double length = weights[at];
    if (std::isnan(length) || length < 0.0 || (length > ceiling && std::isfinite(length))) return at;
  }
  return n * n;
}

}  // namespace

SEXP tl_call_check_adjacency(SEXP adj) {
  const tessaline_r::AdjacencyArgument argument = tessaline_r::adjacency_argument(adj);
  const std::size_t n = static_cast<std::size_t>(argument.n);
  const std::size_t count = n * n;
  const std::size_t at = argument.doubles != nullptr ? first_not_zero_or_one(argument.doubles, count)
                                                     : first_not_zero_or_one(argument.ints, count);
  return entry_at(at, n);
}

// The first bad entry as in entry_at.
SEXP tl_call_check_lengths(SEXP adj, SEXP weights, SEXP ceiling) {
  const tessaline_r::AdjacencyArgument argument = tessaline_r::adjacency_argument(adj);
  const double* lengths = tessaline_r::length_matrix(weights, "weights", argument.n);
  if (TYPEOF(ceiling) != REALSXP || XLENGTH(ceiling) != 1 || std::isnan(REAL(ceiling)[0]))
    Rf_error("'ceiling' must be a single number");
  const double most = REAL(ceiling)[0];
  const std::size_t n = static_cast<std::size_t>(argument.n);
  const std::size_t at = argument.doubles != nullptr ? first_bad_length(argument.doubles, lengths, n, most)
                                                     : first_bad_length(argument.ints, lengths, n, most);
  return entry_at(at, n);
}
