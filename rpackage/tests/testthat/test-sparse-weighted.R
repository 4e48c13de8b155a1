# The weighted measures of a sparse matrix, an igraph graph or an edge list
# run on its edges with their lengths (or strengths), never on an n x n
# matrix, and give the bits of the dense form of the same graph.

# An undirected graph's 1-based edges (i < j, each once) with a length and a
# strength on each; isolated nodes at the end.
weighted_graph <- function(n, edges, seed) {
  set.seed(seed)
  edges <- unique(t(apply(edges, 1L, sort)))
  edges <- edges[edges[, 1L] != edges[, 2L], , drop = FALSE]
  list(n = n, edges = edges, lengths = rexp(nrow(edges)) * 2^runif(nrow(edges), -20, 20),
       strengths = runif(nrow(edges)))
}

karate_graph <- function() {
  counts <- as.matrix(read.csv(system.file("extdata", "karate.csv", package = "tessaline"), header = TRUE))
  edges <- which(counts > 0 & upper.tri(counts), arr.ind = TRUE)
  list(n = 34L, edges = unname(edges), lengths = 1 / counts[edges],
       strengths = counts[edges] / max(counts))
}

# The n x n matrix holding value on both entries of every edge.
both_ways <- function(n, edges, value, fill = 0) {
  m <- matrix(fill, n, n)
  m[edges] <- value
  m[edges[, 2:1, drop = FALSE]] <- value
  m
}

weighted_measures <- function(adj, lengths, strengths, threads, nodes = NULL) {
  list(mean = tl_mean_path_length(adj, lengths, threads = threads, nodes = nodes),
       efficiency = tl_efficiency(adj, lengths, threads = threads, distances = TRUE, nodes = nodes),
       alone = tl_efficiency(adj, lengths, threads = threads, distances = FALSE, nodes = nodes)$efficiency,
       local = tl_local_efficiency(adj, lengths, threads = threads, nodes = nodes),
       clustering = if (!is.null(strengths)) {
         tl_clustering(adj, weights = strengths, threads = threads, nodes = nodes)
       })
}

weighted_graphs <- function() {
  set.seed(5)
  gnm <- cbind(sample.int(297L, 600L, replace = TRUE), sample.int(297L, 600L, replace = TRUE))
  list(karate = karate_graph(), gnm = weighted_graph(300L, gnm, seed = 6))
}

test_that("weighted measures of every sparse form give the bits of the dense form, at 1 and 4 threads", {
  skip_if_not_installed("Matrix")
  skip_if_not_installed("igraph")
  for (name in names(weighted_graphs())) {
    w <- weighted_graphs()[[name]]
    n <- w$n
    dense <- both_ways(n, w$edges, 1L, 0L)
    lengths <- both_ways(n, w$edges, w$lengths, NaN)
    strengths <- both_ways(n, w$edges, w$strengths, NaN)
    sparse <- Matrix::Matrix(dense, sparse = TRUE)
    g <- igraph::add_vertices(igraph::graph_from_edgelist(w$edges, directed = FALSE),
                              n - max(w$edges))
    igraph::E(g)$s <- w$strengths
    for (threads in c(1L, 4L)) {
      want <- weighted_measures(dense, lengths, strengths, threads)
      label <- function(form) paste(name, form, threads)
      expect_identical(weighted_measures(sparse, Matrix::Matrix(both_ways(n, w$edges, w$lengths), sparse = TRUE),
                                         Matrix::Matrix(both_ways(n, w$edges, w$strengths), sparse = TRUE),
                                         threads), want, label = label("dgCMatrix"))
      expect_identical(weighted_measures(sparse, lengths, strengths, threads), want, label = label("dense lengths"))
      expect_identical(weighted_measures(g, w$lengths, "s", threads), want, label = label("igraph"))
      expect_identical(weighted_measures(w$edges, w$lengths, w$strengths, threads, nodes = n), want,
                       label = label("edge list"))
    }
    # Lengths from strengths: of a matrix of strengths, of the edge
    # attribute 'weight' and of a third column.
    igraph::E(g)$weight <- w$strengths
    for (rule in c("inverse", "neglog")) {
      want <- weighted_measures(both_ways(n, w$edges, w$strengths), rule, NULL, 4L)
      expect_identical(weighted_measures(Matrix::Matrix(both_ways(n, w$edges, w$strengths), sparse = TRUE),
                                         rule, NULL, 4L), want, label = paste(name, rule, "dgCMatrix"))
      expect_identical(weighted_measures(g, rule, NULL, 4L), want, label = paste(name, rule, "igraph"))
      expect_identical(weighted_measures(cbind(w$edges, w$strengths), rule, NULL, 4L, nodes = n), want,
                       label = paste(name, rule, "edge list"))
    }
  }
  # igraph's own weighted distances on karate, as an independent check.
  w <- karate_graph()
  g <- igraph::graph_from_edgelist(w$edges, directed = FALSE)
  d <- tl_efficiency(g, w$lengths, distances = TRUE)$distances
  expect_equal(d, igraph::distances(g, weights = w$lengths), ignore_attr = TRUE, tolerance = 1e-14)
})

