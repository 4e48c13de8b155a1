# A network's random references built on many threads in one native call
# against one thread, in one run, side by side, with identical() results:
#
#   Rscript bench/reference_threads.R [rlib] [n] [m] [nrand] [threads] [before_rlib]
#
# The network is G(n, m) (default G(20000, 100000)) as an edge list;
# tl_small_world(nrand = 10, lattice = "none", seed = 1) runs at threads = 1
# and at `threads` (default 8), three times each in turn, each after a
# garbage collection; the least of each three is quoted (the machine is
# shared), and the results must be identical() but for the thread setting
# they record.
# Then what the R layer costs per reference: tl_small_world() of a network
# of 20 nodes with 2000 references and no swaps, whose time is nearly all
# the per-reference work around the graphs, in this library and, when
# before_rlib names a library holding another build of the package (one
# before the library's streams), in that one too, each in a process of its
# own. Prints seconds and the ratios.

source(file.path(dirname(sub("^--file=", "", grep("^--file=", commandArgs(FALSE), value = TRUE))),
                 "prologue.R"))
n <- if (length(args) >= 1L) as.integer(args[[1L]]) else 20000L
m <- if (length(args) >= 2L) as.integer(args[[2L]]) else 100000L
nrand <- if (length(args) >= 3L) as.integer(args[[3L]]) else 10L
threads <- if (length(args) >= 4L) as.integer(args[[4L]]) else 8L
before <- if (length(args) >= 5L) args[[5L]] else NULL

set.seed(1)
edges <- as_edgelist(sample_gnm(n, m), names = FALSE)
run <- function(t) tl_small_world(edges, nrand = nrand, lattice = "none", seed = 1, threads = t)
timed <- function(t) {
  gc()
  elapsed <- system.time(result <- run(t))[["elapsed"]]
  result$settings$threads <- NULL
  result$settings$call <- NULL
  list(seconds = elapsed, result = result)
}
runs <- lapply(1:3, function(k) list(one = timed(1L), many = timed(threads)))
least <- function(which) {
  best <- runs[[which.min(vapply(runs, function(r) r[[which]]$seconds, 0))]][[which]]
  best$all <- vapply(runs, function(r) r[[which]]$seconds, 0)
  best
}
one <- least("one")
many <- least("many")
cat(sprintf("G(%d, %d), nrand = %d, random references only, on %s\n", n, m, nrand,
            sub("^model name\\s*:\\s*", "", grep("^model name", readLines("/proc/cpuinfo"), value = TRUE)[[1L]])))
cat(sprintf("  1 thread:   %8.2f s (of %s)\n  %d threads: %8.2f s (of %s)\n  1 thread / %d threads: %.2fx\n",
            one$seconds, paste(sprintf("%.2f", one$all), collapse = ", "), threads, many$seconds,
            paste(sprintf("%.2f", many$all), collapse = ", "), threads, one$seconds / many$seconds))
same <- all(vapply(runs, function(r) identical(r$one$result, one$result) && identical(r$many$result, one$result),
                   TRUE))
cat(sprintf("  identical results, every run at both thread counts: %s\n", same))

# The per-reference cost of the R layer, in a process per library.
per_reference <- function(lib) {
  code <- sprintf(paste(
    ".libPaths(c(%s, .libPaths())); suppressPackageStartupMessages(library(tessaline))",
    "set.seed(2); g <- tl_random_graph(20, 40); invisible(tl_small_world(g, nrand = 10, lattice = 'none', seed = 1))",
    "gc(); s <- system.time(tl_small_world(g, nrand = 2000, lattice = 'none', swaps = 0, seed = 1))[['elapsed']]",
    "cat('\\n', s / 2000 * 1e6, '\\n')", sep = "; "), deparse(normalizePath(lib)))
  out <- system2(file.path(R.home("bin"), "Rscript"), c("-e", shQuote(code)), stdout = TRUE)
  as.numeric(utils::tail(out, 1L))
}
now <- per_reference(rlib)
cat(sprintf("  per reference around the graphs (n = 20, no swaps): %.1f us", now))
if (!is.null(before)) {
  then <- per_reference(before)
  cat(sprintf(", before %.1f us (before / now: %.2fx)", then, then / now))
}
cat(sprintf("\n  load average at the end: %s\n", readLines("/proc/loadavg")))
