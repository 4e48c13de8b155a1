# Mean weighted path length, distance matrix and global efficiency through .C.

# Adjacency and weights of n nodes from 0-based links c(a, b, length), present
# both ways with the same length.
weighted_graph <- function(n, links) {
  weights <- matrix(0, n, n)
  for (l in links) {
    weights[l[[1L]] + 1L, l[[2L]] + 1L] <- l[[3L]]
    weights[l[[2L]] + 1L, l[[1L]] + 1L] <- l[[3L]]
  }
  list(n = n, adjacency = edges_adjacency(n, lapply(links, `[`, 1:2)), weights = as.double(weights))
}

mean_paths <- function(g) {
  out <- .C("Rlpfun", as.integer(g$n), g$adjacency, g$weights, mean = guarded_double(g$n))$mean
  expect_sentinels(sprintf("Rlpfun n = %d", g$n), out, g$n)
}

efficiency <- function(g) {
  n <- max(g$n, 0L)
  out <- .C("Refficiencyfun", as.integer(g$n), g$adjacency, g$weights, mean = guarded_double(n),
            efficiency = guarded_double(1L), distances = guarded_double(n * n))
  list(mean = expect_sentinels("Refficiencyfun mean", out$mean, n),
       efficiency = expect_sentinels("Refficiencyfun efficiency", out$efficiency, 1L),
       distances = matrix(expect_sentinels("Refficiencyfun distances", out$distances, n * n), n, n))
}

path12 <- weighted_graph(3L, list(c(0, 1, 1), c(1, 2, 2)))
expect_bits("Rlpfun path 1, 2", mean_paths(path12), c(2, 1.5, 2.5))
e <- efficiency(path12)
expect_bits("Refficiencyfun path 1, 2 mean", e$mean, c(2, 1.5, 2.5))
expect_bits("Refficiencyfun path 1, 2 efficiency", e$efficiency, 0.611111111111111)
expect_bits("Refficiencyfun path 1, 2 distances", e$distances, rbind(c(0, 1, 3), c(1, 0, 2), c(3, 2, 0)))

# Distances add from the source outward, mean path lengths from the far end.
path010203 <- weighted_graph(4L, list(c(0, 1, 0.1), c(1, 2, 0.2), c(2, 3, 0.3)))
want <- c(0.3333333333333333, 0.26666666666666666, 0.26666666666666666, 0.46666666666666673)
expect_bits("Rlpfun path 0.1, 0.2, 0.3", mean_paths(path010203), want)
e <- efficiency(path010203)
expect_bits("Refficiencyfun path 0.1, 0.2, 0.3 mean", e$mean, want)
expect_bits("Refficiencyfun path 0.1, 0.2, 0.3 efficiency", e$efficiency, 4.222222222222222)
expect_bits("Refficiencyfun distance 1 -> 4", e$distances[1L, 4L], 0.6000000000000001)
expect_bits("Refficiencyfun distance 4 -> 1", e$distances[4L, 1L], 0.6)

tie_break <- weighted_graph(6L, list(c(0, 1, 0.1), c(1, 2, 0.2), c(2, 5, 0.3), c(0, 3, 0.2), c(3, 4, 0.1),
                                     c(4, 5, 0.3)))
want <- c(0.3, 0.3, 0.38, 0.3, 0.34, 0.42000000000000004)
expect_bits("Rlpfun tie-break graph", mean_paths(tie_break), want)
e <- efficiency(tie_break)
expect_bits("Refficiencyfun tie-break mean", e$mean, want)
expect_bits("Refficiencyfun tie-break efficiency", e$efficiency, 3.9333333333333327)
expect_bits("Refficiencyfun tie-break row 1", e$distances[1L, ],
            c(0, 0.1, 0.30000000000000004, 0.2, 0.30000000000000004, 0.6000000000000001))

# Row s of distances is the search from s: an edge one way shows as a
# non-symmetric matrix.
one_way <- path12
one_way$adjacency <- edges_adjacency(3L, list(c(0, 1), c(1, 2)), directed = TRUE)
one_way$weights <- as.double(rbind(c(0, 2, 0), c(2, 0, 3), c(0, 3, 0)))
expect_bits("Rlpfun one-way edges", mean_paths(one_way), c(3.5, 3, -1))
e <- efficiency(one_way)
expect_bits("Refficiencyfun one-way distances", e$distances,
            rbind(c(0, 2, 5), c(1e5, 0, 3), c(1e5, 1e5, 0)))
expect_bits("Refficiencyfun one-way efficiency", e$efficiency, 0.1722222222222222)

# Each link is read as the search used it, from predecessor to node.
asymmetric <- weighted_graph(2L, list(c(0, 1, 1)))
asymmetric$weights[2L] <- 4
expect_bits("Rlpfun non-symmetric weights", mean_paths(asymmetric), c(1, 4))
e <- efficiency(asymmetric)
expect_bits("Refficiencyfun non-symmetric mean", e$mean, c(1, 4))
expect_bits("Refficiencyfun non-symmetric distances", e$distances, rbind(c(0, 1), c(4, 0)))
expect_bits("Refficiencyfun non-symmetric efficiency", e$efficiency, 0.625)

expect_bits("Rlpfun edge at the cut-off", mean_paths(weighted_graph(2L, list(c(0, 1, 1e5)))), c(-1, -1))
expect_bits("Rlpfun edge below the cut-off", mean_paths(weighted_graph(2L, list(c(0, 1, 99999.5)))),
            c(99999.5, 99999.5))
expect_bits("Rlpfun cut-off over two hops", mean_paths(weighted_graph(3L, list(c(0, 1, 6e4), c(1, 2, 6e4)))),
            c(6e4, 6e4, 6e4))
e <- efficiency(weighted_graph(2L, list(c(0, 1, 1e5))))
expect_bits("Refficiencyfun cut-off distances", e$distances, rbind(c(0, 1e5), c(1e5, 0)))
expect_bits("Refficiencyfun cut-off efficiency", e$efficiency, 0)
e <- efficiency(weighted_graph(2L, list(c(0, 1, 0))))
expect_bits("Refficiencyfun zero-length edge", c(e$mean, e$efficiency), c(0, 0, Inf))

single <- list(n = 1L, adjacency = 1L, weights = 5)
expect_bits("Rlpfun single node", mean_paths(single), -1)
e <- efficiency(single)
expect_bits("Refficiencyfun single node", c(e$mean, e$distances), c(-1, 0))
expect_true_that("Refficiencyfun single node efficiency is NaN", is.nan(e$efficiency))

empty <- list(n = 0L, adjacency = integer(0), weights = double(0))
expect_bits("Rlpfun n = 0 writes nothing", mean_paths(empty), double(0))
expect_true_that("Refficiencyfun n = 0 efficiency is NaN", is.nan(efficiency(empty)$efficiency))
expect_bits("Refficiencyfun n = -3 efficiency", efficiency(list(n = -3L, adjacency = integer(0),
                                                                 weights = double(0)))$efficiency, 0)
