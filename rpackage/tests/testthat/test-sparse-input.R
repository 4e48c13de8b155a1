# Sparse matrices, igraph graphs and edge lists reach the hop and node
# measures as edges, never as an n x n matrix, and give the bits of the
# dense form of the same graph.

# The measures with a sparse form, at a number of threads.
sparse_measures <- function(adj, threads, nodes = NULL) {
  list(reachable = tl_reachable(adj, 2, nodes = nodes), components = tl_components(adj, nodes = nodes),
       path_length = tl_path_length(adj, threads = threads, nodes = nodes),
       path_length_3 = tl_path_length(adj, 3, threads = threads, nodes = nodes),
       degree = tl_degree(adj, nodes = nodes), degree_loops = tl_degree(adj, loops = TRUE, nodes = nodes),
       clustering = tl_clustering(adj, threads = threads, nodes = nodes),
       clustering_loops = tl_clustering(adj, loops = TRUE, threads = threads, nodes = nodes),
       efficiency = tl_efficiency(adj, threads = threads, nodes = nodes)$efficiency)
}

# An undirected graph from 1-based edges, as a dense matrix.
dense_of_edges <- function(n, edges) {
  adj <- matrix(0L, n, n)
  adj[edges] <- 1L
  adj[edges[, 2:1, drop = FALSE]] <- 1L
  adj
}

# G(n, m) from R's generator, with some repeated pairs and loops, and
# isolated nodes at the end.
random_edges <- function(n, m, seed) {
  set.seed(seed)
  cbind(sample.int(n - 3L, m, replace = TRUE), sample.int(n - 3L, m, replace = TRUE))
}

# Nodes near each other in the unit cube linked: a 3-D spatial graph.
spatial_edges <- function(n, radius, seed) {
  set.seed(seed)
  xyz <- matrix(runif(3 * n), n)
  edges <- NULL
  for (i in seq_len(n - 1L)) {
    j <- which(colSums((t(xyz[-seq_len(i), , drop = FALSE]) - xyz[i, ])^2) < radius^2) + i
    if (length(j)) edges <- rbind(edges, cbind(i, j))
  }
  unname(edges)
}

karate_edges <- function() {
  counts <- as.matrix(read.csv(system.file("extdata", "karate.csv", package = "tessaline"), header = TRUE))
  which(counts > 0 & upper.tri(counts), arr.ind = TRUE)
}

test_that("every sparse form gives the bits of the dense form, at 1 and 4 threads", {
  skip_if_not_installed("Matrix")
  skip_if_not_installed("igraph")
  graphs <- list(karate = list(n = 34L, edges = karate_edges()),
                 gnm = list(n = 300L, edges = random_edges(300L, 700L, seed = 1)),
                 spatial = list(n = 3000L, edges = spatial_edges(3000L, 0.08, seed = 2)))
  for (name in names(graphs)) {
    n <- graphs[[name]]$n
    edges <- graphs[[name]]$edges
    dense <- dense_of_edges(n, edges)
    general <- methods::as(methods::as(Matrix::Matrix(dense, sparse = TRUE), "generalMatrix"), "dMatrix")
    g <- igraph::simplify(igraph::graph_from_edgelist(edges, directed = FALSE), remove.loops = FALSE)
    g <- igraph::add_vertices(g, n - igraph::vcount(g))
    forms <- list(dgCMatrix = general, ngCMatrix = methods::as(general, "nMatrix"),
                  dsCMatrix = Matrix::forceSymmetric(general), igraph = g, tl_graph = tl_graph(dense),
                  tl_graph_of_edges = tl_graph(edges, nodes = n))
    for (threads in c(1L, 4L)) {
      want <- sparse_measures(dense, threads)
      for (form in names(forms)) {
        expect_identical(sparse_measures(forms[[form]], threads), want, label = paste(name, form, threads))
      }
      expect_identical(sparse_measures(edges, threads, nodes = n), want, label = paste(name, "edges", threads))
      frame <- data.frame(from = edges[, 1L], to = as.double(edges[, 2L]))
      expect_identical(sparse_measures(frame, threads, nodes = n), want, label = paste(name, "frame", threads))
    }
    # The efficiency by its definition, over igraph's hop distances.
    expect_bits(want$efficiency, hop_count_efficiency(igraph::distances(g)))
  }
})

test_that("a directed sparse graph is searched along its arcs; its clustering is that of its matrix", {
  skip_if_not_installed("Matrix")
  skip_if_not_installed("igraph")
  set.seed(3)
  dense <- matrix(as.integer(runif(200^2) < 0.015), 200)
  sparse <- Matrix::Matrix(dense, sparse = TRUE)
  directed <- igraph::graph_from_adjacency_matrix(dense, mode = "directed")
  for (threads in c(1L, 4L)) {
    want <- sparse_measures(dense, threads)
    expect_identical(sparse_measures(sparse, threads), want)
    expect_identical(sparse_measures(directed, threads), want)
  }
  # The asymmetric clustering needs the dense form, so its limit.
  old <- options(tessaline.dense_limit = 1000)
  on.exit(options(old))
  expect_error(tl_clustering(sparse), "needs 0.00016 GB")
  expect_identical(tl_components(sparse), tl_components(dense))
})

