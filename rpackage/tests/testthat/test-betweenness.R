# tl_betweenness: the conventions on graphs worked by hand, the refusals,
# the same bits at any thread count and from every input form, and the
# values of igraph and NetworkX on real and simulated networks.

karate_counts <- function() {
  as.matrix(utils::read.csv(system.file("extdata", "karate.csv", package = "tessaline"), check.names = FALSE))
}

# Thresholded correlations of simulated series at several densities, with
# their strengths as 1 / strength lengths: random doubles, so no two path
# sums tie but by design.
correlation_graphs <- function() {
  set.seed(26)
  series <- matrix(stats::rnorm(50 * 40), 50)
  graphs <- tl_threshold(stats::cor(t(series)), density = c(0.05, 0.1, 0.2, 0.4))
  lapply(graphs, function(g) {
    s <- attr(g, "strengths")
    list(adj = g, lengths = ifelse(g == 1L, 1 / abs(s), 0))
  })
}

expect_relative <- function(got, want, tolerance = 1e-12) {
  expect_equal(length(got), length(want))
  scale <- pmax(abs(got), abs(want))
  expect_true(all(abs(got - want) <= tolerance * scale), label = sprintf("largest relative difference %g",
                                                                          max(abs(got - want) / pmax(scale, 1e-300))))
}

test_that("tl_betweenness counts pairs as igraph and NetworkX do, raw and normalised", {
  path4 <- matrix(0L, 4, 4)
  path4[cbind(1:3, 2:4)] <- 1L
  path4 <- path4 + t(path4)
  dimnames(path4) <- list(letters[1:4], letters[1:4])
  # Undirected: each unordered pair once; normalised over (n-1)(n-2)/2.
  expect_identical(tl_betweenness(path4, normalized = FALSE), c(a = 0, b = 2, c = 2, d = 0))
  expect_identical(tl_betweenness(path4), c(a = 0, b = 2, c = 2, d = 0) / 3)
  # Directed (an asymmetric matrix): ordered pairs, over (n-1)(n-2).
  one_way <- path4
  one_way[lower.tri(one_way)] <- 0L
  expect_identical(tl_betweenness(one_way, normalized = FALSE), c(a = 0, b = 2, c = 2, d = 0))
  expect_identical(tl_betweenness(one_way), c(a = 0, b = 2, c = 2, d = 0) / 6)
  # Edges: a tidy frame, each undirected edge once, normalised over n(n-1)/2.
  e <- tl_betweenness(path4, edges = TRUE, normalized = FALSE)
  expect_identical(e, data.frame(from = c("a", "b", "c"), to = c("b", "c", "d"), betweenness = c(3, 4, 3)))
  expect_identical(tl_betweenness(path4, edges = TRUE)$betweenness, c(3, 4, 3) / 6)
  expect_identical(tl_betweenness(one_way, edges = TRUE, normalized = FALSE)$betweenness, c(3, 4, 3))
  # Ties by length: 1 - 2 - 3 of lengths 1 and 1 beside 1 - 3 of length 2
  # share the pair (1, 3); two components add nothing across.
  tri <- matrix(c(0, 1, 1, 1, 0, 1, 1, 1, 0), 3)
  expect_identical(tl_betweenness(tri, weights = matrix(c(0, 1, 2, 1, 0, 1, 2, 1, 0), 3), normalized = FALSE),
                   c(0, 0.5, 0))
  two <- matrix(0L, 5, 5)
  two[cbind(c(1, 2, 4), c(2, 3, 5))] <- 1L
  expect_identical(tl_betweenness(two + t(two), normalized = FALSE), c(0, 1, 0, 0, 0))
  expect_identical(tl_betweenness(matrix(0L, 0, 0)), numeric(0))
  expect_identical(tl_betweenness(matrix(c(0L, 1L, 1L, 0L), 2)), c(0, 0))
})

test_that("tl_betweenness refuses what it cannot measure, naming the argument", {
  k <- karate_counts() > 0
  expect_error(tl_betweenness(k, weights = k * 0), "length above zero, but the edge \\[2, 1\\] has length 0")
  expect_error(tl_betweenness(k, normalized = NA), "'normalized' must be TRUE or FALSE")
  expect_error(tl_betweenness(k, edges = "yes"), "'edges' must be TRUE or FALSE")
  expect_error(tl_betweenness(k, weights = -k), "no negative or NaN length")
  expect_error(tl_betweenness(k, threads = 0), "threads")
  expect_error(tl_betweenness(matrix(2L, 3, 3)), "only 0 and 1")
})

