# Timing of a cohort's small-world analysis (not a test): tl_small_world()
# over the list of a cohort's thresholded networks, with C, L, E and E_loc
# against rewired and latticized references, on 8 multisession workers
# against 1 (sequential), with the same seed; whether the tidy frames are
# identical on 1 and 8 workers, inside an outer future_lapply() and after
# RNGkind("L'Ecuyer-CMRG"); and the package against the same pipeline in
# igraph, one worker each, random references only (igraph has no
# latticization). Every figure comes from this one run.
#
#   Rscript bench/cohort.R [rlib [subjects regions densities nrand workers]]
#
# rlib is the library holding the installed package (default build/rlib).
# The default job is 20 subjects x 90 regions x 8 densities (0.05 to 0.40)
# with 100 references of each model; a smaller one, to try the script:
#
#   Rscript bench/cohort.R build/rlib 4 40 3 10 4
#
# Needs future, future.apply and igraph, and 8 cores for the 8-worker figure.
# Each call runs its measures on one thread (threads = 1), so the workers
# are the only parallelism timed.

# R's socket connections otherwise hold back the small messages that carry
# futures and their results (see bench/small_world.R).
options(socketOptions = "no-delay")

source(file.path(dirname(sub("^--file=", "", grep("^--file=", commandArgs(FALSE), value = TRUE))),
                 "prologue.R"))

defaults <- c(20, 90, 8, 100, 8)
job <- as.integer(c(args, defaults[seq_along(defaults) > length(args)]))
SUBJECTS <- job[[1L]]
REGIONS <- job[[2L]]
DENSITIES <- seq(0.05, 0.40, length.out = job[[3L]])
NRAND <- job[[4L]]
WORKERS <- job[[5L]]
SWAPS <- 10L

# The vignette's cohort: half the subjects independent noise, half regions
# that share signals with their ring neighbours and a few random others.
simulate_series <- function(n, group, t = 150) {
  noise <- matrix(rnorm(n * t), t, n)
  if (group == "control") return(noise)
  ring <- outer(1:n, 1:n, function(i, j) pmin(abs(i - j), n - abs(i - j)) <= 2)
  shortcut <- matrix(runif(n * n) < 0.03, n, n)
  noise + matrix(rnorm(n * t), t, n) %*% (ring | shortcut) * 0.5
}
set.seed(2024)
cohort <- data.frame(subject = sprintf("s%02d", seq_len(SUBJECTS)),
                     group = rep(c("control", "small-world"), length.out = SUBJECTS))
networks <- unlist(lapply(cohort$group, function(g) {
  tl_threshold(cor(simulate_series(REGIONS, g)), density = DENSITIES, backbone = TRUE)
}), recursive = FALSE)
labels <- cohort[rep(seq_len(SUBJECTS), each = length(DENSITIES)), ]
rownames(labels) <- NULL

ours <- function(...) {
  as.data.frame(tl_small_world(networks, labels = labels, nrand = NRAND, swaps = SWAPS, efficiency = TRUE,
                               local_efficiency = TRUE, seed = 1, threads = 1, ...))
}
# Every worker loads the package and what the futures need before the
# timing (the ring's lattice references never reach its clustering, which
# warns).
warm_up <- function() {
  suppressWarnings(tl_small_world(rep(list(tl_ring_lattice(30, 60)), 2 * WORKERS), nrand = 2, swaps = 1, seed = 1))
  invisible()
}

# The same pipeline in igraph: per network, the network's C (the mean local
# clustering over the nodes of two or more neighbours, which the package's
# random-only job takes too, by defined_only = TRUE), L, E and E_loc (0
# below two neighbours, as the package's), then NRAND rewirings with 10
# swaps per edge and the same four measures of each. igraph's rewiring does
# not keep the graph connected; the package's, by default, does.
local_efficiency <- function(g) {
  mean(vapply(seq_len(vcount(g)), function(i) {
    nb <- neighbors(g, i)
    if (length(nb) < 2L) 0 else global_efficiency(induced_subgraph(g, nb))
  }, 0))
}
measures <- function(g) {
  c(C = transitivity(g, type = "localaverage"), L = mean_distance(g), E = global_efficiency(g),
    E_loc = local_efficiency(g))
}
igraph_job <- function(graphs) {
  lapply(graphs, function(a) {
    g <- graph_from_adjacency_matrix(a, mode = "undirected")
    refs <- vapply(seq_len(NRAND), function(k) measures(rewire(g, keeping_degseq(niter = SWAPS * ecount(g)))),
                   c(C = 0, L = 0, E = 0, E_loc = 0))
    list(network = measures(g), random = rowMeans(refs))
  })
}

future::plan(future::sequential)
warm_up()
times <- c(tessaline_1 = seconds(one <- ours()))
times[["tessaline_random_only_1"]] <- seconds(random_only <- ours(lattice = "none", defined_only = TRUE))
set.seed(3)
times[["igraph_random_only_1"]] <- seconds(peer <- igraph_job(networks))

future::plan(future::multisession, workers = WORKERS)
warm_up()
times[[sprintf("tessaline_%d", WORKERS)]] <- seconds(many <- ours())
# Inside an outer future_lapply (with its own future.seed streams), the
# call's references shared over the same workers by a nested plan.
future::plan(list(future::sequential, future::tweak(future::multisession, workers = WORKERS)))
warm_up()
nested <- future.apply::future_lapply(1L, function(i) ours(), future.seed = TRUE)[[1L]]
future::plan(future::multisession, workers = WORKERS)
RNGkind("L'Ecuyer-CMRG")
set.seed(99)
other_kind <- ours()
RNGkind("default")
future::plan(future::sequential)

# The package's and igraph's measures of each network itself agree.
for (k in seq_along(networks)) {
  stopifnot(max(abs(unlist(random_only[k, c("C", "L", "E", "E_loc")]) - peer[[k]]$network)) <= 1e-12)
}

cat(sprintf("cohort: %d subjects x %d regions x %d densities (%.2f to %.2f), %d rewired and %d latticized",
            SUBJECTS, REGIONS, length(DENSITIES), min(DENSITIES), max(DENSITIES), NRAND, NRAND),
    "references each, C, L, E and E_loc\n")
cat(sprintf("on %s\n", sub("^model name\\s*:\\s*", "",
                          grep("^model name", readLines("/proc/cpuinfo"), value = TRUE)[[1L]])))
print(data.frame(seconds = round(times, 2)))
cat(sprintf("\ntessaline, 1 worker / %d workers: %.1fx\n", WORKERS,
            times[["tessaline_1"]] / times[[sprintf("tessaline_%d", WORKERS)]]))
cat(sprintf("identical frames, 1 and %d workers: %s\n", WORKERS, identical(one, many)))
cat(sprintf("identical frames, inside an outer future_lapply: %s\n", identical(one, nested)))
cat(sprintf("identical frames, after RNGkind(\"L'Ecuyer-CMRG\"): %s\n", identical(one, other_kind)))
cat(sprintf("igraph / tessaline, random references only, 1 worker: %.1fx\n",
            times[["igraph_random_only_1"]] / times[["tessaline_random_only_1"]]))
cat(sprintf("load average at the end: %s\n", paste(readLines("/proc/loadavg"), collapse = "")))
