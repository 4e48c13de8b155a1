# tl_threshold against an oracle written here from the rule: the pairs
# i < j of non-zero key (|r|, or r when signed) ranked by key descending,
# then by i, then by j; the first density * n(n-1)/2 (rounded half up) kept,
# or all of them when fewer.

tied_similarity <- function(n, seed) {
  set.seed(seed)
  x <- matrix(sample(c(-1, -0.5, 0, 0.5, 1), n * n, replace = TRUE), n, n)
  x[lower.tri(x)] <- t(x)[lower.tri(x)]
  diag(x) <- 1
  x
}

oracle_ranking <- function(x, signed) {
  at <- which(upper.tri(x) & x != 0, arr.ind = TRUE)
  key <- if (signed) x[at] else abs(x[at])
  at[order(-key, at[, 1L], at[, 2L]), , drop = FALSE]
}

# The edges kept at a density: the half-up rounding of the product (as
# MATLAB's round() in BCT), at most the pairs of non-zero strength.
oracle_count <- function(density, n, ranking) {
  p <- density * (n * (n - 1) / 2)
  min(if (p - floor(p) >= 0.5) ceiling(p) else floor(p), nrow(ranking))
}

as_graph <- function(n, pairs) {
  adj <- matrix(0L, n, n)
  adj[pairs] <- 1L
  adj[pairs[, 2:1, drop = FALSE]] <- 1L
  adj
}

test_that("a density keeps exactly d * n(n-1)/2 edges rounded half up, ties broken by the lower pair", {
  densities <- c(0.05, 0.1, 0.25, 0.4, 1)
  for (seed in 1:12) {
    n <- 5L + 3L * seed
    x <- tied_similarity(n, seed)  # a fifth of the pairs 0: density 1 is short of them
    for (signed in c(FALSE, TRUE)) {
      expect_warning(graphs <- tl_threshold(x, density = densities, signed = signed),
                     "asks for .* edges, but 'x' has only")
      expect_named(graphs, as.character(densities))
      ranking <- oracle_ranking(x, signed)
      for (k in seq_along(densities)) {
        m <- oracle_count(densities[[k]], n, ranking)
        g <- graphs[[k]]
        expect_identical(unname(unclass(g)[seq_len(n), seq_len(n)]), as_graph(n, ranking[seq_len(m), , drop = FALSE]))
        expect_identical(attr(g, "edges"), m)
        expect_identical(attr(g, "density"), m / (n * (n - 1) / 2))
        expect_identical(attr(g, "requested_density"), densities[[k]])
        key <- if (signed) x else abs(x)
        expect_identical(attr(g, "strengths"), ifelse(g == 1L, key, 0))
      }
    }
  }
})

test_that("the backbone is the maximum spanning tree, then the strongest other pairs fill the density", {
  for (seed in 1:6) {
    set.seed(100 + seed)
    n <- 30L
    x <- cor(matrix(rnorm(n * 40), 40, n))
    m <- oracle_count(0.1, n, oracle_ranking(x, FALSE))
    g <- tl_threshold(x, density = 0.1, backbone = TRUE)
    expect_identical(tl_components(g)$count, 1L)
    expect_identical(attr(g, "edges"), m)
    # The tree by igraph's Prim on lengths 2 - |r| (no ties in continuous data).
    complete <- igraph::graph_from_adjacency_matrix(2 - abs(x), mode = "undirected", weighted = TRUE, diag = FALSE)
    tree <- igraph::as_edgelist(igraph::mst(complete), names = FALSE)
    expect_true(all(g[tree] == 1L))
    ranking <- oracle_ranking(x, FALSE)
    in_tree <- paste(ranking[, 1L], ranking[, 2L]) %in% paste(pmin(tree[, 1L], tree[, 2L]), pmax(tree[, 1L], tree[, 2L]))
    rest <- ranking[!in_tree, , drop = FALSE][seq_len(m - (n - 1L)), , drop = FALSE]
    expect_identical(unname(unclass(g)[seq_len(n), seq_len(n)]), as_graph(n, rbind(ranking[in_tree, , drop = FALSE], rest)))
  }
  # Fewer edges than the tree asked for: the whole tree, with a warning.
  x <- tied_similarity(20L, 3L)
  expect_warning(g <- tl_threshold(x, density = 0.02, backbone = TRUE), "'density' 0.02 asks for 4 edges, fewer than the 19")
  expect_identical(attr(g, "edges"), 19)
  expect_identical(tl_components(g)$count, 1L)
})

