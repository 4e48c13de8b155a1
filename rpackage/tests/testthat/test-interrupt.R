test_that("an interrupt stops a long call within a second and leaves the session usable", {
  skip_on_cran()
  skip_on_os("windows")
  # About 8 s of work uninterrupted on one thread, and 6 s on four; the child
  # reports when it caught the interrupt, then uses the session again.
  out <- start_child(c(
    "graphs <- list(tl_ring_lattice(5000, 5000 * 30), tl_ring_lattice(8000, 8000 * 30))",
    "cat('pid', Sys.getpid(), '\\n')",
    "for (threads in c(1, 4)) {",
    "  adj <- graphs[[if (threads == 1) 1 else 2]]",
    "  result <- tryCatch({ tl_efficiency(adj, threads = threads); 'finished' },",
    "                     interrupt = function(e) 'interrupted')",
    "  cat(result, threads, format(as.numeric(Sys.time()), digits = 17), '\\n')",
    "}",
    "cat('usable', tl_degree(matrix(c(0L, 1L, 1L, 0L), 2)), '\\n')"))
  pid <- as.integer(strsplit(wait_for_line(out, "^pid ", 60), " ")[[1L]][[2L]])
  for (threads in c(1, 4)) {
    Sys.sleep(1)
    sent <- as.numeric(Sys.time())
    tools::pskill(pid, tools::SIGINT)
    line <- strsplit(wait_for_line(out, sprintf("^(interrupted|finished) %d ", threads), 30), " ")[[1L]]
    expect_identical(line[[1L]], "interrupted")
    expect_lt(as.numeric(line[[3L]]) - sent, 1)
  }
  expect_match(wait_for_line(out, "^usable", 10), "^usable 1 1 $")
})
