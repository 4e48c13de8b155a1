# Networks of the module and rich-club tests.

karate_counts <- function() {
  counts <- as.matrix(read.csv(system.file("extdata", "karate.csv", package = "tessaline"), check.names = FALSE))
  rownames(counts) <- colnames(counts)
  counts
}

# Correlations of n series in blocks, thresholded at a density: the
# strengths |r| rounded to tenths (ties) on the strongest pairs; some nodes
# are left without edges.
correlation_network <- function(n, density, seed) {
  set.seed(seed)
  block <- rep(seq_len(4), length.out = n)
  series <- matrix(rnorm(60 * n), 60) + matrix(rnorm(60 * 4), 60)[, block] * 0.8
  r <- abs(cor(series))
  diag(r) <- 0
  cut <- sort(r[upper.tri(r)], decreasing = TRUE)[ceiling(density * n * (n - 1) / 2)]
  w <- round(r * (r >= cut), 1)
  w[sample(n, 3L), ] <- 0
  w <- pmin(w, t(w))
  list(adj = w > 0, weights = w)
}

# phi(k) of a network through tl_rich_club(), every node kept.
rich_club_phi <- function(adj) {
  tl_rich_club(adj, nrand = 1, seed = 1, disconnected = "whole", connected = FALSE)$phi
}
