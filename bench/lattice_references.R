# The lattice references at the package's defaults (not a test): how
# clustered the latticized karate club is against the club itself, omega and
# sigma over a Watts-Strogatz sweep (n = 500, k = 10), and the time of one
# lattice reference against one random reference on karate and on a
# connected G(1000, 5000). Every figure comes from this one run.
#
#   Rscript bench/lattice_references.R [rlib]
#
# rlib is the library holding the installed package (default build/rlib).
# Needs igraph. Runs sequentially (future's default plan).

source(file.path(dirname(sub("^--file=", "", grep("^--file=", commandArgs(FALSE), value = TRUE))),
                 "prologue.R"))

as_binary <- function(g) {
  a <- as.matrix(as_adjacency_matrix(g, sparse = FALSE))
  storage.mode(a) <- "integer"
  a
}
karate <- as.matrix(utils::read.csv(system.file("extdata", "karate.csv", package = "tessaline")))
karate <- (karate != 0) * 1L
dimnames(karate) <- NULL

NRAND <- 20L
set.seed(1)
k <- tl_small_world(karate, nrand = NRAND)
cat(sprintf("karate: C = %.3f, lattice references' mean C = %.3f (sd %.3f), %d of %d converged, %.0f tries per edge on average\n",
            k$network[["C"]], k$lattice$mean[["C"]], k$lattice$sd[["C"]], sum(k$lattice$graphs$converged), NRAND,
            mean(k$lattice$graphs$attempted) / k$network[["m"]]))

cat("\nWatts-Strogatz n = 500, k = 10 (igraph::sample_smallworld), defaults, nrand = 20:\n")
cat(sprintf("%7s %7s %7s %7s %7s %8s %8s %6s\n", "p", "C", "C_latt", "C_rand", "L/L_r", "omega", "sigma", "conv"))
for (p in c(0, 0.001, 0.01, 0.03, 0.1, 0.3, 1)) {
  set.seed(2)
  g <- sample_smallworld(1, 500, 5, p)
  x <- tl_small_world(as_binary(g), nrand = NRAND)
  cat(sprintf("%7.3f %7.3f %7.3f %7.3f %7.3f %8.3f %8.3f %3d/%d\n", p, x$network[["C"]], x$lattice$mean[["C"]],
              x$random$mean[["C"]], x$network[["L"]] / x$random$mean[["L"]], x$omega, x$sigma,
              sum(x$lattice$graphs$converged), NRAND))
}

# Per reference: the time of nrand references with the lattice model, less
# that without it, over nrand (lattice); without it, less one reference
# without swaps, over nrand (random, 10 swaps per edge).
per_reference <- function(a, nrand) {
  set.seed(3)
  none <- seconds(tl_small_world(a, nrand = nrand, lattice = "none"))
  both <- seconds(tl_small_world(a, nrand = nrand))
  fixed <- seconds(tl_small_world(a, nrand = 1, swaps = 0, lattice = "none"))
  c(random = (none - fixed) / nrand, lattice = (both - none) / nrand)
}
set.seed(4)
repeat {
  gnm <- sample_gnm(1000, 5000)
  if (is_connected(gnm)) break
}
invisible(tl_small_world(karate, nrand = 2))
times <- rbind(karate = per_reference(karate, 200L), "G(1000, 5000)" = per_reference(as_binary(gnm), 10L))
cat("\nOne reference, lattice over random (random: 10 swaps per edge; lattice: the defaults):\n")
print(data.frame(graph = rownames(times), lattice_over_random = round(times[, "lattice"] / times[, "random"], 1),
                 row.names = NULL))
