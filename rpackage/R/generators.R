# The native generators write the off-diagonal entries only, so the matrix
# starts as zeros and the diagonal stays 0.
generate <- function(entry, n, m) {
  out <- .C(entry, n, m, adjacency = integer(n * n), PACKAGE = "tessaline")
  matrix(out$adjacency, n, n)
}

ring_lattice <- function(n, m) {
  n <- check_count(n, "n", 0L, max_nodes)
  m <- check_count(m, "m", 0L, n * (n - 1) / 2)
  generate("Rregsim", n, m)
}

# Node indices are drawn as 16-bit integers, hence the smaller limit on n.
random_graph <- function(n, m) {
  n <- check_count(n, "n", 0L, 32767L)
  m <- check_count(m, "m", 0L, n * (n - 1) / 2)
  generate("Rrandsim", n, m)
}
