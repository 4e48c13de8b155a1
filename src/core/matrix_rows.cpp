#include "core/matrix_rows.h"

#include <cstdint>
#include <utility>
#include <vector>

#include "core/cpu_features.h"

namespace tessaline {
namespace {

// The bits set in every row, with the popcount instruction where the
// processor has it (the baseline's __builtin_popcountll is a library call
// per word); the same count either way. Asking the processor costs more
// than a small matrix's count, so only a large one asks.
__attribute__((always_inline)) inline std::size_t count_ones(const RowBits& bits) {
  std::size_t ones = 0;
  for (int u = 0; u < bits.size(); ++u) ones += set_bit_count(bits.row(u), bits.words());
  return ones;
}

std::size_t ones_of(const RowBits& bits) { return count_ones(bits); }
__attribute__((target("popcnt"))) std::size_t ones_with_popcount(const RowBits& bits) {
  return count_ones(bits);
}

template <class T>
MatrixRows rows_of(const T* entries, int n) {
  MatrixRows form;
  std::unique_ptr<RowBits> bits = RowBits::checked(entries, n, form.first_bad);
  if (bits == nullptr) return form;
  // Bits past column n - 1 in a row's last word are never set, so the count
  // is the number of entries equal to 1.
  form.arcs = n >= 256 && has_popcount_instruction() ? ones_with_popcount(*bits) : ones_of(*bits);
  if (row_bits_pay(n, form.arcs)) {
    form.bits = std::move(bits);
  } else {
    const std::vector<std::uint64_t> every_node(static_cast<std::size_t>(words_for(n)), ~std::uint64_t{0});
    form.rows = sparse_graph_of_rows(*bits, every_node.data());
  }
  return form;
}

}  // namespace

MatrixRows matrix_rows(const int* entries, int n) { return rows_of(entries, n); }
MatrixRows matrix_rows(const double* entries, int n) { return rows_of(entries, n); }

}  // namespace tessaline
