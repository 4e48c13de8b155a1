test_that("an interrupt stops a long call within a second and leaves the session usable", {
  skip_on_cran()
  skip_on_os("windows")
  # About 8 s of work uninterrupted on one thread, and 6 s on four.
  expect_interrupted_within_a_second(
    "graphs <- list(tl_ring_lattice(5000, 5000 * 30), tl_ring_lattice(8000, 8000 * 30))",
    "tl_efficiency(graphs[[if (threads == 1) 1 else 2]], threads = threads)")
})

test_that("an interrupt of a cohort on multisession workers leaves the plan usable and no worker behind", {
  skip_on_cran()
  skip_if_not(dir.exists("/proc") && nzchar(Sys.which("setsid")), "needs Linux's /proc and setsid")
  # SIGINT to the main process alone (its workers compute on) and to the
  # whole process group (they are interrupted too, and never answer): in
  # both, the call ends at once and the next call on the same plan returns.
  # Uninterrupted, the long call takes about ten seconds on two workers.
  for (group in c(FALSE, TRUE)) {
    marker <- sprintf("TESSALINE_CHILD_MARK=%d_%d", Sys.getpid(), group)
    child <- start_cohort_child(marker, "interrupt = function(e) 'interrupted'", c(
      "start <- Sys.time()",
      "x <- tl_small_world(networks[1:4], nrand = 2, seed = 1)",
      "cat('second', format(as.numeric(Sys.time() - start, units = 'secs')), '\\n')"))
    out <- child$out
    pid <- child$pid
    expect_length(child$workers, 2L)
    Sys.sleep(1.5)
    # tools::pskill() takes no process group; kill(1) does.
    if (group) system2("kill", c("-s", "INT", "--", paste0("-", pid))) else tools::pskill(pid, tools::SIGINT)
    expect_match(wait_for_line(out, "^(interrupted|finished) ", 30), "^interrupted", label = sprintf("group = %s", group))
    second <- strsplit(wait_for_line(out, "^second ", 30), " ")[[1L]]
    expect_lt(as.numeric(second[[2L]]), 10)
    # Once the child has ended, neither its workers nor those it replaced
    # remain.
    expect_identical(marked_processes_left(marker), integer(0), label = sprintf("processes left, group = %s", group))
  }
})

test_that("a multisession worker killed during a cohort without retries fails that call clearly and the next call works", {
  skip_on_cran()
  skip_if_not(dir.exists("/proc") && nzchar(Sys.which("setsid")), "needs Linux's /proc and setsid")
  # Uninterrupted, the long call takes about ten seconds on two workers;
  # one of its workers is killed (SIGKILL) from outside after a second and
  # a half. With retries (test-future-units.R) the network would run again.
  marker <- sprintf("TESSALINE_CHILD_MARK=%d_killed", Sys.getpid())
  child <- start_cohort_child(marker, "error = function(e) paste('error', conditionMessage(e))", c(
    "x <- tl_small_world(networks[1:4], nrand = 2, seed = 1)",
    "y <- tl_small_world(networks[1:4], nrand = 2, seed = 1)",
    "cat('second', nrow(as.data.frame(x)), identical(as.data.frame(x), as.data.frame(y)), '\\n')"),
    extra = ", retries = 0")
  out <- child$out
  workers <- child$workers
  expect_length(workers, 2L)
  Sys.sleep(1.5)
  tools::pskill(workers[[1L]], tools::SIGKILL)
  expect_match(wait_for_line(out, "^(error|finished)", 30), "^error network\\[\\[[0-9]+\\]\\] was lost: its worker died")
  expect_match(wait_for_line(out, "^second ", 30), "^second 4 TRUE")
  expect_identical(marked_processes_left(marker), integer(0))
})

test_that("an interrupt stops a network's references on every thread within a second", {
  skip_on_cran()
  skip_on_os("windows")
  # Four references of 10^5 swaps per edge on 10^4 edges, one per thread:
  # about a minute each uninterrupted, built at once on four threads, three
  # of them not the thread that R entered the library on.
  out <- start_child(c(
    "set.seed(1)",
    "g <- tl_random_graph(2000, 10000)",
    "cat('pid', Sys.getpid(), '\\n')",
    "result <- tryCatch({ tl_small_world(g, nrand = 4, lattice = 'none', swaps = 1e5, threads = 4, seed = 1)",
    "                     'finished' }, interrupt = function(e) 'interrupted')",
    "cat(result, format(as.numeric(Sys.time()), digits = 17), '\\n')",
    "cat('usable', tl_degree(matrix(c(0L, 1L, 1L, 0L), 2)), '\\n')"))
  pid <- as.integer(strsplit(wait_for_line(out, "^pid ", 60), " ")[[1L]][[2L]])
  Sys.sleep(1.5)
  sent <- as.numeric(Sys.time())
  tools::pskill(pid, tools::SIGINT)
  line <- strsplit(wait_for_line(out, "^(interrupted|finished) ", 30), " ")[[1L]]
  expect_identical(line[[1L]], "interrupted")
  expect_lt(as.numeric(line[[2L]]) - sent, 1)
  expect_match(wait_for_line(out, "^usable", 10), "^usable 1 1 $")
})