test_that("a value keeps every pair at least as strong; names and the forms the measures take", {
  x <- tied_similarity(12L, 7L)
  dimnames(x) <- list(letters[1:12], letters[1:12])
  g <- tl_threshold(x, value = 0.5)
  expect_identical(unname(unclass(g)[1:12, 1:12]), as_graph(12L, which(upper.tri(x) & abs(x) >= 0.5, arr.ind = TRUE)))
  expect_identical(dimnames(g), dimnames(x))
  expect_identical(dimnames(attr(g, "strengths")), dimnames(x))
  signed <- tl_threshold(x, value = c(0.5, -0.5), signed = TRUE)
  expect_named(signed, c("0.5", "-0.5"))
  expect_identical(unname(unclass(signed[["-0.5"]])[1:12, 1:12]),
                   as_graph(12L, which(upper.tri(x) & x >= -0.5 & x != 0, arr.ind = TRUE)))
  expect_identical(names(tl_degree(g)), letters[1:12])
  expect_true(is.finite(tl_efficiency(attr(g, "strengths"), weights = "inverse")$efficiency))
  expect_s3_class(tl_small_world(tl_threshold(cor(matrix(rnorm(400), 20, 20)), density = 0.3, backbone = TRUE),
                                 nrand = 2, seed = 1), "tl_small_world")
})

test_that("tl_threshold refuses bad input, naming the argument", {
  x <- tied_similarity(6L, 1L)
  asym <- x
  asym[1, 2] <- 0.25
  with_na <- x
  with_na[2, 3] <- with_na[3, 2] <- NA
  cases <- list(
    list(matrix(0, 2, 3), density = 0.1, "'x' must be square, not 2 x 3"),
    list(asym, density = 0.1, paste0("'x' must be symmetric \\(to 4 \\* .Machine\\$double.eps relative\\), ",
                                     "but x\\[2, 1\\] is -0.5 and x\\[1, 2\\] is 0.25; \\(x \\+ t\\(x\\)\\) / 2")),
    list(with_na, density = 0.1, "'x' must have finite entries off the diagonal, but x\\[3, 2\\] is NA"),
    list(x, density = 0, "'density' must be one or more numbers in \\(0, 1\\]"),
    list(x, density = c(0.1, 1.5), "'density' must be one or more numbers in \\(0, 1\\]"),
    list(x, density = NA, "'density' must be"),
    list(x, "give exactly one of 'density' and 'value'"),
    list(x, density = 0.1, value = 0.2, "give exactly one of 'density' and 'value'"),
    list(x, value = Inf, "'value' must be one or more finite numbers"),
    list(x, density = 0.1, signed = NA, "'signed' must be TRUE or FALSE"),
    list(x, density = 0.1, backbone = 1, "'backbone' must be TRUE or FALSE"),
    list("a", density = 0.1, "'x' must be a numeric matrix"),
    list(matrix(0, 0, 0), density = 0.1, "'x' must have at least one node")
  )
  for (case in cases) {
    message <- case[[length(case)]]
    expect_error(do.call(tl_threshold, case[-length(case)]), message)
  }
})

test_that("a pair of strength 0 is never an edge: a short density keeps what exists, and says so", {
  # A connectome-like pattern: two blocks of strengths (nodes 1-6 and 7-10)
  # with nothing between them and a third of the pairs inside at 0 or -0.
  set.seed(24)
  n <- 10L
  x <- matrix(0, n, n)
  block <- outer(1:n, 1:n, function(i, j) (i <= 6) == (j <= 6))
  x[block] <- round(runif(sum(block)), 2) * sample(c(1, -1, 0, -0), sum(block), replace = TRUE, prob = c(3, 3, 2, 1))
  x[lower.tri(x)] <- t(x)[lower.tri(x)]
  diag(x) <- 1
  present <- upper.tri(x) & x != 0
  stopifnot(tl_components(present | t(present))$count == 2L)
  for (signed in c(FALSE, TRUE)) {
    expect_warning(g <- tl_threshold(x, density = c(0.3, 0.9), signed = signed),
                   sprintf(paste0("'density' 0.9 asks for 41 edges, but 'x' has only %d pairs of non-zero strength; ",
                                  "all are kept, and the graph's density is %s"),
                           sum(present), format(sum(present) / 45, digits = 4)))
    expect_identical(attr(g[["0.9"]], "edges"), as.double(sum(present)))
    expect_identical(attr(g[["0.9"]], "density"), sum(present) / 45)
    expect_identical(attr(g[["0.9"]], "requested_density"), 0.9)
    expect_identical(unname(unclass(g[["0.9"]])[1:n, 1:n] == 1L), present | t(present))
    expect_identical(attr(g[["0.3"]], "edges"), 14)
    # Every value, however low, keeps the non-zero pairs alone.
    expect_identical(unname(unclass(tl_threshold(x, value = -2, signed = signed))[1:n, 1:n] == 1L), present | t(present))
    # The backbone of a disconnected pattern is a forest of its two parts.
    expect_warning(expect_warning(f <- tl_threshold(x, density = 0.9, backbone = TRUE, signed = signed),
                                  "leave its 10 nodes in 2 parts: the backbone is a spanning forest of 8 edges"),
                   "but 'x' has only")
    expect_identical(tl_components(f)$count, 2L)
    expect_warning(f <- tl_threshold(x, density = 0.2, backbone = TRUE, signed = signed), "spanning forest of 8 edges")
    expect_true(all(attr(f, "strengths")[f == 1L] != 0))
    expect_identical(attr(f, "edges"), 9)
  }
  # Zero correlations from the series path too: of the six pairs only (1, 4),
  # a repeated series, has a non-zero correlation (every product exact).
  s <- rbind(c(1, 2, 1, 2), c(1, 1, 2, 2), c(1, 2, 2, 1), c(1, 2, 1, 2))
  expect_warning(e <- tl_threshold(series = s, density = 1, form = "edges"), "'series' has only 1 pairs")
  expect_identical(unname(as.matrix(e[, c("from", "to")])), matrix(c(1L, 4L), 1))
})

