test_that("ring_lattice places the nearest ring neighbours first", {
  expect_identical(ring_lattice(6, 9),
                   rbind(c(0L, 1L, 1L, 0L, 0L, 1L),
                         c(1L, 0L, 1L, 1L, 0L, 0L),
                         c(1L, 1L, 0L, 1L, 1L, 0L),
                         c(0L, 1L, 1L, 0L, 1L, 0L),
                         c(0L, 0L, 1L, 1L, 0L, 1L),
                         c(1L, 0L, 0L, 0L, 1L, 0L)))
  expect_identical(as.integer(ring_lattice(7, 12)),
                   native("Rregsim", 7L, 12L, adjacency = integer(49))$adjacency)
  complete <- matrix(1L, 5, 5)
  diag(complete) <- 0L
  expect_identical(ring_lattice(5, 10), complete)
  expect_identical(ring_lattice(5, 0), matrix(0L, 5, 5))
  expect_identical(ring_lattice(1, 0), matrix(0L, 1, 1))
})

expect_simple_graph <- function(g, n, m) {
  expect_identical(dim(g), c(as.integer(n), as.integer(n)))
  expect_true(is.integer(g))
  expect_identical(g, t(g))
  expect_true(all(g == 0L | g == 1L))
  expect_identical(diag(g), integer(n))
  expect_identical(sum(g), 2L * as.integer(m))
}

test_that("random_graph gives a simple undirected graph of exactly m edges", {
  set.seed(11)
  expect_simple_graph(random_graph(90, 400), 90, 400)
  expect_simple_graph(random_graph(6, 15), 6, 15)
  expect_identical(random_graph(6, 0), matrix(0L, 6, 6))
})

test_that("random_graph follows set.seed", {
  set.seed(1)
  first <- random_graph(90, 400)
  set.seed(1)
  expect_identical(random_graph(90, 400), first)
  set.seed(2)
  expect_false(identical(random_graph(90, 400), first))
  set.seed(1)
  expect_identical(matrix(native("Rrandsim", 90L, 400L, adjacency = integer(8100))$adjacency, 90, 90),
                   first)
})

test_that("random_graph draws from R's stream and leaves it advanced", {
  # Each draw is a uniform scaled to 0..32767, then to a node as r / 32767 * n;
  # a pair is kept when its nodes differ and are not yet joined.
  n <- 5
  m <- 3
  set.seed(7)
  want <- matrix(0L, n, n)
  placed <- 0
  while (placed < m) {
    draws <- pmin(floor(runif(2) * 32768), 32767)
    ends <- trunc(draws / 32767 * n) + 1
    if (ends[[1L]] != ends[[2L]] && all(ends <= n) && want[ends[[1L]], ends[[2L]]] == 0L) {
      want[ends[[1L]], ends[[2L]]] <- want[ends[[2L]], ends[[1L]]] <- 1L
      placed <- placed + 1
    }
  }
  after <- runif(1)
  set.seed(7)
  expect_identical(random_graph(n, m), want)
  expect_identical(runif(1), after)
})