test_that("tl_betweenness gives the same bits at 1, 4 and 15 threads and from every form of the graph", {
  skip_if_not_installed("Matrix")
  skip_if_not_installed("igraph")
  counts <- karate_counts()
  adj <- counts > 0
  lengths <- ifelse(adj, 1 / counts, 0)
  for (weights in list(NULL, lengths)) {
    for (edges in c(FALSE, TRUE)) {
      one <- tl_betweenness(adj, weights = weights, edges = edges, threads = 1)
      expect_identical(tl_betweenness(adj, weights = weights, edges = edges, threads = 4), one)
      expect_identical(tl_betweenness(adj, weights = weights, edges = edges, threads = 15), one)
      sparse <- Matrix::Matrix(adj * 1, sparse = TRUE)
      expect_identical(tl_betweenness(sparse, weights = weights, edges = edges), one)
    }
  }
  g <- igraph::graph_from_adjacency_matrix(counts, mode = "undirected", weighted = TRUE)
  expect_identical(unname(tl_betweenness(g, weights = "inverse")), unname(tl_betweenness(adj, weights = lengths)))
  ends <- igraph::as_edgelist(g, names = FALSE)
  expect_identical(tl_betweenness(ends, weights = 1 / igraph::E(g)$weight),
                   unname(tl_betweenness(adj, weights = lengths)))
  # A larger graph, so that the sources fill several blocks of the threads.
  set.seed(3)
  big <- tl_random_graph(400, 3000)
  expect_identical(tl_betweenness(big, edges = TRUE, threads = 15), tl_betweenness(big, edges = TRUE, threads = 1))
})

# igraph compares distances within a tolerance, NetworkX and tessaline
# exactly: where path sums tie in exact arithmetic but not in doubles (1 / w
# of integer counts, as karate's), igraph counts a tie that the others do
# not. It is therefore held to the graphs without such near ties: hops,
# integer lengths, and the correlation networks.
test_that("tl_betweenness equals igraph's betweenness and edge_betweenness", {
  skip_if_not_installed("igraph")
  counts <- karate_counts()
  cases <- c(list(list(adj = counts > 0, lengths = NULL), list(adj = counts > 0, lengths = counts)),
             unlist(lapply(correlation_graphs(), function(g) list(list(adj = g$adj, lengths = NULL), g)),
                    recursive = FALSE))
  for (case in cases) {
    case$adj <- unname(case$adj)
    g <- igraph::graph_from_adjacency_matrix(case$adj * 1, mode = "undirected")
    w <- if (!is.null(case$lengths)) case$lengths[igraph::as_edgelist(g, names = FALSE)]
    for (normalized in c(FALSE, TRUE)) {
      expect_relative(unname(tl_betweenness(case$adj, weights = case$lengths, normalized = normalized)),
                      igraph::betweenness(g, weights = w, normalized = normalized))
    }
    e <- tl_betweenness(case$adj, weights = case$lengths, edges = TRUE, normalized = FALSE)
    ends <- igraph::as_edgelist(g, names = FALSE)
    expect_equal(cbind(e$from, e$to), unname(ends[order(ends[, 1], ends[, 2]), , drop = FALSE]))
    expect_relative(e$betweenness, igraph::edge_betweenness(g, weights = w)[order(ends[, 1], ends[, 2])])
  }
  # Directed: a random one-way graph.
  set.seed(5)
  d <- matrix(stats::runif(900) < 0.08, 30) * 1L
  diag(d) <- 0L
  gd <- igraph::graph_from_adjacency_matrix(d, mode = "directed")
  expect_relative(unname(tl_betweenness(d, normalized = FALSE)), igraph::betweenness(gd))
  expect_relative(unname(tl_betweenness(gd)), igraph::betweenness(gd, normalized = TRUE))
})

python3 <- "/usr/bin/python3"
has_networkx <- function() {
  file.exists(python3) && system2(python3, c("-c", shQuote("import networkx")), stdout = FALSE, stderr = FALSE) == 0L
}

