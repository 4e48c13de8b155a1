# tl_threshold against an oracle written here from the rule: the pairs
# i < j ranked by key (|r|, or r when signed) descending, then by i, then by
# j; the first round(density * n(n-1)/2) kept.

tied_similarity <- function(n, seed) {
  set.seed(seed)
  x <- matrix(sample(c(-1, -0.5, 0, 0.5, 1), n * n, replace = TRUE), n, n)
  x[lower.tri(x)] <- t(x)[lower.tri(x)]
  diag(x) <- 1
  x
}

oracle_ranking <- function(x, signed) {
  at <- which(upper.tri(x), arr.ind = TRUE)
  key <- if (signed) x[at] else abs(x[at])
  at[order(-key, at[, 1L], at[, 2L]), , drop = FALSE]
}

as_graph <- function(n, pairs) {
  adj <- matrix(0L, n, n)
  adj[pairs] <- 1L
  adj[pairs[, 2:1, drop = FALSE]] <- 1L
  adj
}

test_that("a density keeps exactly round(d * n(n-1)/2) edges, ties broken by the lower pair", {
  densities <- c(0.05, 0.1, 0.25, 0.4, 1)
  for (seed in 1:12) {
    n <- 5L + 3L * seed
    x <- tied_similarity(n, seed)
    for (signed in c(FALSE, TRUE)) {
      graphs <- tl_threshold(x, density = densities, signed = signed)
      expect_named(graphs, as.character(densities))
      ranking <- oracle_ranking(x, signed)
      for (k in seq_along(densities)) {
        m <- round(densities[[k]] * n * (n - 1) / 2)
        g <- graphs[[k]]
        expect_identical(unname(unclass(g)[seq_len(n), seq_len(n)]), as_graph(n, ranking[seq_len(m), , drop = FALSE]))
        expect_identical(attr(g, "edges"), m)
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
    m <- round(0.1 * n * (n - 1) / 2)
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
                   as_graph(12L, which(upper.tri(x) & x >= -0.5, arr.ind = TRUE)))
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
    list(asym, density = 0.1, "'x' must be symmetric, but x\\[2, 1\\] is -0.5 and x\\[1, 2\\] is 0.25"),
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

test_that("series: the correlations are Pearson's, and a density keeps exactly round(d * n(n-1)/2), ties by the lower pair", {
  for (seed in 1:6) {
    n <- 10L + 4L * seed
    s <- repeated_series(n, 5L, seed)  # repeated rows: exact ties, r = 1 among them
    r <- tessaline:::series_correlations(s)
    expect_equal(r, cor(t(s)), tolerance = 1e-14)
    expect_identical(r, t(r))
    for (signed in c(FALSE, TRUE)) {
      ranking <- oracle_ranking(r, signed)
      densities <- c(0.05, 0.3, 1)
      edges <- tl_threshold(series = s, density = densities, signed = signed, form = "edges")
      for (k in seq_along(densities)) {
        m <- round(densities[[k]] * n * (n - 1) / 2)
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
