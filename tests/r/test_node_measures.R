# Degree and clustering coefficient through .C.

degree <- function(n, adjacency) {
  out <- .C("Rkfun", as.integer(n), as.integer(adjacency), degree = guarded_double(max(n, 0L)))$degree
  without_sentinels(out, max(n, 0L))
}
clustering <- function(n, adjacency) {
  out <- .C("Rcpfun", as.integer(n), as.integer(adjacency), clustering = guarded_double(max(n, 0L)))$clustering
  without_sentinels(out, max(n, 0L))
}

test_that("Rkfun and Rcpfun on small graphs, a self-loop counted", {
  expect_bits(degree(4L, pendant_triangle), c(3, 2, 2, 1))
  expect_bits(clustering(4L, pendant_triangle), c(0.3333333333333333, 1, 1, -1))
  hub_loop <- pendant_triangle
  hub_loop[1L, 1L] <- 1L
  expect_bits(degree(4L, hub_loop), c(4, 2, 2, 1))
  expect_bits(clustering(4L, hub_loop), c(0.6666666666666666, 1, 1, -1))
  expect_bits(degree(5L, star5), c(4, 1, 1, 1, 1))
  expect_bits(clustering(5L, star5), c(0, -1, -1, -1, -1))
})

test_that("Rcpfun decides a pair by the entry below the diagonal; only 1 is an edge", {
  # Node 1's pair {2, 3} is decided by entry (3, 2) alone.
  above <- rbind(c(0L, 1L, 1L), c(0L, 0L, 1L), c(0L, 0L, 0L))
  below <- rbind(c(0L, 1L, 1L), c(0L, 0L, 0L), c(0L, 1L, 0L))
  expect_bits(clustering(3L, above), c(0, -1, -1))
  expect_bits(clustering(3L, below), c(1, -1, -1))
  only_one <- rbind(c(0L, 2L, 1L), c(1L, 0L, 1L), c(1L, 1L, 0L))
  expect_bits(degree(3L, only_one), c(1, 2, 2))
  expect_bits(clustering(3L, only_one), c(-1, 1, 1))
})

test_that("a single node, and n of 0 or less, which writes nothing", {
  expect_bits(clustering(1L, 1L), -1)
  expect_bits(degree(0L, integer(0)), double(0))
  expect_bits(clustering(-2L, integer(0)), double(0))
})
