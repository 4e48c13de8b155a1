test_that("bad adjacency matrices are refused, naming the argument", {
  bad <- list(1:4, matrix(0L, 2, 3), data.frame(a = 0:1, b = 1:0), matrix("0", 2, 2),
              matrix(c(0L, NA, 1L, 0L), 2), matrix(c(0, 2, 1, 0), 2),
              matrix(c(0, 0.5, 1, 0), 2), matrix(c(0L, -1L, 1L, 0L), 2))
  for (adj in bad) {
    for (f in list(degree, clustering, components, mean_path_length, efficiency)) {
      expect_error(f(adj), "'adj'")
    }
    expect_error(reachable(adj, 1), "'adj'")
    expect_error(path_length(adj), "'adj'")
  }
  expect_error(degree(matrix(c(0, 2, 1, 0), 2)), "adj\\[2, 1\\] is 2")
  expect_error(reachable(matrix(0L, 0, 0), 1), "'adj' must have at least one node")
  expect_error(path_length(matrix(0L, 0, 0)), "'adj' must have at least one node")
})

test_that("the error names the function the user called", {
  err <- tryCatch(degree(1:3), error = identity)
  expect_identical(conditionCall(err), quote(degree(1:3)))
})

test_that("bad nodes and sizes are refused", {
  for (node in list(0, 5, 1.5, NA, c(1, 2), "1", TRUE)) {
    expect_error(reachable(path4, node), "'node' must be a single whole number from 1 to 4")
    expect_error(path_length(path4, node = node), "'node'")
  }
  expect_error(path_length(path4, size = 0), "'size'")
  expect_error(path_length(path4, size = 5), "'size'")
})

test_that("bad weights are refused", {
  expect_error(mean_path_length(path4, matrix(1, 3, 3)), "'weights' must have the dimensions of 'adj' \\(4 x 4\\)")
  expect_error(mean_path_length(path4, rep(1, 16)), "'weights' must be a numeric matrix")
  expect_error(efficiency(path4, matrix("1", 4, 4)), "'weights' must be a numeric matrix")
  expect_error(efficiency(path4, matrix(NaN, 4, 4)), "'weights' must not contain NA")
  expect_error(mean_path_length(path4, matrix(NA_real_, 4, 4)), "'weights' must not contain NA")
})

test_that("generator sizes out of range are refused", {
  expect_error(ring_lattice(5, 11), "'m' must be a single whole number from 0 to 10")
  expect_error(random_graph(5, -1), "'m'")
  expect_error(ring_lattice(-1, 0), "'n'")
  expect_error(ring_lattice(2.5, 1), "'n'")
  expect_error(random_graph(32768, 1), "'n' must be a single whole number from 0 to 32767")
  expect_error(random_graph(NA, 1), "'n'")
})

test_that("undefined must be one number or NA", {
  expect_error(clustering(path4, undefined = "none"), "'undefined'")
  expect_error(clustering(path4, undefined = c(-1, NA)), "'undefined'")
})
