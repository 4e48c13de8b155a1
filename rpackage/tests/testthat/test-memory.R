test_that("scratch memory that cannot be had is an R error naming n", {
  # The child caps its own address space just above what it holds, so that
  # the input and the results fit but a call's scratch does not: clustering
  # of an asymmetric matrix holds its rows as bits, n * n / 8 bytes (8 MB).
  # The mean path length searches the matrix's arcs, in O(n + m) scratch,
  # so under the cap its arcs (R vectors) may be what cannot be had: either
  # way an R error, and the session goes on.
  out <- start_capped_child(c("adj <- tl_ring_lattice(8000, 8000 * 5)", "adj[1, 2] <- 0L"), 4e6, c(
    "for (f in list(tl_clustering, tl_mean_path_length)) {",
    "  cat('error:', tryCatch({ f(adj); 'none' }, error = conditionMessage), '\\n')",
    "}",
    "cat('usable', tl_degree(matrix(c(0L, 1L, 1L, 0L), 2)), '\\n')"))
  expect_match(wait_for_line(out, "^usable", 60), "^usable 1 1 $")
  lines <- grep("^error:", readLines(out), value = TRUE)
  expect_identical(lines[[1L]], "error: could not allocate the scratch memory for n = 8000 nodes ")
  expect_match(lines[[2L]], "^error: (could not allocate the scratch memory for n = 8000 nodes|cannot allocate vector of size)")
})
