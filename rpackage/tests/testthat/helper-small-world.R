# Graphs and measures for the small-world tests, built in plain R so that
# they check the package rather than restate it.

# A uniform G(n, m) graph from R's generator, drawn again until connected.
sw_gnm <- function(n, m) {
  repeat {
    a <- matrix(0L, n, n)
    a[sample(which(upper.tri(a)), m)] <- 1L
    a <- a + t(a)
    if (sw_connected(a)) return(a)
  }
}

# Watts-Strogatz: the ring of n nodes, each joined to its k nearest on each
# side, every edge's far end moved to a uniform node with probability p
# (keeping the graph simple).
sw_watts_strogatz <- function(n, k, p) {
  a <- matrix(0L, n, n)
  for (s in seq_len(k)) {
    i <- seq_len(n)
    j <- (i + s - 1L) %% n + 1L
    a[cbind(i, j)] <- 1L
    a[cbind(j, i)] <- 1L
  }
  for (s in seq_len(k)) {
    for (i in seq_len(n)) {
      j <- (i + s - 1L) %% n + 1L
      if (a[i, j] == 1L && stats::runif(1L) < p) {
        free <- which(a[i, ] == 0L & seq_len(n) != i)
        if (length(free) == 0L) next
        to <- free[sample.int(length(free), 1L)]
        a[i, j] <- a[j, i] <- 0L
        a[i, to] <- a[to, i] <- 1L
      }
    }
  }
  a
}

# Mean local clustering: triangles through each node over its pairs of
# neighbours, 0 (or left out) below two neighbours.
sw_clustering <- function(a, defined_only = FALSE) {
  k <- rowSums(a)
  triangles <- diag(a %*% a %*% a) / 2
  c <- ifelse(k >= 2, triangles / (k * (k - 1) / 2), NA)
  if (defined_only) mean(c, na.rm = TRUE) else mean(ifelse(is.na(c), 0, c))
}

sw_connected <- function(a) {
  seen <- 1L
  repeat {
    grown <- union(seen, which(colSums(a[seen, , drop = FALSE]) > 0))
    if (length(grown) == length(seen)) return(length(seen) == nrow(a))
    seen <- grown
  }
}

# The parts of a result that must match between runs: all but the call.
sw_comparable <- function(x) {
  x$settings$call <- NULL
  x
}

# The edges {i, j}, i < j, of a symmetric 0/1 matrix as 1-based ends, two per
# edge, ordered by j, then i: the order in which the package reads every
# network's edges, and the one the reference routines take.
sw_edge_ends <- function(adjacency) {
  at <- which(adjacency == 1L, arr.ind = TRUE)
  as.vector(t(at[at[, 1L] < at[, 2L], , drop = FALSE]))
}

# The symmetric 0/1 matrix of n nodes of a two-column edge list.
sw_edges_matrix <- function(edges, n) {
  a <- matrix(0L, n, n)
  a[rbind(edges, edges[, 2:1, drop = FALSE])] <- 1L
  a
}
