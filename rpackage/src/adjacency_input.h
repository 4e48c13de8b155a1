#pragma once

#include <Rinternals.h>

#include <vector>

#include "core/matrix_view.h"

namespace tessaline_r {

// What a .Call routine reads of the adjacency matrix before its guarded work
// starts: the storage of an integer or logical matrix (TRUE is 1), or that
// of a numeric one. Taking the pointers is the part that may call into R, so
// it happens in the routine's own frame, before any C++ object exists.
struct AdjacencyArgument {
  int n = 0;
  const int* ints = nullptr;        // integer or logical storage, else null
  const double* doubles = nullptr;  // numeric storage, else null
};

// Reads the storage of a square integer, logical or numeric matrix of at
// least min_nodes rows, and raises an R error naming 'adj' for anything else
// (see call_arguments.h). Entries are not checked: the library reads an
// entry equal to 1 as an edge and any other value as none.
AdjacencyArgument adjacency_argument(SEXP adj, int min_nodes = 0);

// The adjacency as the ints the library reads, made inside guarded work: the
// matrix's own storage where it already holds ints, else a copy with 1 for
// every entry equal to 1.0 and 0 for the rest (the R layer has refused
// anything but 0 and 1). With clear_diagonal, a copy whose diagonal is 0,
// made only when some diagonal entry is 1.
class AdjacencyInts {
 public:
  AdjacencyInts(const AdjacencyArgument& argument, bool clear_diagonal);
  AdjacencyInts(const AdjacencyInts&) = delete;
  AdjacencyInts& operator=(const AdjacencyInts&) = delete;

  tessaline::AdjacencyView view() const { return tessaline::AdjacencyView(data_, n_); }

 private:
  std::vector<int> copy_;
  const int* data_ = nullptr;
  int n_ = 0;
};

}  // namespace tessaline_r