test_that("a sparse form builds the distance matrix only when asked, within the dense limit", {
  skip_if_not_installed("Matrix")
  ring <- Matrix::Matrix(tl_ring_lattice(50, 100), sparse = TRUE)
  e <- tl_efficiency(ring, ring * 2)
  expect_null(e$distances)
  expect_null(e$mean_path_length)
  expect_identical(e$efficiency, tl_efficiency(as.matrix(ring), as.matrix(ring) * 2)$efficiency)
  old <- options(tessaline.dense_limit = 1000)
  on.exit(options(old))
  expect_identical(tl_efficiency(ring, ring * 2)$efficiency, e$efficiency)
  expect_error(tl_efficiency(ring, ring * 2, distances = TRUE), "the distance matrix of 50 nodes needs 2e-05 GB")
})

test_that("the sparse weighted forms refuse what the dense forms refuse, naming the argument", {
  skip_if_not_installed("Matrix")
  skip_if_not_installed("igraph")
  edges <- cbind(c(1, 2, 3, 4), c(2, 3, 1, 1))
  symmetric <- Matrix::sparseMatrix(i = c(1, 2), j = c(2, 1), x = 1, dims = c(3, 3))
  directed <- Matrix::sparseMatrix(i = c(1, 2), j = c(2, 3), x = 1, dims = c(3, 3))
  uneven <- Matrix::sparseMatrix(i = c(1, 2), j = c(2, 1), x = c(1, 2), dims = c(3, 3))
  cases <- list(
    list(tl_mean_path_length, edges, c(1, -1, 1, 1), "no negative or NaN length on an edge, but weights\\[2\\] is -1"),
    list(tl_mean_path_length, edges, c(1, 2^1000, 1, 1), "no finite length above 2\\^992"),
    list(tl_efficiency, edges, 1:2, "one value per rows of 'adj' \\(4\\)"),
    list(tl_efficiency, edges, "inverse", "reads strengths from a third column of 'adj', which it lacks"),
    list(tl_efficiency, cbind(edges, c(1, 0.5, -2, 1)), "inverse", "needs strengths of 0 or more, but adj\\[3, 3\\] is -2"),
    list(tl_efficiency, cbind(edges, 1), NULL, "'adj' as an edge list must have two columns, not 3"),
    list(tl_efficiency, directed, matrix(1, 2, 2), "dimensions of 'adj' \\(3 x 3\\), not 2 x 2"),
    list(tl_local_efficiency, directed, directed, "must be undirected .* the edge \\[1, 2\\] without \\[2, 1\\]"),
    list(tl_local_efficiency, symmetric, uneven, "the edge lengths must be the same both ways .* \\[2, 1\\] is 2 and \\[1, 2\\] is 1"),
    list(function(adj, w) tl_clustering(adj, weights = w), edges, c(1, NA, 1, 1), "finite strengths of 0 or more on the edges, but weights\\[2\\] is NA"),
    list(function(adj, w) tl_clustering(adj, weights = w), edges, "s", "names an edge attribute only when 'adj' is an igraph graph"),
    list(function(adj, w) tl_clustering(adj, weights = w), igraph::make_ring(3), "s", "\"s\" is not an edge attribute"))
  for (case in cases) expect_error(case[[1L]](case[[2L]], case[[3L]]), case[[4L]])
})

test_that("a sparse weighted call at 50,000 nodes takes no n^2 memory", {
  skip_on_cran()
  skip_on_os(c("windows", "mac", "solaris"))
  skip_if(Sys.which("prlimit") == "", "prlimit (util-linux) is not installed")
  # 5000 rings of ten nodes, each edge of its own length. The child caps its
  # address space 300 MB above what it holds: an n x n matrix of doubles
  # would take 20 GB, even one of bits 312 MB.
  out <- start_child(c(
    "n <- 50000L",
    "from <- seq_len(n)",
    "to <- ifelse(from %% 10L == 0L, from - 9L, from + 1L)",
    "edges <- cbind(from, to)",
    "lengths <- 1 + (from %% 10) / 8",
    "status <- readLines('/proc/self/status')",
    "held <- as.numeric(gsub('[^0-9]', '', grep('^VmSize', status, value = TRUE))) * 1024",
    "system2('prlimit', c(paste0('--pid=', Sys.getpid()), sprintf('--as=%.0f', held + 3e8)))",
    "e <- tl_efficiency(edges, lengths, threads = 4)$efficiency",
    "m <- tl_mean_path_length(edges, lengths, threads = 4)",
    "l <- tl_local_efficiency(edges, lengths, threads = 4)",
    "c <- tl_clustering(edges, weights = lengths, threads = 4)",
    "cat('done', sprintf('%.17g', c(e, m[[1]], attr(l, 'mean'))), sum(is.na(c)), '\\n')"))
  line <- wait_for_line(out, "^done|rror", 120)
  expect_match(line, "^done ")
  ten <- cbind(1:10, c(2:10, 1L))
  lengths <- 1 + (1:10 %% 10) / 8
  got <- strsplit(line, " ")[[1L]]
  expect_equal(as.double(got[[2L]]), tl_efficiency(ten, lengths)$efficiency * 9 / 49999, tolerance = 1e-9)
  expect_equal(as.double(got[[3L]]), tl_mean_path_length(ten, lengths)[[1L]], tolerance = 1e-12)
})
