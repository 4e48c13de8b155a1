test_that("bad adjacency matrices are refused, naming the argument", {
  bad <- list(1:4, matrix(0L, 2, 3), data.frame(a = 0:1, b = 1:0), matrix("0", 2, 2),
              matrix(c(0L, NA, 1L, 0L), 2), matrix(c(0, 2, 1, 0), 2),
              matrix(c(0, 0.5, 1, 0), 2), matrix(c(0L, -1L, 1L, 0L), 2), matrix(c(FALSE, NA, TRUE, FALSE), 2))
  for (adj in bad) {
    for (f in list(tl_degree, tl_clustering, tl_components, tl_mean_path_length, tl_efficiency,
                   tl_path_length)) {
      expect_error(f(adj), "'adj'")
    }
    expect_error(tl_reachable(adj, 1), "'adj'")
  }
  expect_error(tl_degree(matrix(c(0, 2, 1, 0), 2)), "adj\\[2, 1\\] is 2$")
  expect_error(tl_degree(matrix(c(0, 1, 1 + 1e-15, 0), 2)), "adj\\[1, 2\\] is 1.000000000000001$")
  expect_error(tl_degree(matrix(c(0L, 1L, NA, 0L), 2)), "adj\\[1, 2\\] is NA$")
})

test_that("the check finds the first bad entry wherever it lies", {
  # 70 x 70 = 4900 entries: the check tests blocks of 4096 eight at a time,
  # so these positions fall in every lane, in a block's tail and past it.
  for (at in c(1, 2, 3, 6, 8, 9, 4090, 4096, 4097, 4899, 4900)) {
    for (value in list(2L, -1L, NA_integer_, 1.5, NaN)) {
      adj <- matrix(if (is.integer(value)) 0L else 0, 70, 70)
      adj[at] <- value
      adj[4900] <- if (is.integer(value)) 7L else 7
      where <- arrayInd(at, c(70, 70))
      expect_error(tl_degree(adj), sprintf("adj\\[%d, %d\\] is %s$", where[[1]], where[[2]],
                                           if (at == 4900) "7" else sprintf("%.17g", value)))
    }
  }
  expect_bits(tl_degree(matrix(c(0, -0, 1, 0), 2)), c(1, 0))
})

test_that("the error names the function the user called", {
  err <- tryCatch(tl_degree(1:3), error = identity)
  expect_identical(conditionCall(err), quote(tl_degree(1:3)))
  err <- tryCatch(tl_efficiency(path4, matrix(-1, 4, 4)), error = identity)
  expect_identical(conditionCall(err), quote(tl_efficiency(path4, matrix(-1, 4, 4))))
})

test_that("bad nodes, flags and thread counts are refused", {
  for (node in list(0, 5, 1.5, NA, c(1, 2), TRUE, "a")) {
    expect_error(tl_reachable(path4, node), "'node' must be a single whole number from 1 to 4")
    expect_error(tl_path_length(path4, node = node), "'node'")
  }
  named <- path4
  dimnames(named) <- list(letters[1:4], letters[1:4])
  expect_error(tl_reachable(named, "z"), "'node' \"z\" is not the name of a node")
  expect_error(tl_reachable(matrix(0L, 0, 0), 1), "'node' must be a single whole number from 1 to 0")
  for (loops in list(NA, 1, "yes", c(TRUE, FALSE))) {
    expect_error(tl_degree(path4, loops = loops), "'loops' must be TRUE or FALSE")
    expect_error(tl_clustering(path4, loops = loops), "'loops'")
  }
  for (threads in list(0, 1.5, NA, 2000, "2")) {
    expect_error(tl_clustering(path4, threads = threads), "'threads' must be a single whole number from 1 to 1024")
    expect_error(tl_efficiency(path4, threads = threads), "'threads'")
    expect_error(tl_threads(threads), "'threads'")
  }
})