test_that("the sparse forms keep names, the empty graph and the shape of tl_efficiency", {
  skip_if_not_installed("Matrix")
  named <- Matrix::Matrix(pendant_triangle, sparse = TRUE,
                          dimnames = list(letters[1:4], letters[1:4]))
  expect_named(tl_degree(named), letters[1:4])
  want <- tl_reachable(pendant_triangle, 4)
  names(want$reached) <- letters[want$reached]
  expect_identical(tl_reachable(named, "d"), want)
  e <- tl_efficiency(named)
  expect_identical(e, list(distances = NULL, mean_path_length = NULL,
                           efficiency = tl_efficiency(pendant_triangle)$efficiency))
  dense <- tl_efficiency(named, distances = TRUE)
  expect_identical(dimnames(dense$distances), dimnames(named))
  expect_identical(tl_efficiency(pendant_triangle, distances = FALSE), e)
  expect_error(tl_efficiency(named, distances = NA), "'distances' must be TRUE or FALSE")
  empty <- matrix(0L, 0, 2)
  expect_identical(tl_components(empty), tl_components(matrix(0L, 0, 0)))
  expect_identical(tl_degree(empty, nodes = 3), c(0, 0, 0))
  expect_identical(tl_efficiency(empty, nodes = 1)$efficiency, NA_real_)
  expect_identical(tl_path_length(empty, nodes = 3), NA_real_)
})

test_that("malformed edge lists are refused, naming the argument", {
  cases <- list(
    list(data.frame(a = 1:3, b = c("x", "y", "z")), NULL, "'adj' as an edge list must hold node numbers, not character"),
    list(data.frame(a = 1:3, b = 1:3, c = 1:3), NULL, "'adj' as an edge list must have two columns, not 3"),
    list(cbind(c(1, 2, 0), c(2, 3, 1)), NULL, "adj\\[3, 1\\] is 0$"),
    list(cbind(c(1, NA, 3), c(2, 3, 1)), NULL, "adj\\[2, 1\\] is NA$"),
    list(cbind(c(1, 2, 3), c(2, 2.5, 1)), NULL, "adj\\[2, 2\\] is 2.5$"),
    list(cbind(c(1, 2, 3), c(2, 2^31, 1)), NULL, "adj\\[2, 2\\] is 2147483648$"),
    list(cbind(1:3, 2:4), 3, "'adj' as an edge list names node 4, but 'nodes' is 3"),
    list(cbind(1:3, 2:4), 4.5, "'nodes' must be a single whole number"),
    list(cbind(1:3, 2:4), c(4, 5), "'nodes' must be a single whole number"),
    list(path4, 4, "'nodes' is the number of nodes of an edge list; 'adj' is not one"))
  for (case in cases) {
    for (f in list(tl_components, tl_degree, function(adj, nodes) tl_efficiency(adj, nodes = nodes))) {
      expect_error(f(case[[1L]], nodes = case[[2L]]), case[[3L]])
    }
  }
  expect_error(tl_efficiency(cbind(1:3, 2:4), "inverse"), "from a third column of 'adj', which it lacks")
  expect_error(tl_clustering(cbind(1:3, 2:4), weights = "weight"), "names an edge attribute only when")
  # A 2 x 2 matrix is an adjacency matrix, a data frame always an edge list.
  expect_identical(tl_degree(matrix(1L, 2, 2)), c(1, 1))
  expect_identical(tl_degree(data.frame(1:2, 2:3)), c(1, 2, 1))
})

test_that("a graph above the dense form's 46340 nodes runs as a dgCMatrix", {
  skip_if_not_installed("Matrix")
  skip_if_not_installed("igraph")
  n <- 60000L
  set.seed(4)
  ends <- matrix(sample.int(n, 2 * 90000L, replace = TRUE), ncol = 2)
  g <- igraph::simplify(igraph::add_vertices(igraph::graph_from_edgelist(ends, directed = FALSE), n - max(ends)))
  adj <- igraph::as_adjacency_matrix(g, sparse = TRUE)
  expect_s4_class(adj, "dgCMatrix")
  parts <- tl_components(adj)
  # Each component labelled by its lowest node.
  membership <- igraph::components(g)$membership
  expect_identical(parts$membership, as.integer(ave(seq_len(n), membership, FUN = min)))
  expect_identical(tl_degree(adj), as.double(igraph::degree(g)))
  local <- igraph::transitivity(g, type = "local")
  expect_equal(tl_clustering(adj, threads = 4L), ifelse(is.nan(local), NA_real_, local), tolerance = 1e-15)
  L <- tl_path_length(adj, threads = 4L)
  # L is the mean over the largest component of each node's mean distance;
  # the mean over 100 random sources of it lies within 6 standard errors
  # but for a chance of 3e-8 (Student's t, 99 degrees of freedom). The bits
  # are those of the dense form, shown above on the graphs it can hold.
  largest <- which(parts$membership == parts$largest)
  sources <- sample(largest, 100L)
  means <- rowSums(igraph::distances(g, sources, largest)) / (length(largest) - 1)
  expect_lt(abs(L - mean(means)), 6 * sd(means) / 10)
  expect_error(tl_efficiency(adj, distances = TRUE), "60000 x 60000 matrix \\(28.8 GB\\)")
})
