#pragma once

#include <Rinternals.h>

#include <climits>
#include <cstddef>

namespace tessaline_r {

// Checks of what a .Call routine is given, so that no call, however made,
// reads past an argument or misreads its type: each raises an R error that
// names the argument (arg) and returns the value the routine reads. They
// run in the routine's own frame, before any C++ object exists, since an R
// error leaves by longjmp. The R layer has already refused anything a user
// could pass to an exported function, with a fuller message; these guard
// the routines themselves, which .Call reaches by name.

// The largest n whose n * n positions fit the library's 32-bit ints.
constexpr int kMaxNodes = 46340;

// The largest n of a graph held as lists of edges: 2^26 nodes, whose
// offsets alone take 512 MB. A node number is checked against it before
// anything is allocated, so an edge list naming node 2^31 - 2 is refused,
// not taken for a graph of 16 GB of offsets; and n^2 stays below 2^53, so
// a pair's key i * n + j is exact in a double.
constexpr int kMaxListNodes = 1 << 26;

// A single integer (not NA) from lower to upper.
int integer_scalar(SEXP x, const char* arg, int lower, int upper);

// A single integer from 1 to n, or NA_integer_ where na_allowed.
int node_scalar(SEXP x, const char* arg, int n, bool na_allowed);

// A number of threads: a single integer from 1 to kMaxThreads.
constexpr int kMaxThreads = 1024;

// These three limits are written here alone: the R layer reads them from
// tl_call_limits (calls.h) when the package loads.
int thread_scalar(SEXP x);

// A single TRUE or FALSE.
bool flag_scalar(SEXP x, const char* arg);

// The index of the one name among names[0..count-1] that x holds (a single
// string), refused as "'arg' must be one of "a", "b" or "c"" ("must be "a"
// or "b"" for two).
int choice_scalar(SEXP x, const char* arg, const char* const* names, int count);

// A single double holding a whole number from lower to upper.
long long whole_double_scalar(SEXP x, const char* arg, long long lower, long long upper);

// The number of nodes of a square integer, logical or numeric matrix of
// min_nodes to kMaxNodes rows, whose length is rows * columns.
int square_matrix(SEXP x, const char* arg, int min_nodes);

// A graph of n >= 1 nodes given as 0-based edges from[e] -> to[e]: n, from
// and to checked as arguments, then the list as the library checks it
// (every end in 0..n-1), refused naming 'from' and 'to'.
struct EdgeListArgument {
  int nodes = 0;
  const int* tails = nullptr;
  const int* heads = nullptr;
  std::size_t edges = 0;
};
EdgeListArgument edge_list_argument(SEXP n, SEXP from, SEXP to);

}  // namespace tessaline_r
