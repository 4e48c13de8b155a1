# The per-call cost of the hop and node measures of a dense 0/1 matrix at
# the region scale (n = 90, 300, 1000, density 0.2, symmetric, R's integer
# matrix as users pass it), in two installed builds of the package side by
# side, e.g. main's and a branch's:
#
#   Rscript bench/dense_road.R LIB_A LIB_B [rounds]
#
# Each round runs one fresh Rscript per library, A then B, on the same
# graphs (seeded); each prints seconds per call for every case, the median
# of 7 batches of as many calls as take 50 ms or more. The figure printed
# per case is the median over the rounds (default 3) of B's time over A's:
# above 1, B is slower.

args <- commandArgs(trailingOnly = TRUE)

median_seconds <- function(f, runs = 7L) {
  f()
  batch <- function(reps) system.time(for (i in seq_len(reps)) f())[["elapsed"]]
  reps <- 1L
  while (batch(reps) < 0.05) reps <- reps * 2L
  median(vapply(seq_len(runs), function(i) batch(reps), 0)) / reps
}

cases <- function() {
  out <- list()
  for (n in c(90L, 300L, 1000L)) {
    set.seed(n)
    upper <- matrix(rbinom(n * n, 1L, 0.2), n, n)
    adj <- upper * upper.tri(upper)
    adj <- adj + t(adj)
    storage.mode(adj) <- "integer"
    out[[length(out) + 1L]] <- list(n = n, adj = adj)
  }
  out
}

measures <- list(
  components = function(a) tl_components(a),
  reachable = function(a) tl_reachable(a, 1L),
  degree = function(a) tl_degree(a),
  clustering = function(a) tl_clustering(a, threads = 1L),
  path_length = function(a) tl_path_length(a, threads = 1L),
  efficiency = function(a) tl_efficiency(a, threads = 1L, distances = FALSE)
)

if (length(args) >= 2L && args[[1L]] == "--worker") {
  suppressPackageStartupMessages(library(tessaline, lib.loc = args[[2L]]))
  for (case in cases()) {
    for (m in names(measures)) {
      f <- measures[[m]]
      a <- case$adj
      cat(sprintf("%s n=%d %.9g\n", m, case$n, median_seconds(function() f(a))))
    }
  }
  quit(save = "no")
}

if (length(args) < 2L) stop("usage: Rscript bench/dense_road.R LIB_A LIB_B [rounds]")
rounds <- if (length(args) >= 3L) as.integer(args[[3L]]) else 3L
script <- sub("^--file=", "", grep("^--file=", commandArgs(FALSE), value = TRUE))
run <- function(lib) {
  lines <- system2(file.path(R.home("bin"), "Rscript"), c(script, "--worker", lib), stdout = TRUE)
  parts <- strsplit(lines, " ")
  setNames(vapply(parts, function(p) as.double(p[[3L]]), 0), vapply(parts, function(p) paste(p[1:2], collapse = " "), ""))
}
ratios <- NULL
for (r in seq_len(rounds)) {
  a <- run(args[[1L]])
  b <- run(args[[2L]])
  ratios <- cbind(ratios, b[names(a)] / a)
}
cat(sprintf("B (%s) over A (%s), per call, median of %d rounds:\n", args[[2L]], args[[1L]], rounds))
print(round(apply(ratios, 1L, median), 3))
