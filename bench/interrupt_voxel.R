# How soon an interrupt stops tl_small_world() on a sparse graph of 10^6
# nodes (nrand = 1, 4 threads, the default latticization):
#
#   Rscript bench/interrupt_voxel.R [rlib] [n] [seconds...]
#
# The graph is a ring with its second neighbours and n random chords, as an
# edge list, made in a child R process, which then runs the analysis; for
# each of the given delays (default 5, 30, 90, 200 s into the call) a fresh
# child gets SIGINT that long after the call starts and reports when the
# call returned. Measuring a network of 10^6 nodes takes minutes, so the
# analysis is mostly interrupted there; a second child at each delay runs
# the network's references alone (the native batch of tl_small_world, its
# rewired and latticized reference 1 on 4 threads, from the network's
# edges), and is interrupted inside their swaps or measures. Prints each
# delay and the seconds from the signal to the return. Linux only
# (tools::pskill).

args <- commandArgs(trailingOnly = TRUE)
rlib <- normalizePath(if (length(args) >= 1L) args[[1L]] else file.path("build", "rlib"))
n <- if (length(args) >= 2L) as.numeric(args[[2L]]) else 1e6
delays <- if (length(args) >= 3L) as.numeric(args[-(1:2)]) else c(5, 30, 90, 200)

child <- function(call) c(
  sprintf(".libPaths(c(%s, .libPaths())); library(tessaline)", deparse(rlib)),
  sprintf("n <- %.0f", n),
  "set.seed(1)",
  "i <- seq_len(n)",
  "from <- c(i, i, sample.int(n, n, TRUE)); to <- c(i %% n + 1L, (i + 1L) %% n + 1L, sample.int(n, n, TRUE))",
  "a <- pmin(from, to); b <- pmax(from, to)",
  "keep <- a != b & !duplicated(a * (n + 1) + b)",
  "e <- cbind(a[keep], b[keep])",
  "cat('edges', nrow(e), '\\n')",
  "cat('pid', Sys.getpid(), '\\n')",
  sprintf("r <- tryCatch({ %s; 'finished' }, interrupt = function(e) 'interrupted')", call),
  "cat(r, format(as.numeric(Sys.time()), digits = 17), '\\n')")
calls <- c(analysis = "tl_small_world(e, nrand = 1, threads = 4)",
           references = paste(
             "ends <- as.integer(t(e)); m <- nrow(e);",
             ".Call(tessaline:::C_small_world_batch, as.integer(n), ends, NULL, NULL, 0, c(TRUE, TRUE), 'rewire',",
             "10 * m, 'latticize', 5000 * m, 10 * m, 'random', TRUE, FALSE, FALSE, FALSE, 4L, 1:6, 1L, 1L, FALSE)"))
wait_for <- function(out, pattern) {
  repeat {
    lines <- if (file.exists(out)) readLines(out, warn = FALSE) else character(0)
    hit <- grep(pattern, lines, value = TRUE)
    if (length(hit)) return(hit[[1L]])
    Sys.sleep(0.02)
  }
}
for (delay in delays) for (what in names(calls)) {
  script <- tempfile(fileext = ".R")
  out <- tempfile()
  writeLines(child(calls[[what]]), script)
  system2(file.path(R.home("bin"), "Rscript"), c("--vanilla", script), stdout = out, stderr = out, wait = FALSE)
  pid <- as.integer(strsplit(wait_for(out, "^pid "), " ")[[1L]][[2L]])
  Sys.sleep(delay)
  sent <- as.numeric(Sys.time())
  tools::pskill(pid, tools::SIGINT)
  line <- strsplit(wait_for(out, "^(interrupted|finished) "), " ")[[1L]]
  cat(sprintf("%s; %s, SIGINT %g s into the call: %s %.2f s after it\n", wait_for(out, "^edges"), what, delay,
              line[[1L]], as.numeric(line[[2L]]) - sent))
}
