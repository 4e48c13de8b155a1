# Ring lattice and random graph through .C: exact lattices, and the shape and
# edge count of random graphs (their draws come from rand(), unseeded).

sevens <- function(n) rep(7L, n * n)
lattice <- function(n, m, start = sevens(n)) .C("Rregsim", as.integer(n), as.integer(m), adjacency = start)$adjacency
random_graph <- function(n, m, start = sevens(n)) .C("Rrandsim", as.integer(n), as.integer(m), adjacency = start)$adjacency

# The expected rows with the caller's 7s kept on the diagonal.
with_sevens <- function(adjacency) {
  m <- matrix(adjacency, sqrt(length(adjacency)))
  diag(m) <- 7L
  as.integer(m)
}

ring5 <- rows_adjacency(c(0, 1, 0, 0, 1), c(1, 0, 1, 0, 0), c(0, 1, 0, 1, 0), c(0, 0, 1, 0, 1), c(1, 0, 0, 1, 0))
ring5_plus2 <- rows_adjacency(c(0, 1, 1, 0, 1), c(1, 0, 1, 1, 0), c(1, 1, 0, 1, 0), c(0, 1, 1, 0, 1), c(1, 0, 0, 1, 0))
n6_m9 <- rows_adjacency(c(0, 1, 1, 0, 0, 1), c(1, 0, 1, 1, 0, 0), c(1, 1, 0, 1, 1, 0),
                        c(0, 1, 1, 0, 1, 0), c(0, 0, 1, 1, 0, 1), c(1, 0, 0, 0, 1, 0))
complete <- function(n) { m <- matrix(1L, n, n); diag(m) <- 0L; as.integer(m) }

expect_bits("Rregsim n 5 m 5", lattice(5, 5), with_sevens(ring5))
expect_bits("Rregsim n 5 m 7", lattice(5, 7), with_sevens(ring5_plus2))
expect_bits("Rregsim n 6 m 9", lattice(6, 9), with_sevens(n6_m9))
expect_bits("Rregsim n 4 m 6", lattice(4, 6), with_sevens(complete(4)))
expect_bits("Rregsim n 4 m 2", lattice(4, 2), with_sevens(edges_adjacency(4L, list(c(0, 1), c(1, 2)))))
expect_bits("Rregsim m 0 places no edge", lattice(5, 0), with_sevens(integer(25)))
expect_bits("Rregsim m -3 places no edge", lattice(5, -3), with_sevens(integer(25)))
expect_bits("Rregsim over-request", lattice(5, 11), with_sevens(complete(5)))
expect_bits("Rregsim n 1 writes nothing", lattice(1, 1, 0L), 0L)

# Shape of a generated graph: symmetric, 0/1 off the diagonal, 7s on it.
edge_count <- function(adjacency) {
  m <- matrix(adjacency, sqrt(length(adjacency)))
  off <- m[row(m) != col(m)]
  if (!isSymmetric(m) || !all(diag(m) == 7L) || !all(off %in% c(0L, 1L))) return(NA_integer_)
  sum(off) %/% 2L
}
for (case in list(c(2, 1), c(10, 17), c(34, 78), c(30, 435), c(30, 0), c(30, -4), c(6, 40))) {
  n <- case[[1]]; m <- case[[2]]
  want <- as.integer(max(0, min(m, n * (n - 1) / 2)))
  expect_bits(sprintf("Rrandsim n %d m %d shape and count", n, m), edge_count(random_graph(n, m)), want)
  expect_bits(sprintf("Rregsim n %d m %d shape and count", n, m), edge_count(lattice(n, m)), want)
}
expect_bits("Rrandsim n 1 writes nothing", random_graph(1, 1, 0L), 0L)

# Two calls continue one unseeded sequence, so they (almost surely) differ.
expect_true_that("Rrandsim draws afresh each call", !identical(random_graph(40, 60), random_graph(40, 60)))

args <- .C("Rrandsim", n = 5L, m = 3L, adjacency = integer(25))
expect_bits("Rrandsim scalars unchanged", c(args$n, args$m), c(5L, 3L))
