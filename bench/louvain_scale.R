# One tool's Louvain on the planted partition of bench/louvain.R at n nodes,
# alone in its process, for its peak memory under /usr/bin/time -v:
#
#   /usr/bin/time -v Rscript bench/louvain_scale.R [rlib] tessaline|igraph [n]
#
# Prints Q and the seconds of one search (seed 1); the graph is built first
# in both, so the peak beyond that is the search's.

source(file.path(dirname(sub("^--file=", "", grep("^--file=", commandArgs(FALSE), value = TRUE))),
                 "prologue.R"))
suppressPackageStartupMessages(library(Matrix))
source(file.path(dirname(sub("^--file=", "", grep("^--file=", commandArgs(FALSE), value = TRUE))),
                 "louvain_graphs.R"))
tool <- args[[1L]]
n <- if (length(args) >= 2L) as.integer(args[[2L]]) else 100000L
m <- planted_partition(n, 1)
if (tool == "igraph") {
  g <- graph_from_adjacency_matrix(m, mode = "undirected")
  rm(m)
  set.seed(1)
  t <- seconds(q <- modularity(cluster_louvain(g)))
} else {
  t <- seconds(q <- tl_louvain(m, seed = 1)$Q)
}
cat(sprintf("%s n = %d: Q = %.6f in %.2f s\n", tool, n, q, t))
