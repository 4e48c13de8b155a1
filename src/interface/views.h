#pragma once

#include <cstddef>

namespace tessaline {

// Read-only view of an n-by-n matrix stored by columns: entry (row, col) sits
// at row + col*n. Positions are formed in size_t so that an n near the 32-bit
// limit cannot wrap into a negative offset.
template <class T>
class MatrixView {
 public:
  MatrixView(const T* data, int n) : data_(data), n_(n) {}

  int size() const { return n_; }
  const T& at(int row, int col) const {
    return data_[static_cast<std::size_t>(row) +
                 static_cast<std::size_t>(col) * static_cast<std::size_t>(n_)];
  }
  const T* data() const { return data_; }

 private:
  const T* data_;
  int n_;
};

// Writable counterpart of MatrixView, used for outputs laid out like the inputs.
template <class T>
class MutableMatrixView {
 public:
  MutableMatrixView(T* data, int n) : data_(data), n_(n) {}

  int size() const { return n_; }
  T& at(int row, int col) const {
    return data_[static_cast<std::size_t>(row) +
                 static_cast<std::size_t>(col) * static_cast<std::size_t>(n_)];
  }
  T* data() const { return data_; }

 private:
  T* data_;
  int n_;
};

using AdjacencyView = MatrixView<int>;
using WeightView = MatrixView<double>;

// Only an entry equal to exactly 1 is an edge; 0, 2, -1 and all else are not.
inline bool is_edge(const AdjacencyView& adjacency, int row, int col) { return adjacency.at(row, col) == 1; }

}  // namespace tessaline
