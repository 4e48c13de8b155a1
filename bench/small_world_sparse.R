# tl_small_world() on a sparse network of 20,000 nodes against the same
# pipeline written with igraph, random references only (igraph has no
# latticization):
#
#   Rscript bench/small_world_sparse.R [rlib] [n] [nrand] [threads]
#
# The network is G(n, 10 n) as a dgCMatrix (and the igraph graph of the same
# edges). The package: tl_small_world(a, nrand, lattice = "none") on one
# thread and on `threads`, which builds and measures every reference from
# its edges. igraph: for the network and each reference,
# rewire(keeping_degseq(niter = 10 m)), transitivity("localaverage") and the
# characteristic path length. igraph's all-pairs distances at this size take
# most of a minute per graph, so its path length is timed from 500 sources
# and scaled by n / 500 (marked "scaled"): what its full mean_distance()
# takes at best. Prints each pipeline's seconds and the ratios, igraph's
# time over the package's; peak memory is the process's, from /proc.

source(file.path(dirname(sub("^--file=", "", grep("^--file=", commandArgs(FALSE), value = TRUE))),
                 "prologue.R"))
suppressPackageStartupMessages(library(Matrix))
n <- if (length(args) >= 1L) as.integer(args[[1L]]) else 20000L
nrand <- if (length(args) >= 2L) as.integer(args[[2L]]) else 20L
threads <- if (length(args) >= 3L) as.integer(args[[3L]]) else 14L
m <- 10L * n
sources <- 500L

set.seed(1)
g <- sample_gnm(n, m)
ends <- as_edgelist(g, names = FALSE)
a <- sparseMatrix(i = c(ends[, 1L], ends[, 2L]), j = c(ends[, 2L], ends[, 1L]), x = 1, dims = c(n, n))

ours <- function(t) seconds(tl_small_world(a, nrand = nrand, lattice = "none", seed = 1, threads = t))
one <- ours(1L)
many <- ours(threads)

# Each of the nrand + 1 graphs (the network and its references) is a
# G(n, m) of the same degrees, so one graph's measure times stand for each.
peer_rewire <- seconds(for (r in seq_len(nrand)) rewire(g, keeping_degseq(niter = 10L * m)))
peer_clustering <- seconds(transitivity(g, type = "localaverage"))
peer_paths <- seconds(distances(g, v = sample.int(n, sources), mode = "all")) * n / sources
peer_measure_scaled <- (peer_clustering + peer_paths) * (nrand + 1)

peak <- as.numeric(gsub("[^0-9]", "", grep("^VmHWM:", readLines("/proc/self/status"), value = TRUE))) / 1024
cat(sprintf("G(%d, %d), nrand = %d, random references only\n", n, m, nrand))
cat(sprintf("  package, 1 thread:            %8.2f s\n", one))
cat(sprintf("  package, %d threads:          %8.2f s\n", threads, many))
cat(sprintf("  igraph (scaled path lengths): %8.2f s (rewiring %.2f s)\n", peer_rewire + peer_measure_scaled,
            peer_rewire))
cat(sprintf("  igraph / package: %.1f on 1 thread, %.1f on %d threads\n",
            (peer_rewire + peer_measure_scaled) / one, (peer_rewire + peer_measure_scaled) / many, threads))
cat(sprintf("  peak resident memory of this process: %.0f MB\n", peak))
