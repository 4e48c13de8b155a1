# The per-call cost of a tl_graph reused across calls, beside igraph on the
# same graph, at n = 10^5 with 10 n edges (G(n, m) drawn by igraph):
#
#   Rscript bench/tl_graph.R [n] [threads]
#
# needs the package and igraph installed. Each figure is the median of 11
# batches of calls (see median_seconds) after one warm-up, all in this one
# process, and is printed as a
# ratio: igraph's time over tessaline's (above 1: tessaline is faster), and
# tessaline's clustering on 1 thread over the same on `threads` (default
# 15). The conversions are timed once each, as ratios to one igraph
# components() call: tl_graph() of the igraph graph, of its dgCMatrix, and of
# its edge list, beside the measure called on each of those forms directly
# (which converts on every call).

args <- commandArgs(trailingOnly = TRUE)
n <- if (length(args) >= 1L) as.integer(args[[1L]]) else 100000L
threads <- if (length(args) >= 2L) as.integer(args[[2L]]) else 15L
suppressPackageStartupMessages({
  library(tessaline)
  library(igraph)
})

# Seconds per call: the median of `runs` batches, each of as many calls as
# take 50 ms or more, so that a call below the clock's millisecond counts.
median_seconds <- function(f, runs = 11L) {
  f()
  batch <- function(reps) system.time(for (i in seq_len(reps)) f())[["elapsed"]]
  reps <- 1L
  while (batch(reps) < 0.05) reps <- reps * 4L
  median(vapply(seq_len(runs), function(i) batch(reps), 0)) / reps
}
once <- function(f) system.time(f())[["elapsed"]]

set.seed(1)
ig <- sample_gnm(n, 10 * n)
edges <- as_edgelist(ig, names = FALSE)
sparse <- as_adjacency_matrix(ig, sparse = TRUE)

convert <- c(igraph = once(function() tl_graph(ig)), dgCMatrix = once(function() tl_graph(sparse)),
             edges = once(function() tl_graph(edges, nodes = n)))
g <- tl_graph(ig)

# The same results, before any time is taken.
stopifnot(identical(unname(tl_degree(g)), as.double(degree(ig))),
          identical(max(tl_components(g)$membership), components(ig)$no))

t_ig <- c(components = median_seconds(function() components(ig)),
          degree = median_seconds(function() degree(ig)),
          clustering = median_seconds(function() transitivity(ig, type = "local")))
t_tl <- c(components = median_seconds(function() tl_components(g)),
          degree = median_seconds(function() tl_degree(g)),
          clustering = median_seconds(function() tl_clustering(g, threads = 1L)))
t_tl_threads <- median_seconds(function() tl_clustering(g, threads = threads))
t_direct <- c(components_dgCMatrix = median_seconds(function() tl_components(sparse), 3L),
              components_igraph = median_seconds(function() tl_components(ig), 3L),
              degree_dgCMatrix = median_seconds(function() tl_degree(sparse), 3L))

cat(sprintf("G(%d, %d), one process\n", n, 10L * n))
cat("igraph / tessaline with a reused tl_graph (1 thread):\n")
for (m in names(t_ig)) cat(sprintf("  %-11s %.2f\n", m, t_ig[[m]] / t_tl[[m]]))
cat(sprintf("tessaline clustering, 1 thread / %d threads: %.2f\n", threads, t_tl[["clustering"]] / t_tl_threads))
cat("conversion once, over one igraph components() call:\n")
for (m in names(convert)) cat(sprintf("  tl_graph(%s) %.1f\n", m, convert[[m]] / t_ig[["components"]]))
cat("a measure on a form other than a tl_graph (converting every call), over the same on the tl_graph:\n")
cat(sprintf("  tl_components(dgCMatrix) %.1f\n", t_direct[["components_dgCMatrix"]] / t_tl[["components"]]))
cat(sprintf("  tl_components(igraph)    %.1f\n", t_direct[["components_igraph"]] / t_tl[["components"]]))
cat(sprintf("  tl_degree(dgCMatrix)     %.1f\n", t_direct[["degree_dgCMatrix"]] / t_tl[["degree"]]))
