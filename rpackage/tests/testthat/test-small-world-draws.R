# The reference graphs draw from R's generator. For Mersenne-Twister and
# L'Ecuyer-CMRG (the kind of every stream the small-world seed makes) each uniform is
# mapped back to the whole number it was made from and rejected down to the
# bound; every other kind, and sample.kind = "Rounding", goes through
# R_unif_index as sample() does.

with_rng <- function(kind, sample_kind = "Rejection", code) {
  old <- RNGkind()
  on.exit(suppressWarnings(RNGkind(old[[1L]], old[[2L]], old[[3L]])))
  suppressWarnings(RNGkind(kind, sample.kind = sample_kind))
  code
}

test_that("R's uniforms lie on the grids the draws map them back from", {
  with_rng("Mersenne-Twister", code = {
    set.seed(1)
    u <- runif(2e5)
    k <- floor(u * 2^32)
    # A 32-bit output of 0 comes back as half of 1 / (2^32 - 1).
    expect_true(all(k * 2^-32 == u | (k == 0 & u == 0.5 / (2^32 - 1))))
  })
  with_rng("L'Ecuyer-CMRG", code = {
    set.seed(1)
    u <- runif(2e5)
    k <- floor(u * 4294967088 + 0.5)
    expect_true(all(k * 2.328306549295727688e-10 == u))
    expect_true(all(k >= 1 & k <= 4294967087))
  })
})

# Frequencies of the keys of n draws against the uniform distribution over
# `expected`, at p = 0.001; a key outside it fails at once.
expect_uniform_keys <- function(keys, expected) {
  expect_true(all(keys %in% expected))
  counts <- table(factor(keys, levels = expected))
  expect_gt(stats::chisq.test(counts)$p.value, 0.001)
}

graph_key <- function(a) paste(a[upper.tri(a)], collapse = "")

test_that("G(n, m) references draw every pair equally often under every kind of generator", {
  # n = 7, m = 1: each draw is a node below 7, and each of the 21 pairs must
  # come up equally often.
  pairs <- which(upper.tri(diag(7L)))
  for (kind in c("Mersenne-Twister", "L'Ecuyer-CMRG", "Knuth-TAOCP-2002")) {
    with_rng(kind, code = {
      set.seed(31)
      keys <- vapply(seq_len(4200L), function(s) {
        e <- .Call(C_small_world_generate, 7L, c(1L, 2L), "gnm", 0, 0, "given", FALSE)$edges
        (e[, 2L] - 1L) * 7L + e[, 1L]
      }, 0L)
      expect_uniform_keys(keys, pairs)
    })
  }
})

# All graphs on 6 nodes with degrees 3, 2, 2, 1, 1, 1.
graphs_with_degrees <- function() {
  degrees <- c(3L, 2L, 2L, 1L, 1L, 1L)
  upper <- which(upper.tri(diag(6L)))
  graphs <- list()
  for (bits in 0:(2^15 - 1)) {
    on <- bitwAnd(bits, 2^(0:14)) != 0
    if (sum(on) != 5L) next
    a <- matrix(0L, 6L, 6L)
    a[upper[on]] <- 1L
    a <- a + t(a)
    if (identical(rowSums(a), as.numeric(degrees))) graphs[[length(graphs) + 1L]] <- a
  }
  graphs
}

test_that("rewired graphs are uniform over the graphs with the degrees under every kind of generator", {
  # The graphs with the degrees, and the connected ones.
  graphs <- graphs_with_degrees()
  start <- graphs[[1L]]
  ends <- sw_edge_ends(start)
  for (connected in c(FALSE, TRUE)) {
    expected <- vapply(Filter(function(a) !connected || sw_connected(a), graphs), graph_key, "")
    expect_gt(length(expected), 5L)
    for (kind in c("Mersenne-Twister", "L'Ecuyer-CMRG")) {
      with_rng(kind, code = {
        set.seed(5)
        keys <- vapply(seq_len(3000L), function(s) {
          graph_key(sw_edges_matrix(.Call(C_small_world_generate, 6L, ends, "rewire", 100, 0, "given", connected)$edges, 6L))
        }, "")
        expect_uniform_keys(keys, expected)
      })
    }
  }
})

test_that("set.seed repeats the reference graphs under every kind of generator and sample()", {
  set.seed(3)
  a <- sw_gnm(30L, 60L)
  settings <- list(c("Mersenne-Twister", "Rejection"), c("L'Ecuyer-CMRG", "Rejection"),
                   c("Wichmann-Hill", "Rejection"), c("Mersenne-Twister", "Rounding"))
  graphs <- lapply(settings, function(s) with_rng(s[[1L]], s[[2L]], code = {
    set.seed(8)
    first <- tl_rewire(a)
    after <- runif(1L)
    set.seed(8)
    expect_identical(tl_rewire(a), first)
    expect_identical(runif(1L), after)
    expect_identical(rowSums(first), rowSums(a))
    first
  }))
  # The three kinds draw different graphs: each kind is used, not one for
  # all. (Mersenne-Twister's draw below b is floor(u * b) unless rejected, as
  # the "Rounding" draw is, so those two may well agree.)
  expect_identical(length(unique(graphs[1:3])), 3L)
})

test_that("the references tl_small_world draws from the library's streams are uniform over the graphs with the degrees", {
  # The rewired references of one batch, 3000 places of one network's
  # stream, free and kept connected: chi-square at p = 0.001 over the
  # graphs, as above.
  graphs <- graphs_with_degrees()
  ends <- sw_edge_ends(graphs[[1L]])
  key <- sw_network_streams(5, 1L)[[1L]]$key
  for (connected in c(FALSE, TRUE)) {
    expected <- vapply(Filter(function(a) !connected || sw_connected(a), graphs), graph_key, "")
    batch <- .Call(C_small_world_batch, 6L, ends, NULL, NULL, 0, c(TRUE, FALSE), "rewire", 100, "none", 0, 0,
                   "given", connected, FALSE, FALSE, TRUE, 4L, key, 1L, 1:3000, FALSE)
    keys <- vapply(attr(batch$random, "edges"), function(e) {
      a <- matrix(0L, 6L, 6L)
      a[e] <- 1L
      graph_key(a + t(a))
    }, "")
    expect_uniform_keys(keys, expected)
  }
})
