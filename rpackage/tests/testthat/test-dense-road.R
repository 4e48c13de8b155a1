# A dense matrix read as a graph in the pass that also checks its entries, at
# a size (300) where the row bits are filled eight rows at a time in AVX2
# registers and the columns are checked in runs of 32: the first bad entry
# in column-major order is named whichever row it is in, and integer,
# numeric and logical storage of one graph give the same graph.

test_that("a large dense matrix names its first bad entry in column-major order", {
  n <- 300L
  set.seed(3)
  clean <- matrix(rbinom(n * n, 1L, 0.3), n, n)
  cases <- list(
    # value, then the bad entries as (row, column); the first listed is the one named
    list(2L, rbind(c(299, 40), c(1, 41))),    # a later row, an earlier column
    list(-1L, rbind(c(7, 33), c(2, 60))),     # one run of 32 columns, the earlier column first
    list(NA_integer_, rbind(c(3, 32), c(250, 32))),  # the same column, the earlier row
    list(NaN, rbind(c(1, 300), c(300, 300))),  # the last column
    list(0.5, rbind(c(300, 1), c(1, 2)))       # the first column, its last row
  )
  for (case in cases) {
    adj <- clean
    if (is.double(case[[1L]])) storage.mode(adj) <- "double"
    adj[case[[2L]]] <- case[[1L]]
    want <- sprintf("adj\\[%d, %d\\] is %s$", case[[2L]][1, 1], case[[2L]][1, 2],
                    format(case[[1L]]))
    expect_error(tl_degree(adj), want)
    expect_error(tl_graph(adj), want)
  }
  lgl <- clean == 1L
  lgl[5, 100] <- NA
  expect_error(tl_components(lgl), "adj\\[5, 100\\] is NA$")
})

test_that("integer, numeric and logical storage of one dense graph give the same graph", {
  n <- 300L
  set.seed(4)
  upper <- matrix(rbinom(n * n, 1L, 0.1), n, n) * upper.tri(diag(n))
  adj <- upper + t(upper)
  adj[cbind(1:3, 1:3)] <- 1L  # loops
  storage.mode(adj) <- "integer"
  forms <- list(adj, adj * 1, adj == 1L)
  for (x in forms) {
    expect_bits(tl_degree(x, loops = TRUE), as.double(rowSums(adj)))
    expect_bits(tl_degree(x), as.double(rowSums(adj) - (diag(adj) == 1L)))
    expect_identical(tl_components(x), tl_components(adj))
    expect_bits(tl_clustering(x, threads = 1L), tl_clustering(adj, threads = 1L))
    g <- tl_graph(x)
    expect_identical(g$from, which(adj == 1L, arr.ind = TRUE)[, 1] - 1L)
    expect_identical(g$to, which(adj == 1L, arr.ind = TRUE)[, 2] - 1L)
  }
  # A sparse one (below n^2 / 64 arcs) is held as compressed rows: the same.
  sparse <- matrix(0L, n, n)
  sparse[cbind(1:299, 2:300)] <- 1L
  sparse <- sparse + t(sparse)
  expect_bits(tl_degree(sparse * 1), as.double(rowSums(sparse)))
  expect_identical(tl_components(sparse * 1)$membership, rep(1L, n))
})
