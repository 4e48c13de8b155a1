#pragma once

#include <Rinternals.h>

#include <cstddef>
#include <memory>

#include "call_arguments.h"
#include "core/matrix_rows.h"
#include "core/row_bits.h"
#include "core/sparse_graph.h"

namespace tessaline_r {

// The native form of a tl_graph, built once from its edges (or from a
// dense matrix) and kept behind an external pointer for as long as R holds
// the object. A graph dense enough for row bits to pay (row_bits_pay in the
// library, decided from n and the number of arcs alone, so every form of one
// graph gets the same choice) is held as its row bits, and the same bits
// without loops; any other as its compressed rows, and the same rows
// without loops (the measures that leave loops out read those; held only
// when the graph has a loop, else the rows serve). Beside them, whether
// every arc has its reverse. Nothing in it changes after it is built, so any
// number of threads may read it.
struct GraphHandle {
  int nodes = 0;
  tessaline::SparseGraph rows;
  tessaline::SparseGraph loopless_rows;
  std::unique_ptr<tessaline::RowBits> bits;  // held instead of the rows when they pay
  std::unique_ptr<tessaline::RowBits> loopless_bits;
  bool loops = false;
  bool symmetric = false;
  bool built_symmetric = false;  // the edge list was read both ways
  // The R vectors of the edge list, compared by identity only (never read):
  // kept alive by a weak reference on the handle's pointer.
  SEXP built_from = nullptr;
  SEXP built_to = nullptr;

  const tessaline::SparseGraph& without_loops() const { return loops ? loopless_rows : rows; }
  const tessaline::RowBits& bits_without_loops() const { return loops ? *loopless_bits : *bits; }
  std::size_t arcs() const;
  int size() const { return nodes; }
};

// Builds handle's rows from a checked edge list (each edge also read
// backwards when symmetric) and what it keeps beside them. For guarded work
// only: it throws std::bad_alloc when memory runs out.
void build_handle(GraphHandle& handle, const EdgeListArgument& list, bool symmetric);

// The same of a dense matrix's form, as tessaline::matrix_rows built it
// from a matrix of nothing but 0 and 1 (its rows or bits move into the
// handle). Without with_symmetry, a handle of row bits leaves symmetric
// false unread: for a graph of one call, whose measures of the row bits
// never read it.
void build_handle(GraphHandle& handle, int nodes, tessaline::MatrixRows&& form, bool with_symmetry);

// The handle behind a pointer that tl_call_graph_build made, or an R error
// naming arg: for anything else, and for a pointer that came back from
// saveRDS() or another process, whose address R has cleared (the R layer
// builds a new one before it gets here).
const GraphHandle& graph_handle(SEXP pointer, const char* arg);

}  // namespace tessaline_r
