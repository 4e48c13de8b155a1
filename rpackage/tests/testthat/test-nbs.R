# tl_nbs against the network-based statistic written from Zalesky et al.
# (2010) here: each edge's t by stats::t.test (pooled variance, or paired),
# the suprathreshold edges' components by igraph::components, a
# component's extent its number of edges.

# Two groups of symmetric n x n matrices, the edges among `planted` raised
# by `shift` in the first group.
nbs_cohort <- function(n, n1, n2, shift = 0, planted = integer(), seed = 1) {
  set.seed(seed)
  one <- function(s) {
    m <- matrix(rnorm(n * n), n)
    m <- (m + t(m)) / 2
    m[planted, planted] <- m[planted, planted] + s
    m
  }
  list(x = lapply(seq_len(n1), function(i) one(shift)), y = lapply(seq_len(n2), function(i) one(0)))
}

plain_nbs <- function(x, y, threshold, tail, paired) {
  n <- nrow(x[[1L]])
  pairs <- which(upper.tri(diag(n)), arr.ind = TRUE)
  t <- apply(pairs, 1L, function(p) {
    a <- vapply(x, function(m) m[p[[1L]], p[[2L]]], 0)
    b <- vapply(y, function(m) m[p[[1L]], p[[2L]]], 0)
    unname(stats::t.test(a, b, var.equal = TRUE, paired = paired)$statistic)
  })
  pass <- switch(tail, both = abs(t) > threshold, right = t > threshold, left = t < -threshold)
  g <- igraph::make_empty_graph(n, directed = FALSE)
  g <- igraph::add_edges(g, as.vector(t(pairs[pass, , drop = FALSE])))
  membership <- igraph::components(g)$membership
  extent <- tabulate(membership[pairs[pass, 1L]], max(membership))
  found <- which(extent > 0L)
  lowest <- vapply(found, function(c) min(which(membership == c)), 0L)
  found <- found[order(-extent[found], lowest)]
  list(t = t, extents = extent[found],
       nodes = lapply(found, function(c) which(membership == c)))
}

test_that("the observed t and components are those of t.test and igraph::components", {
  cases <- expand.grid(tail = c("both", "right", "left"), paired = c(FALSE, TRUE), seed = 1:3,
                       stringsAsFactors = FALSE)
  for (k in seq_len(nrow(cases))) {
    case <- cases[k, ]
    d <- nbs_cohort(14L, 6L, if (case$paired) 6L else 5L, shift = 1.5, planted = 1:5, seed = case$seed)
    want <- plain_nbs(d$x, d$y, 2, case$tail, case$paired)
    # A t within rounding of the threshold could fall either way.
    if (any(abs(abs(want$t) - 2) < 1e-9)) next
    r <- tl_nbs(d$x, d$y, 2, nperm = 20, tail = case$tail, paired = case$paired, seed = 1)
    got_t <- r$statistic[upper.tri(r$statistic)]
    expect_lt(max(abs(got_t - want$t) / pmax(1, abs(want$t))), 1e-12)
    expect_identical(r$components$edges, want$extents)
    expect_identical(r$components$nodes, lengths(want$nodes))
    for (c in seq_along(want$nodes)) {
      members <- sort(unique(unlist(r$edges[r$edges$component == c, c("from", "to")])))
      expect_identical(members, want$nodes[[c]])
    }
  }
})

test_that("a planted difference is found at p < 0.05 and a null cohort's is not", {
  # 16 + 16 subjects, 20 nodes; the planted 6-node block differs by 1.5 sd.
  planted <- nbs_cohort(20L, 16L, 16L, shift = 1.5, planted = 1:6, seed = 11)
  r <- tl_nbs(planted$x, planted$y, 3, nperm = 500, seed = 2)
  expect_lt(r$components$p[[1L]], 0.05)
  first <- r$edges[r$edges$component == 1L, ]
  expect_true(all(1:6 %in% c(first$from, first$to)))
  expect_gte(r$components$edges[[1L]], 12L)
  # No difference: under the null the largest component reaches p < 0.05 in
  # 5% of cohorts; this seed's is one of the other 95%, repeatably.
  null <- nbs_cohort(20L, 16L, 16L, seed = 12)
  r0 <- tl_nbs(null$x, null$y, 3, nperm = 500, seed = 2)
  expect_true(nrow(r0$components) == 0L || r0$components$p[[1L]] >= 0.05)
  # The FWER p counts the observed labelling with the permutations.
  for (c in seq_len(nrow(r$components))) {
    expect_identical(r$components$p[[c]], (sum(r$null >= r$components$edges[[c]]) + 1) / 501)
  }
  expect_length(r$null, 500L)
})

