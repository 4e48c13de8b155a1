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
