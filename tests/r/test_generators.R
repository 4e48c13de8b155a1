# Ring lattice and random graph through .C: exact lattices, and the shape and
# edge count of random graphs (their draws come from rand(), unseeded), on
# the worked examples of tests/cases/generators.tsv.

sevens <- function(n) rep(7L, n * n)
lattice <- function(n, m, start = sevens(n)) .C("Rregsim", as.integer(n), as.integer(m), adjacency = start)$adjacency
random_graph <- function(n, m, start = sevens(n)) .C("Rrandsim", as.integer(n), as.integer(m), adjacency = start)$adjacency

# The expected graph with the caller's 7s kept on the diagonal.
with_sevens <- function(adjacency) {
  diag(adjacency) <- 7L
  as.integer(adjacency)
}
test_that("Rregsim on the worked examples: the nearest ring neighbours first, the diagonal kept", {
  for (case in read_cases("generators", "lattice")) {
    n <- as.integer(case$n)
    want <- case_adjacency(case, "result")
    expect_case_bits(lattice(n, as.integer(case$m)), with_sevens(want), case)
  }
})

# Edges of a generated graph: symmetric, 0/1 off the diagonal, 7s on it.
edge_count <- function(adjacency) {
  m <- matrix(adjacency, sqrt(length(adjacency)))
  off <- m[row(m) != col(m)]
  if (!isSymmetric(m) || !all(diag(m) == 7L) || !all(off %in% c(0L, 1L))) return(NA_integer_)
  sum(off) %/% 2L
}

test_that("both generators place exactly the edges asked for, at most all pairs", {
  for (case in read_cases("generators", "edges")) {
    n <- as.integer(case$n)
    m <- as.integer(case$m)
    want <- as.integer(case$result)
    expect_case_bits(edge_count(random_graph(n, m)), want, case)
    expect_case_bits(edge_count(lattice(n, m)), want, case)
  }
})

test_that("Rrandsim continues one unseeded sequence and writes no scalar", {
  expect_false(identical(random_graph(40, 60), random_graph(40, 60)))
  args <- .C("Rrandsim", n = 5L, m = 3L, adjacency = integer(25))
  expect_bits(c(args$n, args$m), c(5L, 3L))
})
