#pragma once

#include <cstddef>

namespace tessaline {

// View of an n-by-n matrix stored by columns: entry (row, col) sits at
// row + col*n. T is const for the inputs and plain for the outputs, so one
// template serves both. Positions are formed in size_t so that an n near the
// 32-bit limit cannot wrap into a negative offset.
template <class T>
class MatrixView {
 public:
  MatrixView(T* data, int n) : data_(data), n_(n) {}

  int size() const { return n_; }
  T& at(int row, int col) const {
    return data_[static_cast<std::size_t>(row) +
                 static_cast<std::size_t>(col) * static_cast<std::size_t>(n_)];
  }
  T* data() const { return data_; }
  T* column(int col) const { return data_ + static_cast<std::size_t>(col) * static_cast<std::size_t>(n_); }

 private:
  T* data_;
  int n_;
};

using AdjacencyView = MatrixView<const int>;
using WeightView = MatrixView<const double>;
using MutableAdjacencyView = MatrixView<int>;
using DistanceView = MatrixView<double>;

// Only an entry equal to exactly 1 is an edge; 0, 2, -1 and all else are not.
inline bool is_edge(const AdjacencyView& adjacency, int row, int col) { return adjacency.at(row, col) == 1; }

}  // namespace tessaline
