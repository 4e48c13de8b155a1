test_that("scratch memory that cannot be had is an R error naming n", {
  # The child caps its own address space just above what it holds, so that
  # the input and the results fit but a call's scratch does not: clustering
  # of an asymmetric matrix holds its rows as bits, n * n / 8 bytes (8 MB).
  # The distances of the efficiency fill an n x n matrix (512 MB), which the
  # native search or R may be the one to fail to get: either way an R error,
  # and the session goes on.
  out <- start_capped_child(c("adj <- tl_ring_lattice(8000, 8000 * 5)", "adj[1, 2] <- 0L"), 4e6, c(
    "for (f in list(tl_clustering, function(a) tl_efficiency(a, distances = TRUE))) {",
    "  cat('error:', tryCatch({ f(adj); 'none' }, error = conditionMessage), '\\n')",
    "}",
    "cat('usable', tl_degree(matrix(c(0L, 1L, 1L, 0L), 2)), '\\n')"))
  expect_match(wait_for_line(out, "^usable", 60), "^usable 1 1 $")
  lines <- grep("^error:", readLines(out), value = TRUE)
  expect_identical(lines[[1L]], "error: could not allocate the scratch memory for n = 8000 nodes ")
  expect_match(lines[[2L]], "^error: (could not allocate the scratch memory for n = 8000 nodes|cannot allocate vector of size)")
})
