# The package's registered .C entry points, called by name as a user would.
native <- function(entry, ...) .C(entry, ..., PACKAGE = "tessaline")

# A random graph with some structure for the larger cases: G(n, p) from R's
# generator, symmetric, zero diagonal.
gnp <- function(n, p, seed) {
  set.seed(seed)
  upper <- matrix(runif(n * n) < p, n, n) & upper.tri(matrix(0, n, n))
  adj <- upper | t(upper)
  storage.mode(adj) <- "integer"
  adj
}
