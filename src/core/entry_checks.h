#pragma once

#include <cstddef>

namespace tessaline {

// One pass each over the entries of an n x n matrix in column-major order
// (R's order), finding the first entry a caller must refuse, so that the
// message can name it. Each returns that entry's position, or the count of
// entries (n * n) when there is none.

// The first entry that is neither 0 nor 1 (a NaN is neither).
std::size_t first_not_zero_or_one(const int* entries, std::size_t count);
std::size_t first_not_zero_or_one(const double* entries, std::size_t count);
// The same, and in ones the number of entries equal to 1 when every entry
// is 0 or 1 (otherwise not set to anything the caller may read), counted in
// the same pass.
std::size_t first_not_zero_or_one(const int* entries, std::size_t count, std::size_t& ones);
std::size_t first_not_zero_or_one(const double* entries, std::size_t count, std::size_t& ones);

// What the weighted measures read of a matrix of lengths: entry (i, j) of
// every edge i -> j off the diagonal (adjacency entry equal to 1). The first
// such length that is NaN, negative, or finite above ceiling; nothing else,
// the diagonal included, is read.
std::size_t first_bad_length(const int* adjacency, const double* lengths, std::size_t n, double ceiling);
std::size_t first_bad_length(const double* adjacency, const double* lengths, std::size_t n, double ceiling);

}  // namespace tessaline
