# tl_propensity against the small-world propensity written here from
# Muldoon, Bridgeford and Bassett (2016): the ring lattice with the
# network's weights dealt ring by ring (the strongest nearest), the random
# reference shuffling all n(n-1)/2 upper-triangle entries, C and L by
# igraph (Onnela's clustering by its formula), delta_C and delta_L clipped
# to [0, 1], phi = 1 - sqrt((delta_C^2 + delta_L^2) / 2).

plain_lattice <- function(w) {
  n <- nrow(w)
  values <- sort(w[upper.tri(w)], decreasing = TRUE)
  radius <- ceiling(sum(w[upper.tri(w)] != 0) / n)
  out <- matrix(0, n, n)
  k <- 0L
  for (z in seq_len(radius)) {
    for (i in seq_len(if (2 * z == n) n / 2 else n)) {
      j <- (i + z - 1L) %% n + 1L
      k <- k + 1L
      out[i, j] <- out[j, i] <- values[[k]]
    }
  }
  out
}

plain_random <- function(w, seed) {
  set.seed(seed)
  u <- w[upper.tri(w)]
  out <- matrix(0, nrow(w), nrow(w))
  out[upper.tri(out)] <- u[sample.int(length(u))]
  out + t(out)
}

# C over all nodes (0 below two neighbours); L over the largest component.
plain_measures <- function(w, weighted) {
  g <- igraph::graph_from_adjacency_matrix(w, mode = "undirected", weighted = TRUE)
  a <- (w != 0) * 1
  k <- rowSums(a)
  if (weighted) {
    s <- (w / max(w))^(1 / 3)
    cycles <- diag(s %*% s %*% s)
    C <- mean(ifelse(k >= 2, cycles / (k * (k - 1)), 0))
  } else {
    C <- mean(ifelse(k >= 2, diag(a %*% a %*% a) / (k * (k - 1)), 0))
  }
  parts <- igraph::components(g)
  keep <- which(parts$membership == which.max(parts$csize))
  d <- igraph::distances(igraph::induced_subgraph(g, keep),
                         weights = if (weighted) 1 / igraph::E(igraph::induced_subgraph(g, keep))$weight else NA)
  L <- if (length(keep) < 2L) NA_real_ else sum(d) / (length(keep) * (length(keep) - 1))
  c(C = C, L = L)
}

plain_propensity <- function(w, weighted, seed) {
  net <- plain_measures(w, weighted)
  latt <- plain_measures(plain_lattice(w), weighted)
  rand <- plain_measures(plain_random(w, seed), weighted)
  clip <- function(x) min(1, max(0, x))
  dC <- clip((latt[["C"]] - net[["C"]]) / (latt[["C"]] - rand[["C"]]))
  dL <- clip((net[["L"]] - rand[["L"]]) / (latt[["L"]] - rand[["L"]]))
  c(phi = 1 - sqrt((dC^2 + dL^2) / 2), delta_C = dC, delta_L = dL, C = net[["C"]], C_lattice = latt[["C"]],
    C_random = rand[["C"]], L = net[["L"]], L_lattice = latt[["L"]], L_random = rand[["L"]])
}

test_that("phi, delta_C, delta_L and every C and L are those written from the paper", {
  # Connected and fallen-apart networks, ties among the weights, an odd and
  # an even n (whose last ring can be the half ring of opposite pairs).
  # (Denser, every graph has diameter 2 and so the same L as both
  # references: delta_L is 0/0, which the last test takes.)
  cases <- expand.grid(n = c(15L, 16L), p = c(0.1, 0.25, 0.4), weighted = c(FALSE, TRUE), seed = 1:2)
  for (k in seq_len(nrow(cases))) {
    case <- cases[k, ]
    set.seed(case$seed)
    a <- matrix(0, case$n, case$n)
    a[upper.tri(a)] <- stats::runif(case$n * (case$n - 1) / 2) < case$p
    if (case$weighted) a[a != 0] <- sample(c(0.25, 0.5, stats::runif(5)), sum(a != 0), replace = TRUE)
    w <- a + t(a)
    got <- tl_propensity(w, weights = if (case$weighted) "inverse", seed = 10 + k)
    want <- plain_propensity(w, case$weighted, 10 + k)
    expect_equal(unlist(as.data.frame(got)), want, tolerance = 1e-12)
  }
})

