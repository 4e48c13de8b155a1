/*
 * Turns R arguments into plain C++ values, testing type, then length, then value, so that an
 * accessor runs only on a vector of its own type. The node and thread checks rest on
 * integer_scalar, and edge_list_argument adds the library's own check of the ends. Pointers it
 * returns are borrowed from the R vectors, which must stay alive while they are used.
 */
#include "call_arguments.h"

#include <cmath>
#include <cstdio>
#include <cstring>

#include "calls.h"
#include "core/sparse_graph.h"

namespace tessaline_r {

int integer_scalar(SEXP x, const char* arg, int lower, int upper) {
  // The order matters: INTEGER(x)[0] is read only once x is known to be an integer vector of
  // length one.
  if (TYPEOF(x) != INTSXP || XLENGTH(x) != 1 || INTEGER(x)[0] == NA_INTEGER || INTEGER(x)[0] < lower ||
      INTEGER(x)[0] > upper) {
    Rf_error("'%s' must be a single integer from %d to %d", arg, lower, upper);
  }
  return INTEGER(x)[0];
}

int node_scalar(SEXP x, const char* arg, int n, bool na_allowed) {
  // NA has to be accepted here, because integer_scalar refuses it.
  if (na_allowed && TYPEOF(x) == INTSXP && XLENGTH(x) == 1 && INTEGER(x)[0] == NA_INTEGER) return NA_INTEGER;
  if (n < 1) Rf_error("'%s' must be NA: the graph has no node", arg);
  return integer_scalar(x, arg, 1, n);
}

int thread_scalar(SEXP x) { return integer_scalar(x, "threads", 1, kMaxThreads); }

bool flag_scalar(SEXP x, const char* arg) {
  if (TYPEOF(x) != LGLSXP || XLENGTH(x) != 1 || LOGICAL(x)[0] == NA_LOGICAL) {
    Rf_error("'%s' must be TRUE or FALSE", arg);
  }
  return LOGICAL(x)[0] == TRUE;
}

long long whole_double_scalar(SEXP x, const char* arg, long long lower, long long upper) {
  // Written so that NaN fails every comparison and is refused with the rest.
  if (TYPEOF(x) != REALSXP || XLENGTH(x) != 1 || !(REAL(x)[0] >= static_cast<double>(lower)) ||
      !(REAL(x)[0] <= static_cast<double>(upper)) || REAL(x)[0] != std::trunc(REAL(x)[0])) {
    // For example, 3.0 passes and 3.5 does not, as trunc gives 3.
    Rf_error("'%s' must be a single whole number (a double) from %lld to %lld", arg, lower, upper);
  }
  return static_cast<long long>(REAL(x)[0]);
}

int square_matrix(SEXP x, const char* arg, int min_nodes) {
  const int type = TYPEOF(x);
  if (type != INTSXP && type != LGLSXP && type != REALSXP) {
    Rf_error("'%s' must be an integer, logical or numeric matrix, not of type %s", arg, Rf_type2char(type));
  }
  if (!Rf_isMatrix(x)) Rf_error("'%s' must be a matrix", arg);
  const int rows = Rf_nrows(x);
  const int columns = Rf_ncols(x);
  // The product is taken in double because the row limit is checked only below: 46341 * 46341 is
  // 2147488281, past the largest int.
  if (rows != columns || static_cast<double>(XLENGTH(x)) != static_cast<double>(rows) * columns) {
    Rf_error("'%s' must be a square matrix, not %d x %d", arg, rows, columns);
  }
  if (rows < min_nodes || rows > kMaxNodes) {
    Rf_error("'%s' must have from %d to %d rows, not %d", arg, min_nodes, kMaxNodes, rows);
  }
  return rows;
}

int choice_scalar(SEXP x, const char* arg, const char* const* names, int count) {
  if (TYPEOF(x) == STRSXP && XLENGTH(x) == 1 && STRING_ELT(x, 0) != NA_STRING) {
    const char* name = CHAR(STRING_ELT(x, 0));
    for (int k = 0; k < count; ++k)
      if (std::strcmp(name, names[k]) == 0) return k;
  }
  // The message in a buffer of this frame: Rf_error leaves by longjmp, so
  // nothing here may need destroying.
  char message[512];
  int used = std::snprintf(message, sizeof message, "'%s' must be %s", arg, count > 2 ? "one of " : "");
  // snprintf returns the length it wanted, so used can pass the buffer's size; stopping then keeps
  // sizeof message - used from wrapping round.
  for (int k = 0; k < count && used > 0 && used < static_cast<int>(sizeof message); ++k) {
    // Three names get the joints "", ", " and " or "; two get "" and " or ".
    const char* joint = k == 0 ? "" : k == count - 1 ? " or " : ", ";
    used += std::snprintf(message + used, sizeof message - used, "%s\"%s\"", joint, names[k]);
  }
  // Passed through "%s" so that a percent sign in a name is not read as a format.
  Rf_error("%s", message);
}

EdgeListArgument edge_list_argument(SEXP n, SEXP from, SEXP to) {
  EdgeListArgument list;
  list.nodes = integer_scalar(n, "n", 1, kMaxListNodes);
  if (TYPEOF(from) != INTSXP) Rf_error("'from' must be an integer vector");
  if (TYPEOF(to) != INTSXP || XLENGTH(to) != XLENGTH(from)) {
    Rf_error("'to' must be an integer vector of the length of 'from'");
  }
  list.tails = INTEGER(from);
  list.heads = INTEGER(to);
  list.edges = static_cast<std::size_t>(XLENGTH(from));
  // Runs after the type and length checks, since it reads list.edges entries from both vectors.
  const tessaline::SparseGraphFault fault =
      tessaline::check_edge_list(list.nodes, list.tails, list.heads, list.edges, nullptr);
  if (fault != tessaline::SparseGraphFault::kValid) {
    Rf_error("'from' and 'to' are not an edge list of %d nodes: %s", list.nodes, tessaline::describe(fault));
  }
  return list;
}

}  // namespace tessaline_r

// c(nodes, listed_nodes, threads): the limits above, by name.
SEXP tl_call_limits() {
  // Both vectors stay protected through the loop and Rf_setAttrib, as Rf_mkChar can allocate and
  // so trigger a collection.
  SEXP limits = PROTECT(Rf_allocVector(INTSXP, 3));
  SEXP names = PROTECT(Rf_allocVector(STRSXP, 3));
  const int values[] = {tessaline_r::kMaxNodes, tessaline_r::kMaxListNodes, tessaline_r::kMaxThreads};
  const char* labels[] = {"nodes", "listed_nodes", "threads"};
  for (int k = 0; k < 3; ++k) {
    INTEGER(limits)[k] = values[k];
    SET_STRING_ELT(names, k, Rf_mkChar(labels[k]));
  }
  Rf_setAttrib(limits, R_NamesSymbol, names);
  UNPROTECT(2);
  return limits;
}
