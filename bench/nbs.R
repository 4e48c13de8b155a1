# Time per permutation of tl_nbs() (not a test) on the case BCT's nbs_bct
# was timed on: 219 regions, 8 + 8 subjects, threshold 3.1, the statistics
# of 23871 edges per permutation. Beside it, in the same run and on the
# same data, the same permutations written in vectorised R as a user would
# (the pooled t of every edge by rowSums over the edges x subjects matrix,
# then igraph::components of the suprathreshold graph), a floor that runs
# here; bctpy itself is not installed, its 0.9 to 1.1 s per permutation on
# this size is the figure quoted in issue 25, not measured here. Checks that
# the null distribution has the same bits on 1 thread and on all.
#
#   Rscript bench/nbs.R [rlib] [threads] [nperm]

source(file.path(dirname(sub("^--file=", "", grep("^--file=", commandArgs(FALSE), value = TRUE))),
                 "prologue.R"))
threads <- if (length(args) >= 1L) as.integer(args[[1L]]) else parallel::detectCores()
nperm <- if (length(args) >= 2L) as.integer(args[[2L]]) else 5000L

n <- 219L
set.seed(1)
subject <- function(shift) {
  m <- matrix(rnorm(n * n), n)
  m <- (m + t(m)) / 2
  m[1:12, 1:12] <- m[1:12, 1:12] + shift
  m
}
x <- lapply(1:8, function(s) subject(1.5))
y <- lapply(1:8, function(s) subject(0))
threshold <- 3.1

one <- seconds(r1 <- tl_nbs(x, y, threshold, nperm = nperm, seed = 1, threads = 1L))
all <- seconds(rt <- tl_nbs(x, y, threshold, nperm = nperm, seed = 1, threads = threads))
stopifnot(identical(r1, rt))

# The vectorised R floor, 50 permutations.
upper <- which(upper.tri(diag(n)))
pairs <- which(upper.tri(diag(n)), arr.ind = TRUE)
values <- cbind(vapply(x, function(m) m[upper], double(length(upper))),
                vapply(y, function(m) m[upper], double(length(upper))))
r_permutation <- function(second) {
  a <- values[, !second, drop = FALSE]
  b <- values[, second, drop = FALSE]
  ma <- rowSums(a) / ncol(a)
  mb <- rowSums(b) / ncol(b)
  ss <- rowSums((a - ma)^2) + rowSums((b - mb)^2)
  t <- (ma - mb) / sqrt(ss / (ncol(values) - 2) * (1 / ncol(a) + 1 / ncol(b)))
  pass <- abs(t) > threshold
  g <- igraph::make_empty_graph(n, directed = FALSE)
  g <- igraph::add_edges(g, as.vector(t(pairs[pass, , drop = FALSE])))
  membership <- igraph::components(g)$membership
  max(0L, tabulate(membership[pairs[pass, 1L]], max(membership)))
}
floor_perms <- 50L
floor <- seconds(for (k in seq_len(floor_perms)) r_permutation(sample(rep(c(FALSE, TRUE), c(8L, 8L)))))

per_one <- one / nperm
per_all <- all / nperm
per_floor <- floor / floor_perms
cat(sprintf("tl_nbs, %d regions, 8 + 8 subjects, %d permutations; null identical on 1 and %d threads: %s\n",
            n, nperm, threads, identical(r1$null, rt$null)))
cat(sprintf("observed: %d components, largest extent %d, p = %.4g\n", nrow(r1$components),
            if (nrow(r1$components)) r1$components$edges[[1L]] else 0L,
            if (nrow(r1$components)) r1$components$p[[1L]] else NA))
cat(sprintf("per permutation: vectorised R / tl_nbs(1 thread) = %.0f; tl_nbs(1) / tl_nbs(%d) = %.2f\n",
            per_floor / per_one, threads, per_one / per_all))
cat(sprintf("quoted bctpy 0.9 s per permutation / tl_nbs(1) = %.0f; / tl_nbs(%d) = %.0f\n",
            0.9 / per_one, threads, 0.9 / per_all))
