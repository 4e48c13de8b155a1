#pragma once

// The form of a graph that matrix_rows builds from a matrix of 0 and 1 in
// the one pass that also checks its entries, against the two passes it
// stands for: first_not_zero_or_one with its count, then row_bits_pay, then
// RowBits or sparse_graph_of_matrix. For the unit tests and the fuzzers.

#include <cstddef>
#include <string>
#include <vector>

#include "core/entry_checks.h"
#include "core/matrix_rows.h"
#include "core/matrix_view.h"
#include "core/row_bits.h"
#include "core/sparse_graph.h"
#include "harness/harness.h"

namespace harness {

// entries holds n * n ints or doubles in column-major order.
template <class T>
Verdict check_matrix_rows(const std::vector<T>& entries, int n) {
  const std::size_t count = entries.size();
  std::size_t ones = 0;
  const std::size_t want_bad = tessaline::first_not_zero_or_one(entries.data(), count, ones);
  const tessaline::MatrixRows got = tessaline::matrix_rows(entries.data(), n);
  if (got.first_bad != want_bad) {
    return {false,
            "first bad entry " + std::to_string(got.first_bad) + ", the scan's " + std::to_string(want_bad)};
  }
  if (want_bad < count) {
    if (got.bits != nullptr) return {false, "bits held for a matrix refused"};
    return {};
  }
  if (got.arcs != ones) return {false, "arcs " + std::to_string(got.arcs) + ", ones " + std::to_string(ones)};
  std::vector<int> ints(count);
  for (std::size_t at = 0; at < count; ++at) ints[at] = entries[at] == 1 ? 1 : 0;
  const tessaline::AdjacencyView view(ints.data(), n);
  if (tessaline::row_bits_pay(n, ones)) {
    if (got.bits == nullptr || got.bits->size() != n) return {false, "no row bits where they pay"};
    const tessaline::RowBits want(view);
    for (int u = 0; u < n; ++u)
      for (int w = 0; w < want.words(); ++w)
        if (got.bits->row(u)[w] != want.row(u)[w])
          return {false, "row bits differ in row " + std::to_string(u)};
    return {};
  }
  if (got.bits != nullptr) return {false, "row bits where they do not pay"};
  const tessaline::SparseGraph want = tessaline::sparse_graph_of_matrix(view);
  if (got.rows.offset != want.offset || got.rows.target != want.target || !got.rows.length.empty()) {
    return {false, "compressed rows differ"};
  }
  return {};
}

}  // namespace harness
