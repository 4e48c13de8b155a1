#pragma once

#include <cstddef>
#include <memory>

#include "core/row_bits.h"
#include "core/sparse_graph.h"

namespace tessaline {

// The native form of the graph of an n-by-n matrix stored by columns (R's
// order) that must hold nothing but 0 and 1, entry (i, k) equal to 1 the arc
// i -> k, built and checked together: its row bits where row_bits_pay says
// so for n and the number of arcs, else its compressed rows.
struct MatrixRows {
  // The position of the first entry in column-major order that is neither 0
  // nor 1, as first_not_zero_or_one (core/entry_checks.h) finds it; n * n
  // when there is none, and only then is the rest set.
  std::size_t first_bad = 0;
  std::size_t arcs = 0;
  std::unique_ptr<RowBits> bits;  // held when the bits pay, else null
  SparseGraph rows;               // held when the bits do not pay
};

// One pass over the matrix builds its row bits and checks its entries
// (RowBits::checked). Where the bits do not pay, the compressed rows are
// read from the bits, n * n / 64 words, not from the matrix again: row u
// lists the set bits of row u in ascending order, which are the columns k of
// the entries (u, k) equal to 1 in ascending order, the very runs that
// sparse_graph_of_matrix makes. So the form, the rows and the refusal are
// those of first_not_zero_or_one with its count, then row_bits_pay, then
// RowBits or sparse_graph_of_matrix. The allocations may throw
// std::bad_alloc.
MatrixRows matrix_rows(const int* entries, int n);
MatrixRows matrix_rows(const double* entries, int n);

}  // namespace tessaline
