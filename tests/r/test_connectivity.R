# ij, the hop search, components and characteristic path length through .C.

reachable <- function(node, n, adjacency) {
  out <- .C("Rreachable_component", as.integer(node), as.integer(n), as.integer(adjacency),
            result = guarded_double(n + 1L))$result
  without_sentinels(out, n + 1L)
}
components <- function(n, adjacency) {
  out <- .C("Rconnex_components", as.integer(n), as.integer(adjacency), result = guarded_double(n + 3L, fill = -1))$result
  without_sentinels(out, n + 3L)
}
path_length <- function(node, n, size, adjacency) {
  out <- .C("Rcharac_path_length", as.integer(node), as.integer(n), as.integer(size), as.integer(adjacency),
            result = guarded_double(1L))$result
  without_sentinels(out, 1L)
}

test_that("ij and reachable_component take values: they are only resolvable from R", {
  for (name in c("ij", "reachable_component")) expect_true(is.loaded(name), label = name)
})

test_that("Rreachable_component flags the reached nodes, then the mean hop distance", {
  expect_bits(reachable(1L, 4L, path4), c(1, 1, 1, 1, 2.0))
  expect_bits(reachable(2L, 4L, path4), c(1, 1, 1, 1, 1.3333333333333333))
  expect_bits(reachable(4L, 5L, two_parts), c(0, 0, 1, 1, 1, 1.5))
  expect_bits(reachable(4L, 4L, with_isolated), c(0, 0, 0, 1, -1.0))
  expect_bits(reachable(1L, 4L, fan), c(1, 1, 0, 0, 1.0))
  expect_bits(reachable(7L, 4L, path4), c(0, 0, 0, 0, -1.0))
  expect_bits(reachable(1L, 2L, c(0L, 2L, 2L, 0L)), c(1, 0, -1.0))
})

test_that("Rconnex_components labels every node, then the largest label, its size, the count", {
  expect_bits(components(4L, path4), c(1, 1, 1, 1, 1, 4, 1))
  expect_bits(components(5L, two_parts), c(1, 1, 3, 3, 3, 3, 3, 2))
  expect_bits(components(4L, with_isolated), c(1, 1, 1, 4, 1, 3, 2))
  expect_bits(components(4L, fan), c(3, 3, 3, 3, 3, 4, 2))
  expect_bits(components(0L, integer(0)), c(-1, 0, 0))
})

test_that("Rcharac_path_length sums the means over the component, divided by the size given", {
  expect_bits(path_length(1L, 4L, 4L, path4), 1.6666666666666665)
  expect_bits(path_length(1L, 4L, 4L, star), 1.5000000000000002)
  expect_bits(path_length(3L, 5L, 3L, two_parts), 1.3333333333333333)
  expect_bits(path_length(4L, 4L, 2L, with_isolated), -0.5)
  expect_bits(path_length(4L, 4L, 0L, with_isolated), -Inf)
  expect_bits(path_length(1L, 4L, 0L, path4), Inf)
  expect_bits(path_length(3L, 4L, 4L, fan), 0.5833333333333333)
  expect_bits(path_length(1L, 0L, 1L, integer(0)), -1.0)
  # The typical chain: the largest component feeds the path length.
  cc <- components(5L, two_parts)
  expect_bits(path_length(cc[6L], 5L, cc[7L], two_parts), 1.3333333333333333)
})

test_that("scalars are read, never written", {
  args <- .C("Rconnex_components", n = 4L, as.integer(path4), result = double(7L))
  expect_bits(args$n, 4L)
})
