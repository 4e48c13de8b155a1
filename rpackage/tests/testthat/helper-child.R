# A second R process running lines of code with this package, for what one
# session cannot test on itself: an interrupt from outside, a memory limit.
# Returns the path of its output, which the test reads as it grows. With
# setsid, the child leads a process group of its own (so that a signal to
# the group reaches it and its workers, and no one else); env adds
# variables to its environment, which its workers inherit.
start_child <- function(lines, setsid = FALSE, env = character()) {
  dir <- tempfile("child")
  dir.create(dir)
  script <- file.path(dir, "child.R")
  out <- file.path(dir, "out")
  writeLines(c("library(tessaline)", lines), script)
  libs <- paste0("R_LIBS=", paste(.libPaths(), collapse = .Platform$path.sep))
  rscript <- file.path(R.home("bin"), "Rscript")
  args <- c("--vanilla", shQuote(script))
  if (setsid) {
    args <- c(shQuote(rscript), args)
    rscript <- Sys.which("setsid")
  }
  system2(rscript, args, stdout = out, stderr = out, wait = FALSE, env = c(libs, env))
  out
}

# Waits up to timeout seconds for a line of out matching pattern, and
# returns it (or fails the test with what the child printed).
wait_for_line <- function(out, pattern, timeout) {
  deadline <- Sys.time() + timeout
  repeat {
    lines <- if (file.exists(out)) readLines(out, warn = FALSE) else character(0)
    hit <- grep(pattern, lines, value = TRUE)
    if (length(hit)) return(hit[[1L]])
    if (Sys.time() > deadline) {
      stop(sprintf("no line matching '%s' within %g s; the child printed:\n%s", pattern, timeout,
                   paste(lines, collapse = "\n")))
    }
    Sys.sleep(0.02)
  }
}

# A child that runs setup, then caps its own address space (prlimit on its
# pid) at what it holds then plus headroom bytes, then runs lines: for what
# a call does when its scratch cannot be had, or how little it needs.
# Skips where prlimit is not to be had (CRAN, systems without /proc or
# util-linux).
start_capped_child <- function(setup, headroom, lines) {
  skip_on_cran()
  skip_on_os(c("windows", "mac", "solaris"))
  skip_if(Sys.which("prlimit") == "", "prlimit (util-linux) is not installed")
  start_child(c(
    setup,
    "status <- readLines('/proc/self/status')",
    "held <- as.numeric(gsub('[^0-9]', '', grep('^VmSize', status, value = TRUE))) * 1024",
    sprintf("system2('prlimit', c(paste0('--pid=', Sys.getpid()), sprintf('--as=%%.0f', held + %.0f)))",
            headroom),
    lines))
}

# The processes whose environment holds marker (a variable set for one
# child): the child and the workers it started. Linux only.
marked_processes <- function(marker) {
  files <- suppressWarnings(system2("grep", c("-l", "-s", "-a", "-F", shQuote(marker), "/proc/[0-9]*/environ"),
                                    stdout = TRUE, stderr = FALSE))
  as.integer(basename(dirname(files)))
}

# Starts a child R process that runs setup, then `call` (which may read
# `threads`) on one thread and on four; interrupts each run a second in and
# expects it caught within a second, and the session usable afterwards.
expect_interrupted_within_a_second <- function(setup, call) {
  out <- start_child(c(
    setup,
    "cat('pid', Sys.getpid(), '\\n')",
    "for (threads in c(1, 4)) {",
    sprintf("  result <- tryCatch({ %s; 'finished' },", call),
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
}