test_that("bad weights are refused, and only where the measures read them", {
  expect_error(tl_mean_path_length(path4, matrix(1, 3, 3)), "'weights' must have the dimensions of 'adj' \\(4 x 4\\)")
  expect_error(tl_mean_path_length(path4, rep(1, 16)), "'weights' must be a numeric matrix")
  expect_error(tl_efficiency(path4, matrix("1", 4, 4)), "'weights' must be a numeric matrix")
  expect_error(tl_efficiency(path4, "inverted"), "must be \"inverse\" or \"neglog\"")
  on_edge <- tenths
  on_edge[3, 2] <- NaN
  expect_error(tl_efficiency(path4, on_edge), "no negative or NaN length on an edge, but weights\\[3, 2\\] is NaN$")
  on_edge[3, 2] <- -0.25
  expect_error(tl_mean_path_length(path4, on_edge), "weights\\[3, 2\\] is -0.25$")
  on_edge[3, 2] <- NA
  expect_error(tl_mean_path_length(path4, on_edge), "weights\\[3, 2\\] is NA$")
  # Off the edges, and on the diagonal, anything goes: also the entry against
  # a one-way edge.
  one_way <- graph(2, c(1, 2), directed = TRUE)
  expect_bits(tl_mean_path_length(one_way, matrix(c(NaN, -1, 0.5, -Inf), 2)), c(0.5, NA))
  anything <- tenths
  anything[anything == 0] <- rep_len(c(NaN, -1, Inf, NA), sum(anything == 0))
  expect_bits(tl_efficiency(path4, anything), tl_efficiency(path4, tenths))
})

test_that("generator sizes out of range are refused", {
  expect_error(tl_ring_lattice(5, 11), "'m' must be a single whole number from 0 to 10")
  expect_error(tl_random_graph(5, -1), "'m'")
  expect_error(tl_ring_lattice(-1, 0), "'n'")
  expect_error(tl_ring_lattice(2.5, 1), "'n'")
  expect_error(tl_random_graph(46341, 1), "'n' must be a single whole number from 0 to 46340")
  expect_error(tl_random_graph(NA, 1), "'n'")
})

test_that("numbers in messages are the fewest digits that read back the same", {
  cases <- list(
    list(1.1, "1.1"), list(0.1 + 0.2, "0.30000000000000004"), list(1 + 1e-15, "1.000000000000001"),
    list(1 / 3, "0.3333333333333333"), list(2^-1074, "4.94065645841247e-324"), list(1e300, "1e+300"),
    list(-0.25, "-0.25"), list(7L, "7"), list(NA, "NA"), list(NaN, "NaN"), list(-Inf, "-Inf"),
    list("a", "\"a\""))
  for (case in cases) expect_identical(tessaline:::shortest_digits(case[[1L]]), case[[2L]])
  for (x in c(pi, exp(1), 1e-300, 123456.789, .Machine$double.xmax, 2^-1022)) {
    expect_identical(as.numeric(tessaline:::shortest_digits(x)), x)
  }
  expect_error(tl_degree(matrix(c(0, 1, 1.1, 0), 2)), "adj\\[1, 2\\] is 1.1$")
})

test_that("counts in messages agree with their nouns", {
  expect_identical(tessaline:::count_of(1, "edge"), "1 edge")
  expect_identical(tessaline:::count_of(0, "edge"), "0 edges")
  expect_identical(tessaline:::count_of(2e6, "node"), "2000000 nodes")
  x <- tl_small_world(graph(2, c(1, 2)), nrand = 1, lattice = "none")
  expect_match(format(x)[[1L]], "of 2 nodes and 1 edge$")
})

test_that("tl_small_world passes future_lapply()'s own arguments on", {
  set.seed(3)
  a <- sw_gnm(12L, 24L)
  set.seed(4)
  want <- tl_small_world(a, nrand = 3)
  set.seed(4)
  got <- tl_small_world(a, nrand = 3, future.chunk.size = 1, future.label = "ref-%d")
  expect_identical(got[c("sigma", "omega", "network", "random", "lattice")],
                   want[c("sigma", "omega", "network", "random", "lattice")])
})
