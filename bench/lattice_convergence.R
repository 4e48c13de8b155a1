# When the lattice references have converged (not a test): the figures
# behind the default convergence window of tl_small_world() and
# tl_latticize(), every one from this one run.
#
#   Rscript bench/lattice_convergence.R [rlib] [n_large ...]
#
# 1. Mean lattice C at the defaults on the karate club, WS(200, 8, 0.1) and
#    a thresholded simulated correlation network of 138 nodes at density
#    0.1 (a stand-in for the 138-region connectome, which is not shipped),
#    beside a run of ten times the window.
# 2. Omega at the defaults beside a run of ten times the window along a
#    WS(500, 10, p) sweep.
# 3. The expected largest C_latt over 5 and over 40 references of the
#    karate club, from the order statistics of 400 references.
# 4. The gain of ten times the effort again from where converged lattices
#    stopped (the statistic of the package's test), by window.
# 5. One lattice reference over one rewired reference, built and measured,
#    on connected G(n, 5n) (mean degree 10) for each n_large (default
#    5000 and 20,000), the median of three ratios, each from one rewired
#    and one lattice reference built and measured one after the other.
source(file.path(dirname(sub("^--file=", "", grep("^--file=", commandArgs(FALSE), value = TRUE))),
                 "prologue.R"))
large <- if (length(args) > 0L) as.integer(args) else c(5000L, 20000L)

as_binary <- function(g) {
  a <- as.matrix(as_adjacency_matrix(g, sparse = FALSE))
  storage.mode(a) <- "integer"
  a
}
mean_c <- function(a) mean(transitivity(graph_from_adjacency_matrix(a, "undirected"), "localaverage", isolates = "zero"))
karate <- as.matrix(utils::read.csv(system.file("extdata", "karate.csv", package = "tessaline")))
karate <- (karate != 0) * 1L
dimnames(karate) <- NULL
set.seed(10)
ws200 <- as_binary(sample_smallworld(1, 200, 4, 0.1))
# 138 nodes in 6 modules, 300 samples of a module signal plus noise.
set.seed(11)
module <- rep(1:6, length.out = 138)
signal <- matrix(rnorm(6 * 300), 6)
series <- signal[module, ] * 0.6 + matrix(rnorm(138 * 300), 138)
corr138 <- tl_threshold(stats::cor(t(series)), density = 0.1, backbone = TRUE)
attributes(corr138) <- list(dim = dim(corr138))

cat("1. Mean lattice C (sd), 100 references each; BCT latmio_und at ITER 100: karate 0.691, WS(200, 8, 0.1) 0.605\n")
for (name in c("karate", "ws200", "corr138")) {
  a <- get(name)
  set.seed(1)
  d <- tl_small_world(a, nrand = 100)
  set.seed(1)
  h <- tl_small_world(a, nrand = 100, lattice_patience = 300, lattice_swaps = 50000)
  cat(sprintf("%-8s n = %3d m = %4d C = %.3f | default: C_latt %.3f (%.3f), %d/100 converged, %.0f tries per edge | window x10: %.3f (%.3f)\n",
              name, nrow(a), sum(a) / 2, d$network[["C"]], d$lattice$mean[["C"]], d$lattice$sd[["C"]],
              sum(d$lattice$graphs$converged), mean(d$lattice$graphs$attempted) / (sum(a) / 2),
              h$lattice$mean[["C"]], h$lattice$sd[["C"]]))
}

cat("\n2. Omega on WS(500, 10, p), two graphs per p, nrand = 10: defaults | window x10\n")
for (p in c(0.01, 0.05, 0.1, 0.3)) {
  for (g in 1:2) {
    set.seed(100 * g)
    a <- as_binary(sample_smallworld(1, 500, 5, p))
    set.seed(2)
    d <- tl_small_world(a, nrand = 10)
    set.seed(2)
    h <- tl_small_world(a, nrand = 10, lattice_patience = 300, lattice_swaps = 50000)
    cat(sprintf("p = %.2f graph %d: omega %.3f | %.3f (difference %.3f); C_latt max %.3f | %.3f\n", p, g, d$omega,
                h$omega, d$omega - h$omega, d$lattice_C_max, h$lattice_C_max))
  }
}

cat("\n3. Karate, expected largest C_latt over k references (400 references at the defaults)\n")
set.seed(3)
many <- sort(tl_small_world(karate, nrand = 400, lattice = "latticize")$lattice$graphs$C)
expected_max <- function(x, k) {
  n <- length(x)
  sum(x * (((seq_len(n)) / n)^k - ((seq_len(n) - 1) / n)^k))
}
cat(sprintf("k = 5: %.4f, k = 20: %.4f, k = 40: %.4f (40 less 5: %.4f)\n", expected_max(many, 5), expected_max(many, 20),
            expected_max(many, 40), expected_max(many, 40) - expected_max(many, 5)))

cat("\n4. Gain in mean C of ten times the window again, from where converged lattices stopped (same ring)\n")
gain <- function(a, window, reps) {
  n <- nrow(a)
  gains <- vapply(seq_len(reps), function(r) {
    shuffle <- sample.int(n)
    l <- tl_latticize(a[shuffle, shuffle], patience = window, swaps = 1e5, ring = "given")
    more <- tl_latticize(unname(l), patience = 10 * window, swaps = 1e6, ring = "given")
    mean_c(unname(more)) - mean_c(unname(l))
  }, 0)
  c(mean = mean(gains), sd = stats::sd(gains))
}
set.seed(4)
ws60 <- as_binary(sample_smallworld(1, 60, 3, 0.1))
for (name in c("karate", "ws60")) {
  for (window in c(1, 3, 10, 30)) {
    set.seed(5)
    g <- gain(get(name), window, if (name == "karate") 200L else 40L)
    cat(sprintf("%-7s window %4d: gain %.4f (sd %.4f)\n", name, window, g[["mean"]], g[["sd"]]))
  }
}

cat("\n5. One reference built and measured, lattice (defaults) over rewired (10 swaps per edge), connected G(n, 5n)\n")
for (n in large) {
  set.seed(6)
  repeat {
    g <- sample_gnm(n, 5 * n)
    if (is_connected(g)) break
  }
  a <- as_adjacency_matrix(g, sparse = TRUE)
  ratios <- vapply(1:3, function(k) {
    set.seed(6 + k)
    random <- seconds(r <- tl_small_world(a, nrand = 1, lattice = "none"))
    set.seed(6 + k)
    both <- seconds(l <<- tl_small_world(a, nrand = 1))
    (both - random) / random
  }, 0)
  cat(sprintf("n = %d: lattice over rewired %.1f (three runs: %s); lattice converged %s after %.0f tries per edge, C_latt %.3f\n",
              n, stats::median(ratios), paste(sprintf("%.1f", ratios), collapse = ", "), l$lattice$graphs$converged,
              l$lattice$graphs$attempted / (5 * n), l$lattice$mean[["C"]]))
}
