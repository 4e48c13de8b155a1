test_that("tl_ring_lattice places the nearest ring neighbours first", {
  # The worked examples of tests/cases/generators.tsv of 0 to n(n-1)/2 edges,
  # the requests the function takes.
  for (case in read_cases("generators", "lattice")) {
    n <- as.integer(case$n)
    m <- as.numeric(case$m)
    if (m < 0 || m > n * (n - 1) / 2) next
    expect_case_bits(tl_ring_lattice(n, m), case_adjacency(case, "result"), case)
  }
  expect_identical(as.integer(tl_ring_lattice(7, 12)), native("Rregsim", 7L, 12L, adjacency = integer(49))$adjacency)
  expect_identical(tl_ring_lattice(1, 0), matrix(0L, 1, 1))
  expect_identical(tl_ring_lattice(0, 0), matrix(0L, 0, 0))
})

expect_simple_graph <- function(g, n, m) {
  expect_identical(dim(g), c(as.integer(n), as.integer(n)))
  expect_true(is.integer(g))
  expect_identical(g, t(g))
  expect_true(all(g == 0L | g == 1L))
  expect_identical(diag(g), integer(n))
  expect_identical(sum(g), 2L * as.integer(m))
}

test_that("tl_random_graph gives a simple undirected graph of exactly m edges", {
  set.seed(11)
  expect_simple_graph(tl_random_graph(90, 400), 90, 400)
  expect_simple_graph(tl_random_graph(6, 15), 6, 15)
  expect_simple_graph(tl_random_graph(2, 1), 2, 1)
  expect_identical(tl_random_graph(6, 0), matrix(0L, 6, 6))
})

test_that("tl_random_graph follows set.seed and leaves R's stream advanced", {
  set.seed(1)
  first <- tl_random_graph(90, 400)
  after <- runif(1)
  set.seed(1)
  expect_identical(tl_random_graph(90, 400), first)
  expect_identical(runif(1), after)
  set.seed(1)
  expect_false(identical(runif(1), after))
  set.seed(2)
  expect_false(identical(tl_random_graph(90, 400), first))
})

test_that("every node is equally likely: no degree bias by node group at n = 20000", {
  skip_on_cran()
  n <- 20000
  set.seed(20000)
  degree <- tl_degree(tl_random_graph(n, 10 * n))
  expect_identical(mean(degree), 20)
  # The old draws cut to 15 bits gave some nodes two of the 32768 draw
  # values and others one: those groups averaged 24.4 and 12.2. One node's
  # degree has a standard deviation near 4.5, so a group of thousands of
  # nodes averages 20 within about 0.1.
  values_per_node <- tabulate(trunc((0:32767) / 32767 * n) + 1, n + 1)[seq_len(n)]
  groups <- list(by_draw_values = values_per_node, by_index_mod_5 = seq_len(n) %% 5)
  for (name in names(groups)) {
    means <- tapply(degree, groups[[name]], mean)
    expect_true(all(abs(means - 20) < 0.5), label = sprintf("%s: %s", name, paste(format(means), collapse = " ")))
  }
})

test_that("the .C Rrandsim keeps its 15-bit draws from R's stream", {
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
  expect_identical(matrix(native("Rrandsim", 5L, 3L, adjacency = integer(25))$adjacency, 5, 5), want)
  expect_identical(runif(1), after)
})