test_that("the binary lattice is the ring lattice of the network's edges", {
  set.seed(4)
  a <- matrix(0, 20, 20)
  a[upper.tri(a)] <- stats::runif(190) < 0.3
  a <- a + t(a)
  ring <- tl_ring_lattice(20, sum(a) / 2)
  got <- tl_propensity(a, seed = 1)
  want <- plain_measures(ring * 1, FALSE)
  expect_identical(got$L_lattice, tl_path_length(ring))
  expect_equal(c(got$C_lattice, got$L_lattice), unname(want), tolerance = 1e-14)
  expect_equal(got$C_lattice, sw_clustering(ring), tolerance = 1e-14)
})

test_that("along WS(200, 10, p) phi is low at both ends and high in between", {
  # phi of the lattice (p = 0) is 1 - sqrt(1/2) = 0.293 by construction
  # (delta_C = 0, delta_L = 1), that of a random graph (p = 1) near it
  # (delta_C near 1, delta_L near 0); in between C stays near the
  # lattice's while L falls near the random graph's. Over 20 seeds each,
  # phi had mean 0.856 and sd 0.0065 at p = 0.05, 0.643 and 0.019 at
  # p = 0.2, 0.294 and 0.002 at p = 1: the margins asked for here, 0.4 and
  # 0.2 above the ends, lie more than 7 sds inside what was seen.
  phi <- vapply(c(0, 0.05, 0.2, 1), function(p) {
    set.seed(round(100 * p) + 1)
    tl_propensity(sw_watts_strogatz(200L, 5L, p), seed = 1)$phi
  }, 0)
  expect_identical(phi[[1L]], 1 - sqrt(1 / 2))
  expect_lt(phi[[4L]], 0.31)
  expect_gt(phi[[2L]], max(phi[[1L]], phi[[4L]]) + 0.4)
  expect_gt(phi[[3L]], max(phi[[1L]], phi[[4L]]) + 0.2)
})

test_that("a list gives one row per network with its labels, the seed alone decides, bad input is refused", {
  set.seed(2)
  nets <- lapply(c(0.02, 0.1, 0.5), function(p) sw_watts_strogatz(60L, 3L, p))
  labels <- data.frame(subject = c("a", "b", "c"), density = 0.1)
  before <- .Random.seed
  frame <- tl_propensity(nets, seed = 5, labels = labels, threads = 4)
  expect_identical(.Random.seed, before)
  expect_identical(names(frame), c("subject", "density", "phi", "delta_C", "delta_L", "C", "C_lattice",
                                   "C_random", "L", "L_lattice", "L_random"))
  expect_identical(nrow(frame), 3L)
  # Network 1 draws first, so it matches a call on its own.
  expect_identical(unlist(frame[1L, -(1:2)]), unlist(as.data.frame(tl_propensity(nets[[1L]], seed = 5))))
  expect_identical(tl_propensity(nets, seed = 5, labels = labels, threads = 1), frame)
  expect_output(print(tl_propensity(nets[[2L]], seed = 1)), "phi = ")
  # The complete graph is its own lattice and random reference: both
  # deltas are 0/0, NA, and so is phi.
  whole <- tl_propensity(1 - diag(8), seed = 1)
  expect_identical(c(whole$delta_C, whole$delta_L, whole$phi), rep(NA_real_, 3))

  w <- nets[[1L]] * 1
  w[1, 2] <- w[2, 1] <- 0
  w[w != 0] <- 0.5
  w[3, 4] <- w[4, 3] <- -1
  cases <- list(
    list(quote(tl_propensity(nets[[1L]], weights = "neglog")), "'weights' must be NULL (binary) or \"inverse\""),
    list(quote(tl_propensity(w, weights = "inverse")), "strengths"),
    list(quote(tl_propensity(nets, labels = labels[1:2, ])), "'labels' must be a data frame with one row per network (3)"),
    list(quote(tl_propensity(list(nets[[1L]], matrix(0, 5, 5)))), "network 2 of the list: 'network' must have at least one edge"),
    list(quote(tl_propensity(nets[[1L]], labels = labels)), "'labels' labels the networks of a list"),
    list(quote(tl_propensity(nets, labels = data.frame(phi = 1:3))), "'labels' must not have a column named as a result column")
  )
  for (case in cases) expect_error(eval(case[[1L]]), case[[2L]], fixed = TRUE)
})