test_that("the same seed gives the same bits at 1 and 4 threads, and the caller's generator is kept", {
  d <- nbs_cohort(30L, 8L, 8L, shift = 1, planted = 1:8, seed = 5)
  for (paired in c(FALSE, TRUE)) {
    set.seed(99)
    before <- .Random.seed
    one <- tl_nbs(d$x, d$y, 2.5, nperm = 300, paired = paired, seed = 7, threads = 1)
    expect_identical(.Random.seed, before)
    four <- tl_nbs(d$x, d$y, 2.5, nperm = 300, paired = paired, seed = 7, threads = 4)
    expect_identical(four, one)
    expect_false(identical(tl_nbs(d$x, d$y, 2.5, nperm = 300, paired = paired, seed = 8)$null, one$null))
  }
  # An n x n x subjects array is read as the list of its slices.
  arrays <- lapply(d, function(g) array(unlist(g), c(30L, 30L, length(g))))
  expect_identical(tl_nbs(arrays$x, arrays$y, 2.5, nperm = 300, seed = 7),
                   tl_nbs(d$x, d$y, 2.5, nperm = 300, seed = 7))
})

test_that("constant edges, ties and a threshold above every t", {
  n <- 6L
  d <- nbs_cohort(n, 4L, 4L, seed = 3)
  # Edge (1, 2) constant 0.1 in every subject: 0/0, a NaN, never
  # suprathreshold (a sum of 0.1s does not round back to 0.1). Edges (3, 4)
  # and (5, 6) far apart between the groups: two components of one edge
  # each, the lower node's first.
  set <- function(g, i, j, v) lapply(g, function(m) { m[i, j] <- m[j, i] <- v + stats::runif(1, 0, 0.01); m })
  d$x <- lapply(d$x, function(m) { m[1, 2] <- m[2, 1] <- 0.1; m })
  d$y <- lapply(d$y, function(m) { m[1, 2] <- m[2, 1] <- 0.1; m })
  d$x <- set(set(d$x, 5, 6, 10), 3, 4, 10)
  d$y <- set(set(d$y, 5, 6, 0), 3, 4, 0)
  names <- letters[1:n]
  d$x <- lapply(d$x, function(m) { dimnames(m) <- list(names, names); m })
  r <- tl_nbs(d$x, d$y, 8, nperm = 50, seed = 1)
  expect_true(is.nan(r$statistic["a", "b"]))
  expect_identical(r$components$edges, c(1L, 1L))
  expect_identical(r$edges$from, c("c", "e"))
  expect_identical(r$edges$to, c("d", "f"))
  # A t equal to the threshold does not pass it (t > threshold, as nbs_bct).
  lower <- min(abs(r$edges$t))
  at_lower <- tl_nbs(d$x, d$y, lower, nperm = 50, seed = 1)
  expect_identical(at_lower$edges$t, r$edges$t[abs(r$edges$t) > lower])
  none <- tl_nbs(d$x, d$y, max(abs(r$edges$t)), nperm = 50, seed = 1)
  expect_identical(nrow(none$components), 0L)
  expect_identical(nrow(none$edges), 0L)
  expect_output(print(none), "No edge passes")
  expect_identical(as.data.frame(none), none$components)
})

test_that("inputs that do not fit are refused naming the argument", {
  d <- nbs_cohort(6L, 3L, 3L)
  small <- nbs_cohort(5L, 3L, 3L)
  bad <- d$x
  bad[[2L]][1, 3] <- NA
  cases <- list(
    list(quote(tl_nbs(d$x, small$y, 2)), "'y' must hold 6 x 6 matrices, as 'x' does, not 5 x 5"),
    list(quote(tl_nbs(c(d$x, small$x), d$y, 2)), "'x' must hold matrices of one size: subject 4's is 5 x 5"),
    list(quote(tl_nbs(d$x, d$y[1:2], 2, paired = TRUE)), "'y' must hold as many subjects as 'x' when paired"),
    list(quote(tl_nbs(bad, d$y, 2)), "'x' must hold finite values: subject 2 has NA"),
    list(quote(tl_nbs(d$x, "a", 2)), "'y' must be a list of square numeric matrices"),
    list(quote(tl_nbs(d$x, d$y, -1)), "'threshold' must be a single finite number of 0 or more"),
    list(quote(tl_nbs(d$x, d$y, 2, tail = "up")), "'tail' must be one of"),
    list(quote(tl_nbs(d$x[1], d$y[1], 2)), "at least 3 subjects between them"),
    list(quote(tl_nbs(d$x, d$y, 2, nperm = 0)), "'nperm' must be a single whole number")
  )
  for (case in cases) expect_error(eval(case[[1L]]), case[[2L]], fixed = TRUE)
})