test_that("tl_betweenness equals NetworkX's betweenness_centrality and edge_betweenness_centrality", {
  skip_if_not(has_networkx(), "NetworkX is not installed for /usr/bin/python3")
  counts <- karate_counts()
  adj <- counts > 0
  graphs <- c(list(karate = list(adj = adj, lengths = NULL), karate_inverse = list(adj = adj, lengths = ifelse(adj, 1 / counts, 0))),
              stats::setNames(correlation_graphs(), paste0("correlation", 1:4)))
  graphs <- c(graphs, stats::setNames(lapply(graphs[-(1:2)], function(g) list(adj = g$adj, lengths = NULL)),
                                      paste0("hops", 1:4)))
  set.seed(6)
  d <- matrix(stats::runif(900) < 0.1, 30) * 1L
  diag(d) <- 0L
  graphs$directed <- list(adj = d, lengths = NULL, directed = TRUE)
  folder <- tempfile("betweenness")
  dir.create(folder)
  on.exit(unlink(folder, recursive = TRUE), add = TRUE)
  lines <- vapply(names(graphs), function(id) {
    g <- graphs[[id]]
    ij <- which(if (isTRUE(g$directed)) g$adj == 1 else upper.tri(g$adj) & g$adj == 1, arr.ind = TRUE)
    ij <- ij[order(ij[, 1], ij[, 2]), , drop = FALSE]
    len <- if (is.null(g$lengths)) rep(0, nrow(ij)) else g$lengths[ij]
    paste(id, nrow(g$adj), as.integer(isTRUE(g$directed)),
          paste(sprintf("%d %d %.17g", ij[, 1] - 1L, ij[, 2] - 1L, len), collapse = " "))
  }, "")
  writeLines(lines, file.path(folder, "graphs.txt"))
  expect_equal(system2(python3, c(shQuote(test_path("networkx_betweenness.py")), shQuote(folder))), 0L)
  out <- strsplit(readLines(file.path(folder, "networkx.txt")), " ", fixed = TRUE)
  named <- strsplit(readLines(file.path(folder, "named.txt")), " ", fixed = TRUE)[[1L]]
  lesmis <- matrix(as.double(named[-(1:3)]), ncol = 3L, byrow = TRUE)
  graphs$lesmis <- list(edges = lesmis, n = as.integer(named[[2L]]))
  for (id in names(graphs)) {
    g <- graphs[[id]]
    rows <- Filter(function(f) f[[1L]] == id, out)
    node <- do.call(rbind, lapply(Filter(function(f) f[[2L]] == "node", rows), function(f) as.double(f[3:5])))
    edge <- do.call(rbind, lapply(Filter(function(f) f[[2L]] == "edge", rows), function(f) as.double(f[3:6])))
    measure <- function(normalized, edges) {
      if (id == "lesmis") {
        tl_betweenness(g$edges[, 1:2] + 1, weights = g$edges[, 3], normalized = normalized, edges = edges)
      } else {
        tl_betweenness(g$adj, weights = g$lengths, normalized = normalized, edges = edges)
      }
    }
    for (normalized in c(FALSE, TRUE)) {
      expect_relative(unname(measure(normalized, FALSE))[node[, 1] + 1], node[, 2 + normalized])
      e <- measure(normalized, TRUE)
      low <- pmin(edge[, 1], edge[, 2]) + 1
      high <- pmax(edge[, 1], edge[, 2]) + 1
      at <- if (isTRUE(g$directed)) match(paste(edge[, 1] + 1, edge[, 2] + 1), paste(e$from, e$to))
            else match(paste(low, high), paste(e$from, e$to))
      expect_false(anyNA(at))
      expect_equal(length(at), nrow(e))
      expect_relative(e$betweenness[at], edge[, 3 + normalized])
    }
  }
})

# A block of sources on a large graph is seconds of work: the interrupt is
# seen between sources, on one thread and on four.
test_that("an interrupt stops tl_betweenness within a second and leaves the session usable", {
  skip_on_cran()
  skip_on_os("windows")
  expect_interrupted_within_a_second(
    "set.seed(1); e <- cbind(sample.int(50000, 5e5, TRUE), sample.int(50000, 5e5, TRUE)); e <- e[e[, 1] != e[, 2], ]",
    "tl_betweenness(e, threads = threads)")
})
