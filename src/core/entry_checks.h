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

}  // namespace tessaline