test_that("the edge count rounds a half up, as BCT, from the double product d * n(n-1)/2", {
  cases <- data.frame(
    n       = c(90L,  138L,   6L,  31L,  10L),
    density = c(0.1,  0.5,   0.7,  0.9,  0.7),
    edges   = c(401, 4727,   11,  419,   31))  # 400.5, 4726.5, 10.5, 418.5 up; 31.499999999999996 down
  for (k in seq_len(nrow(cases))) {
    set.seed(k)
    x <- cor(matrix(rnorm(3 * cases$n[[k]]^2), ncol = cases$n[[k]]))
    expect_identical(attr(tl_threshold(x, density = cases$density[[k]]), "edges"), cases$edges[[k]], info = k)
  }
})

test_that("a matrix symmetric to the last bits is read from its upper triangle; more asymmetry is refused", {
  # Pairs (1, 2) and (1, 3) tie in the upper triangle, so (1, 2), the lower
  # pair, ranks first; the lower triangle, were it read, would rank (1, 3)
  # first by one or two ulps.
  x <- diag(4)
  x[1, 2:4] <- x[2:4, 1] <- c(0.5, 0.5, 0.25)
  for (step in c(1, 4)) {
    y <- x
    y[3, 1] <- 0.5 * (1 + step * .Machine$double.eps)
    g <- tl_threshold(y, density = 1 / 6)
    expect_identical(unname(which(unclass(g) == 1L, arr.ind = TRUE)), rbind(c(2L, 1L), c(1L, 2L)))
  }
  y[3, 1] <- 0.5 * (1 + 8 * .Machine$double.eps)
  expect_error(tl_threshold(y, density = 0.5), "x\\[3, 1\\] is 0.5000000000000009 and x\\[1, 3\\] is 0.5; \\(x \\+ t\\(x\\)\\) / 2")
  # As crossprod(X) / n or numpy.corrcoef leave a correlation matrix: one ulp
  # apart here and there, accepted and thresholded as its upper triangle.
  set.seed(5)
  r <- cor(matrix(rnorm(400), 40))
  lower <- which(lower.tri(r))[c(3, 17, 30)]
  skewed <- r
  skewed[lower] <- skewed[lower] * (1 - .Machine$double.eps)
  expect_false(identical(skewed, t(skewed)))
  expect_identical(tl_threshold(skewed, density = c(0.2, 0.5)), tl_threshold(r, density = c(0.2, 0.5)))
})

# From time series. The oracle ranks the correlations the package forms
# (series_correlations(), the same bits as the series path), so the
# comparison is exact; R's cor() checks those correlations to rounding.
repeated_series <- function(n, length, seed) {
  set.seed(seed)
  distinct <- matrix(sample(0:3, 6L * length, replace = TRUE), 6L, length)
  distinct[, 1L] <- 0
  distinct[, 2L] <- 3  # no row constant
  distinct[sample(6L, n, replace = TRUE), , drop = FALSE]
}

test_that("series: the correlations are Pearson's, and a density keeps d * n(n-1)/2 edges rounded half up, ties by the lower pair", {
  for (seed in 1:6) {
    n <- 10L + 4L * seed
    s <- repeated_series(n, 5L, seed)  # repeated rows: exact ties, r = 1 among them
    r <- tessaline:::series_correlations(s)
    expect_equal(r, cor(t(s)), tolerance = 1e-14)
    expect_identical(r, t(r))
    for (signed in c(FALSE, TRUE)) {
      ranking <- oracle_ranking(r, signed)
      densities <- c(0.05, 0.3, 1)
      edges <- suppressWarnings(tl_threshold(series = s, density = densities, signed = signed, form = "edges"))
      for (k in seq_along(densities)) {
        m <- oracle_count(densities[[k]], n, ranking)
        e <- edges[[k]]
        expect_identical(unname(as.matrix(e[, c("from", "to")])), unname(ranking[seq_len(m), , drop = FALSE]))
        expect_identical(attr(e, "edges"), as.integer(m))
        expect_identical(e$strength, if (signed) r[cbind(e$from, e$to)] else abs(r[cbind(e$from, e$to)]))
      }
    }
  }
})

