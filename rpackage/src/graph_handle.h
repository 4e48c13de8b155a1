#pragma once

#include <Rinternals.h>

#include "call_arguments.h"
#include "core/sparse_graph.h"

namespace tessaline_r {

// The native form of a tl_graph, built once from its edges and kept behind
// an external pointer for as long as R holds the object: the compressed
// rows, the same rows without loops (the measures that leave loops out read
// those; held only when the graph has a loop, else the rows serve), and
// whether every arc has its reverse. Nothing in it changes after it is
// built, so any number of threads may read it.
struct GraphHandle {
  tessaline::SparseGraph rows;
  tessaline::SparseGraph loopless_rows;
  bool loops = false;
  bool symmetric = false;
  bool built_symmetric = false;  // the edge list was read both ways
  // The R vectors of the edge list, compared by identity only (never read):
  // kept alive by a weak reference on the handle's pointer.
  SEXP built_from = nullptr;
  SEXP built_to = nullptr;

  const tessaline::SparseGraph& without_loops() const { return loops ? loopless_rows : rows; }
  int size() const { return rows.size(); }
};

// Builds handle's rows from a checked edge list (each edge also read
// backwards when symmetric) and what it keeps beside them. For guarded work
// only: it throws std::bad_alloc when memory runs out.
void build_handle(GraphHandle& handle, const EdgeListArgument& list, bool symmetric);

// The handle behind a pointer that tl_call_graph_build made, or an R error
// naming arg: for anything else, and for a pointer that came back from
// saveRDS() or another process, whose address R has cleared (the R layer
// builds a new one before it gets here).
const GraphHandle& graph_handle(SEXP pointer, const char* arg);

}  // namespace tessaline_r
