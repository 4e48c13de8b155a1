# Graphs shared by the package's tests and the R host tests of the module
# (tests/r in the repository), which read this file too. Matrices are built
# from 1-based edges; .C takes them as as.integer(m), column by column.

graph <- function(n, ..., directed = FALSE) {
  adj <- matrix(0L, n, n)
  for (e in list(...)) {
    adj[e[[1L]], e[[2L]]] <- 1L
    if (!directed) adj[e[[2L]], e[[1L]]] <- 1L
  }
  adj
}

# Lengths of n nodes from links c(a, b, length), the same both ways; the
# adjacency of the same links is weighted_adjacency().
link_lengths <- function(n, ...) {
  weights <- matrix(0, n, n)
  for (l in list(...)) weights[l[[1L]], l[[2L]]] <- weights[l[[2L]], l[[1L]]] <- l[[3L]]
  weights
}
weighted_adjacency <- function(n, ...) do.call(graph, c(list(n), lapply(list(...), `[`, 1:2)))

path4 <- graph(4, c(1, 2), c(2, 3), c(3, 4))
two_parts <- graph(5, c(1, 2), c(3, 4), c(3, 5))
with_isolated <- graph(4, c(1, 2), c(2, 3))
fan <- graph(4, c(1, 2), c(3, 1), c(3, 4), directed = TRUE)
star <- graph(4, c(1, 2), c(1, 3), c(1, 4))
star5 <- graph(5, c(1, 2), c(1, 3), c(1, 4), c(1, 5))
pendant_triangle <- graph(4, c(1, 2), c(1, 3), c(2, 3), c(1, 4))

# Path 1-2-3-4 with lengths 0.1, 0.2, 0.3: the distances add from the source
# outward and the means from the far end back, so they differ in the last bit.
tenths <- link_lengths(4, c(1, 2, 0.1), c(2, 3, 0.2), c(3, 4, 0.3))
path12 <- link_lengths(3, c(1, 2, 1), c(2, 3, 2))
# Two routes of equal computed length to node 6: the lower-numbered node
# settles first and decides the predecessor.
tie_break_links <- list(c(1, 2, 0.1), c(2, 3, 0.2), c(3, 6, 0.3), c(1, 4, 0.2), c(4, 5, 0.1), c(5, 6, 0.3))
tie_break <- do.call(link_lengths, c(list(6), tie_break_links))
tie_break_adjacency <- do.call(weighted_adjacency, c(list(6), tie_break_links))

# Bit-for-bit comparison: -0 differs from 0, and a NaN from NA.
expect_bits <- function(got, want) {
  label <- deparse(substitute(got), nlines = 1L)
  show <- function(x) if (is.numeric(x)) paste(sprintf("%.17g", x), collapse = " ") else deparse(x)
  same <- identical(got, want, num.eq = FALSE)
  # The message is only formed on a failure: deparsing a result that holds
  # an n x n distance matrix takes far longer than the call that made it.
  testthat::expect(same, if (same) "" else
                   sprintf("%s differs in its bits\n  got:  %s\n  want: %s", label, show(got), show(want)))
  invisible(got)
}
