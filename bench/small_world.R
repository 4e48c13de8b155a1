# Timing of tl_small_world() (not a test): 100 reference graphs with 10
# swaps per edge on a connected G(n = 1000, m = 5000), on 1 worker and on 8
# local workers, beside the same job in igraph (per reference: rewire with
# keeping_degseq(niter = 10 * m), transitivity(type = "localaverage") and
# mean_distance()). Every figure comes from this one run. The main
# process and the 8 workers have loaded the package and the futures' own
# packages before they are timed, as for a user who runs several analyses
# in one session; the fixed cost of a call
# (the network's own measures, the edge list, the futures' set-up: a call
# with one reference and no swaps) is reported beside it.
#
#   Rscript bench/small_world.R [rlib]
#
# rlib is the library holding the installed package (default build/rlib,
# where `make demo` installs it). Needs the future and igraph packages and a
# machine with at least 8 cores for the 8-worker figure.

# R's socket connections on this process otherwise hold back the small
# messages (8-40 KB) that carry futures and their results for about 40 ms
# each (Nagle's algorithm meeting delayed acknowledgements): 8 futures then
# cost about 0.7 s instead of about 0.27 s. It must be set before plan()
# starts the workers.
options(socketOptions = "no-delay")

source(file.path(dirname(sub("^--file=", "", grep("^--file=", commandArgs(FALSE), value = TRUE))),
                 "prologue.R"))

N <- 1000L
M <- 5000L
NRAND <- 100L
SWAPS <- 10L

set.seed(1)
repeat {
  g <- sample_gnm(N, M)
  if (is_connected(g)) break
}
adj <- as.matrix(as_adjacency_matrix(g, sparse = FALSE))
storage.mode(adj) <- "integer"

igraph_job <- function() {
  values <- vapply(seq_len(NRAND), function(k) {
    r <- rewire(g, keeping_degseq(niter = SWAPS * ecount(g)))
    c(transitivity(r, type = "localaverage"), mean_distance(r))
  }, c(C = 0, L = 0))
  rowMeans(values)
}

ours <- function(...) {
  set.seed(2)
  tl_small_world(adj, nrand = NRAND, swaps = SWAPS, ...)
}

fixed_cost <- function() seconds(tl_small_world(adj, nrand = 1, swaps = 0, lattice = "none"))

future::plan(future::sequential)
# Warm-up, as for the workers below: the first call loads future.apply,
# progressr and what they use (about 0.15 s here), which a user pays once
# per session and igraph, loaded above, does not pay inside its timing.
invisible(tl_small_world(tl_ring_lattice(30, 60), nrand = 4, swaps = 1))
times <- c(
  igraph = seconds(igraph_job()),
  tessaline_random_only_1 = seconds(ours(lattice = "none")),
  # igraph's rewiring does not keep the graph connected; neither does this.
  tessaline_random_free_1 = seconds(ours(lattice = "none", connected = FALSE)),
  tessaline_1 = seconds(x1 <- ours()),
  fixed_1 = fixed_cost())

workers <- min(8L, parallel::detectCores())
future::plan(future::multisession, workers = workers)
# Warm-up: every worker runs references of a small network, so each has
# loaded the package and whatever the futures need before the timing.
invisible(tl_small_world(tl_ring_lattice(30, 60), nrand = 4 * workers, swaps = 1))
times[[sprintf("tessaline_random_only_%d", workers)]] <- seconds(ours(lattice = "none"))
times[[sprintf("tessaline_%d", workers)]] <- seconds(x8 <- ours())
times[[sprintf("fixed_%d", workers)]] <- fixed_cost()
future::plan(future::sequential)

cat(sprintf("G(%d, %d), %d references, %d swaps per edge, on %s\n", N, M, NRAND, SWAPS,
            sub("^model name\\s*:\\s*", "", grep("^model name", readLines("/proc/cpuinfo"), value = TRUE)[[1L]])))
print(data.frame(seconds = round(times, 3)))
cat(sprintf("\nigraph / tessaline, same job (random references only), 1 worker: %.1fx\n",
            times[["igraph"]] / times[["tessaline_random_only_1"]]))
cat(sprintf("igraph / tessaline, same job without keeping the references connected, 1 worker: %.1fx\n",
            times[["igraph"]] / times[["tessaline_random_free_1"]]))
cat(sprintf("igraph / tessaline with latticized references too, 1 worker: %.1fx\n",
            times[["igraph"]] / times[["tessaline_1"]]))
cat(sprintf("tessaline, 1 worker / %d workers, random references only: %.1fx\n", workers,
            times[["tessaline_random_only_1"]] / times[[sprintf("tessaline_random_only_%d", workers)]]))
cat(sprintf("tessaline, 1 worker / %d workers, with latticized references: %.1fx\n", workers,
            times[["tessaline_1"]] / times[[sprintf("tessaline_%d", workers)]]))
cat(sprintf("fixed cost of a call (1 reference, no swaps): %.3f s on 1 worker, %.3f s under %d workers\n",
            times[["fixed_1"]], times[[sprintf("fixed_%d", workers)]], workers))
cat(sprintf("load average at the end: %s\n", paste(readLines("/proc/loadavg"), collapse = "")))
cat(sprintf("identical results on 1 and %d workers: %s\n", workers,
            identical(x1[c("sigma", "omega", "random", "lattice")], x8[c("sigma", "omega", "random", "lattice")])))