test_that("series: the same graphs as the dense form on the same correlations, at any thread count", {
  set.seed(11)
  s <- matrix(rnorm(60 * 9), 60, 9)
  s[40:45, ] <- s[rep(3, 6), ]  # exact ties beside continuous values
  rownames(s) <- sprintf("v%02d", 1:60)
  r <- tessaline:::series_correlations(s)
  expect_identical(dimnames(r), list(rownames(s), rownames(s)))
  levels <- list(list(density = c(0.01, 0.1, 0.5)), list(value = c(0.9, 0.4, -0.2)))
  for (level in levels) {
    for (signed in c(FALSE, TRUE)) {
      for (backbone in c(FALSE, TRUE)) {
        for (form in c("matrix", "edges")) {
          dense <- suppressWarnings(do.call(tl_threshold, c(list(r), level, signed = signed, backbone = backbone,
                                                            form = form)))
          for (threads in c(1L, 3L)) {
            got <- suppressWarnings(do.call(tl_threshold, c(list(series = s), level, signed = signed,
                                                            backbone = backbone, form = form, threads = threads)))
            expect_identical(got, dense)
          }
        }
      }
    }
  }
  e <- tl_threshold(series = s, density = 0.1, form = "edges")
  expect_identical(attr(e, "nodes"), rownames(s))
  expect_identical(names(e), c("from", "to", "strength"))
})

test_that("series: bad input is refused, naming the argument", {
  s <- matrix(rnorm(40), 8, 5)
  with_na <- s
  with_na[3, 2] <- NA
  constant <- s
  constant[5, ] <- 0.1
  cases <- list(
    list(series = with_na, density = 0.1, "'series' must have finite entries, but series\\[3, 2\\] is NA"),
    list(series = constant, density = 0.1, "'series' row 5 is constant"),
    list(series = s[, 1, drop = FALSE], density = 0.1, "'series' must have at least two time points"),
    list(series = "a", density = 0.1, "'series' must be a numeric matrix of time series"),
    list(series = s[0, ], density = 0.1, "'series' must have at least one node"),
    list(cor(t(s)), series = s, density = 0.1, "give exactly one of 'x' .* and 'series'"),
    list(density = 0.1, "give exactly one of 'x' .* and 'series'"),
    list(series = s, density = 0.1, form = "sparse", "'form' must be \"matrix\" or \"edges\""),
    list(series = s, density = 0.1, threads = 0L, "'threads'")
  )
  for (case in cases) {
    expect_error(do.call(tl_threshold, case[-length(case)]), case[[length(case)]])
  }
  # Deviations that underflow when squared: only the native standardisation sees them.
  tiny <- s
  tiny[2, ] <- (1:5) * 1e-200
  expect_error(tl_threshold(series = tiny, density = 0.1), "'series' row 2 is constant or cannot be scaled")
  # The dense graphs beyond the dense limit: refused, naming the edge lists.
  old <- options(tessaline.dense_limit = 500)
  on.exit(options(old))
  expect_error(tl_threshold(series = s, density = 0.1),
               "dense graphs of 'series' with 8 nodes need .*; form = \"edges\" returns edge lists instead")
  expect_identical(attr(tl_threshold(series = s, density = 0.5, form = "edges"), "edges"), 14L)
})

test_that("series: 20,000 nodes at density 0.001 run in memory far below the n x n matrix", {
  # The child caps its address space at what it holds plus 600 MB, against
  # the 3.2 GB of the n x n correlations (1.6 GB for the pairs above the
  # diagonal alone): the series, their standardised copy (32 MB each) and
  # the 199,990 kept pairs per thread fit.
  out <- start_capped_child(c("set.seed(3)", "n <- 20000L", "s <- matrix(rnorm(n * 200), n, 200)"), 6e8, c(
    "e <- tl_threshold(series = s, density = 0.001, form = 'edges', threads = 2L)",
    "k <- c(1L, nrow(e))",
    "r <- rowSums(t(scale(t(s[e$from[k], ]))) * t(scale(t(s[e$to[k], ])))) / 199",
    "cat('kept', nrow(e), all(diff(e$strength) <= 0), isTRUE(all.equal(abs(r), e$strength[k], tolerance = 1e-12)), '\\n')"))
  expect_identical(wait_for_line(out, "^kept|Error", 240), "kept 199990 TRUE TRUE ")
})
