# Small graphs for the tests, built from 1-based edge pairs.
graph <- function(n, ..., directed = FALSE) {
  adj <- matrix(0L, n, n)
  for (e in list(...)) {
    adj[e[[1L]], e[[2L]]] <- 1L
    if (!directed) adj[e[[2L]], e[[1L]]] <- 1L
  }
  adj
}

path4 <- graph(4, c(1, 2), c(2, 3), c(3, 4))
two_parts <- graph(5, c(1, 2), c(3, 4), c(3, 5))
with_isolated <- graph(4, c(1, 2), c(2, 3))
fan <- graph(4, c(1, 2), c(3, 1), c(3, 4), directed = TRUE)
star <- graph(4, c(1, 2), c(1, 3), c(1, 4))
pendant_triangle <- graph(4, c(1, 2), c(1, 3), c(2, 3), c(1, 4))

# The same entry point called by hand, as before the package existed.
native <- function(entry, ...) .C(entry, ..., PACKAGE = "tessaline")
