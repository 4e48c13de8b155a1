# Ring lattice and random graph through .C: exact lattices, and the shape and
# edge count of random graphs (their draws come from rand(), unseeded).

sevens <- function(n) rep(7L, n * n)
lattice <- function(n, m, start = sevens(n)) .C("Rregsim", as.integer(n), as.integer(m), adjacency = start)$adjacency
random_graph <- function(n, m, start = sevens(n)) .C("Rrandsim", as.integer(n), as.integer(m), adjacency = start)$adjacency

# The expected graph with the caller's 7s kept on the diagonal.
with_sevens <- function(adjacency) {
  diag(adjacency) <- 7L
  as.integer(adjacency)
}
complete <- function(n) {
  m <- matrix(1L, n, n)
  diag(m) <- 0L
  m
}
ring5 <- graph(5, c(1, 2), c(2, 3), c(3, 4), c(4, 5), c(5, 1))

test_that("Rregsim places the nearest ring neighbours first, keeping the diagonal", {
  expect_bits(lattice(5, 5), with_sevens(ring5))
  expect_bits(lattice(5, 7), with_sevens(ring5 | graph(5, c(1, 3), c(2, 4))))
  expect_bits(lattice(6, 9), with_sevens(graph(6, c(1, 2), c(2, 3), c(3, 4), c(4, 5), c(5, 6), c(6, 1),
                                               c(1, 3), c(2, 4), c(3, 5))))
  expect_bits(lattice(4, 6), with_sevens(complete(4)))
  expect_bits(lattice(4, 2), with_sevens(graph(4, c(1, 2), c(2, 3))))
  expect_bits(lattice(5, 0), with_sevens(matrix(0L, 5, 5)))
  expect_bits(lattice(5, -3), with_sevens(matrix(0L, 5, 5)))
  expect_bits(lattice(5, 11), with_sevens(complete(5)))
  expect_bits(lattice(1, 1, 0L), 0L)
})

# Edges of a generated graph: symmetric, 0/1 off the diagonal, 7s on it.
edge_count <- function(adjacency) {
  m <- matrix(adjacency, sqrt(length(adjacency)))
  off <- m[row(m) != col(m)]
  if (!isSymmetric(m) || !all(diag(m) == 7L) || !all(off %in% c(0L, 1L))) return(NA_integer_)
  sum(off) %/% 2L
}

test_that("both generators place exactly the edges asked for, at most all pairs", {
  for (case in list(c(2, 1), c(10, 17), c(34, 78), c(30, 435), c(30, 0), c(30, -4), c(6, 40))) {
    n <- case[[1L]]
    m <- case[[2L]]
    want <- as.integer(max(0, min(m, n * (n - 1) / 2)))
    expect_bits(edge_count(random_graph(n, m)), want)
    expect_bits(edge_count(lattice(n, m)), want)
  }
  expect_bits(random_graph(1, 1, 0L), 0L)
})

test_that("Rrandsim continues one unseeded sequence and writes no scalar", {
  expect_false(identical(random_graph(40, 60), random_graph(40, 60)))
  args <- .C("Rrandsim", n = 5L, m = 3L, adjacency = integer(25))
  expect_bits(c(args$n, args$m), c(5L, 3L))
})
