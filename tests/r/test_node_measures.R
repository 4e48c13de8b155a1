# Degree and clustering coefficient through .C.

degree <- function(n, adjacency) {
  out <- .C("Rkfun", as.integer(n), adjacency, degree = guarded_double(max(n, 0L)))$degree
  expect_sentinels(sprintf("Rkfun n = %d", n), out, max(n, 0L))
}
clustering <- function(n, adjacency) {
  out <- .C("Rcpfun", as.integer(n), adjacency, clustering = guarded_double(max(n, 0L)))$clustering
  expect_sentinels(sprintf("Rcpfun n = %d", n), out, max(n, 0L))
}

triangle_pendant <- rows_adjacency(c(0L, 1L, 1L, 1L), c(1L, 0L, 1L, 0L), c(1L, 1L, 0L, 0L), c(1L, 0L, 0L, 0L))
expect_bits("Rkfun triangle with pendant", degree(4L, triangle_pendant), c(3, 2, 2, 1))
expect_bits("Rcpfun triangle with pendant", clustering(4L, triangle_pendant), c(0.3333333333333333, 1, 1, -1))

hub_loop <- triangle_pendant
hub_loop[1L] <- 1L
expect_bits("Rkfun self-loop on the hub", degree(4L, hub_loop), c(4, 2, 2, 1))
expect_bits("Rcpfun self-loop on the hub", clustering(4L, hub_loop), c(0.6666666666666666, 1, 1, -1))

star5 <- edges_adjacency(5L, list(c(0, 1), c(0, 2), c(0, 3), c(0, 4)))
expect_bits("Rkfun star", degree(5L, star5), c(4, 1, 1, 1, 1))
expect_bits("Rcpfun star", clustering(5L, star5), c(0, -1, -1, -1, -1))

# Node 0's pair {1, 2} is decided by entry (2, 1) alone.
above <- rows_adjacency(c(0L, 1L, 1L), c(0L, 0L, 1L), c(0L, 0L, 0L))
below <- rows_adjacency(c(0L, 1L, 1L), c(0L, 0L, 0L), c(0L, 1L, 0L))
expect_bits("Rcpfun entry above the diagonal ignored", clustering(3L, above), c(0, -1, -1))
expect_bits("Rcpfun entry below the diagonal decides", clustering(3L, below), c(1, -1, -1))

only_one <- rows_adjacency(c(0L, 2L, 1L), c(1L, 0L, 1L), c(1L, 1L, 0L))
expect_bits("Rkfun only 1 is an edge", degree(3L, only_one), c(1, 2, 2))
expect_bits("Rcpfun only 1 is an edge", clustering(3L, only_one), c(-1, 1, 1))

expect_bits("Rcpfun single node", clustering(1L, 1L), -1)
expect_bits("Rkfun n = 0 writes nothing", degree(0L, integer(0)), double(0))
expect_bits("Rcpfun n = -2 writes nothing", clustering(-2L, integer(0)), double(0))
