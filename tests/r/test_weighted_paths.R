# Mean weighted path length, distance matrix and global efficiency through .C.

mean_paths <- function(adjacency, weights, n = nrow(weights)) {
  out <- .C("Rlpfun", as.integer(n), as.integer(adjacency), as.double(weights), mean = guarded_double(n))$mean
  without_sentinels(out, n)
}
efficiency <- function(adjacency, weights, n = nrow(weights)) {
  slots <- max(n, 0L)
  out <- .C("Refficiencyfun", as.integer(n), as.integer(adjacency), as.double(weights), mean = guarded_double(slots),
            efficiency = guarded_double(1L), distances = guarded_double(slots * slots))
  list(mean = without_sentinels(out$mean, slots), efficiency = without_sentinels(out$efficiency, 1L),
       distances = matrix(without_sentinels(out$distances, slots * slots), slots, slots))
}

test_that("path, tenths and tie-break graphs: means, efficiency and distances", {
  expect_bits(mean_paths(path12 > 0, path12), c(2, 1.5, 2.5))
  e <- efficiency(path12 > 0, path12)
  expect_bits(e$mean, c(2, 1.5, 2.5))
  expect_bits(e$efficiency, 0.611111111111111)
  expect_bits(e$distances, rbind(c(0, 1, 3), c(1, 0, 2), c(3, 2, 0)))

  # Distances add from the source outward, mean path lengths from the far end.
  want <- c(0.3333333333333333, 0.26666666666666666, 0.26666666666666666, 0.46666666666666673)
  expect_bits(mean_paths(path4, tenths), want)
  e <- efficiency(path4, tenths)
  expect_bits(e$mean, want)
  expect_bits(e$efficiency, 4.222222222222222)
  expect_bits(e$distances[1L, 4L], 0.6000000000000001)
  expect_bits(e$distances[4L, 1L], 0.6)

  want <- c(0.3, 0.3, 0.38, 0.3, 0.34, 0.42000000000000004)
  expect_bits(mean_paths(tie_break_adjacency, tie_break), want)
  e <- efficiency(tie_break_adjacency, tie_break)
  expect_bits(e$mean, want)
  expect_bits(e$efficiency, 3.9333333333333327)
  expect_bits(e$distances[1L, ], c(0, 0.1, 0.30000000000000004, 0.2, 0.30000000000000004, 0.6000000000000001))
})

test_that("one-way edges and non-symmetric weights: each link read as the search used it", {
  # Row s of distances is the search from s: an edge one way shows as a
  # non-symmetric matrix.
  one_way <- graph(3, c(1, 2), c(2, 3), directed = TRUE)
  lengths <- rbind(c(0, 2, 0), c(2, 0, 3), c(0, 3, 0))
  expect_bits(mean_paths(one_way, lengths), c(3.5, 3, -1))
  e <- efficiency(one_way, lengths)
  expect_bits(e$distances, rbind(c(0, 2, 5), c(1e5, 0, 3), c(1e5, 1e5, 0)))
  expect_bits(e$efficiency, 0.1722222222222222)

  asymmetric <- link_lengths(2, c(1, 2, 1))
  asymmetric[2L, 1L] <- 4
  expect_bits(mean_paths(asymmetric > 0, asymmetric), c(1, 4))
  e <- efficiency(asymmetric > 0, asymmetric)
  expect_bits(e$mean, c(1, 4))
  expect_bits(e$distances, rbind(c(0, 1), c(4, 0)))
  expect_bits(e$efficiency, 0.625)
})

test_that("the cut-off at 100000 and a zero-length edge", {
  edge <- function(length) link_lengths(2, c(1, 2, length))
  expect_bits(mean_paths(edge(1e5) > 0, edge(1e5)), c(-1, -1))
  expect_bits(mean_paths(edge(99999.5) > 0, edge(99999.5)), c(99999.5, 99999.5))
  two_hops <- link_lengths(3, c(1, 2, 6e4), c(2, 3, 6e4))
  expect_bits(mean_paths(two_hops > 0, two_hops), c(6e4, 6e4, 6e4))
  e <- efficiency(edge(1e5) > 0, edge(1e5))
  expect_bits(e$distances, rbind(c(0, 1e5), c(1e5, 0)))
  expect_bits(e$efficiency, 0)
  e <- efficiency(graph(2, c(1, 2)), edge(0))
  expect_bits(c(e$mean, e$efficiency), c(0, 0, Inf))
})

test_that("a single node, and n of 0 or less", {
  expect_bits(mean_paths(1L, 5, n = 1L), -1)
  e <- efficiency(1L, 5, n = 1L)
  expect_bits(c(e$mean, e$distances), c(-1, 0))
  expect_true(is.nan(e$efficiency))
  expect_bits(mean_paths(integer(0), double(0), n = 0L), double(0))
  expect_true(is.nan(efficiency(integer(0), double(0), n = 0L)$efficiency))
  expect_bits(efficiency(integer(0), double(0), n = -3L)$efficiency, 0)
})
