# The per-call cost of the hop, node and weighted measures of a dense 0/1 matrix at
# the region scale (n = 90, 300, 1000, density 0.2, symmetric, R's integer
# matrix as users pass it), in two or more installed builds of the package
# side by side, e.g. main's and a branch's:
#
#   Rscript bench/dense_road.R LIB_A LIB_B [rounds] [LIB_C ...]
#
# On a shared machine the load changes from one second to the next, so the
# builds take turns case by case: each round runs, for every case, one fresh
# Rscript with A, then one with B (then C ...) on the same graph (seeded),
# each printing seconds per call, the least of 7 batches of as many calls as
# take 50 ms or more. The figure printed per case is B's least time over the
# rounds (default 3) over A's (and C's over A's ...): above 1, slower than A.

args <- commandArgs(trailingOnly = TRUE)

least_seconds <- function(f, runs = 7L) {
  f()
  batch <- function(reps) system.time(for (i in seq_len(reps)) f())[["elapsed"]]
  reps <- 1L
  while (batch(reps) < 0.05) reps <- reps * 2L
  min(vapply(seq_len(runs), function(i) batch(reps), 0)) / reps
}

cases <- function() {
  out <- list()
  for (n in c(90L, 300L, 1000L)) {
    set.seed(n)
    upper <- matrix(rbinom(n * n, 1L, 0.2), n, n)
    adj <- upper * upper.tri(upper)
    adj <- adj + t(adj)
    storage.mode(adj) <- "integer"
    # Lengths 1 to 7 on the edges, the same both ways (ties among them).
    lengths <- adj * (1 + (row(adj) + col(adj)) %% 7)
    out[[length(out) + 1L]] <- list(n = n, adj = adj, lengths = lengths)
  }
  out
}

measures <- list(
  components = function(a, w) tl_components(a),
  reachable = function(a, w) tl_reachable(a, 1L),
  degree = function(a, w) tl_degree(a),
  clustering = function(a, w) tl_clustering(a, threads = 1L),
  path_length = function(a, w) tl_path_length(a, threads = 1L),
  efficiency = function(a, w) tl_efficiency(a, threads = 1L, distances = FALSE),
  # The weighted measures of a matrix of lengths beside the matrix.
  weighted_mean_path_length = function(a, w) tl_mean_path_length(a, w, threads = 1L),
  weighted_efficiency = function(a, w) tl_efficiency(a, w, threads = 1L),
  weighted_local_efficiency = function(a, w) tl_local_efficiency(a, w, threads = 1L),
  onnela_clustering = function(a, w) tl_clustering(a, weights = w, threads = 1L)
)

labels <- as.vector(outer(names(measures), c(90L, 300L, 1000L), function(m, n) paste0(m, " n=", n)))

if (length(args) >= 3L && args[[1L]] == "--worker") {
  suppressPackageStartupMessages(library(tessaline, lib.loc = args[[2L]]))
  k <- as.integer(args[[3L]])
  case <- cases()[[(k - 1L) %/% length(measures) + 1L]]
  f <- measures[[(k - 1L) %% length(measures) + 1L]]
  a <- case$adj
  w <- case$lengths
  cat(sprintf("%.9g\n", least_seconds(function() f(a, w))))
  quit(save = "no")
}

if (length(args) < 2L) stop("usage: Rscript bench/dense_road.R LIB_A LIB_B [rounds] [LIB_C ...]")
rounds <- if (length(args) >= 3L) as.integer(args[[3L]]) else 3L
libs <- c(args[1:2], args[-(1:3)])
script <- sub("^--file=", "", grep("^--file=", commandArgs(FALSE), value = TRUE))
run <- function(lib, k) {
  as.double(system2(file.path(R.home("bin"), "Rscript"), c(script, "--worker", lib, k), stdout = TRUE))
}
times <- array(NA_real_, c(length(labels), rounds, length(libs)), dimnames = list(labels, NULL, libs))
for (r in seq_len(rounds)) {
  for (k in seq_along(labels)) {
    for (l in seq_along(libs)) times[k, r, l] <- run(libs[[l]], k)
  }
}
least <- apply(times, c(1L, 3L), min)
for (l in seq_along(libs)[-1L]) {
  cat(sprintf("%s over %s, least time per call over %d rounds:\n", libs[[l]], libs[[1L]], rounds))
  print(round(least[, l] / least[, 1L], 3))
}
