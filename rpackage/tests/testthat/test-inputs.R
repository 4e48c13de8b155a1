# Every measure of one graph, for comparing the forms a graph comes in.
all_measures <- function(adj, weights = NULL) {
  list(reachable = tl_reachable(adj, 2), components = tl_components(adj), path_length = tl_path_length(adj),
       degree = tl_degree(adj), clustering = tl_clustering(adj),
       mean_path_length = tl_mean_path_length(adj, weights),
       efficiency = tl_efficiency(adj, weights, distances = TRUE))
}

named_fixture <- function(adj) {
  dimnames(adj) <- list(paste0("v", seq_len(nrow(adj))), paste0("v", seq_len(nrow(adj))))
  adj
}

test_that("node names carry through to every per-node result", {
  named <- named_fixture(two_parts)
  m <- all_measures(named)
  expect_named(m$reachable$reached, c("v1", "v2"))
  for (x in list(m$components$membership, m$degree, m$clustering, m$mean_path_length,
                 m$efficiency$mean_path_length)) {
    expect_named(x, rownames(named))
  }
  expect_identical(dimnames(m$efficiency$distances), dimnames(named))
  expect_identical(tl_reachable(named, "v4"), tl_reachable(named, 4))
  expect_identical(unname(m$degree), tl_degree(two_parts))
})

test_that("a sparse matrix of the Matrix package gives the results of its dense form", {
  skip_if_not_installed("Matrix")
  for (adj in list(named_fixture(pendant_triangle), fan, two_parts)) {
    want <- all_measures(adj)
    general <- methods::as(Matrix::Matrix(adj * 1, sparse = TRUE), "generalMatrix")
    forms <- list(dgCMatrix = general, lgCMatrix = methods::as(general, "lMatrix"),
                  ngCMatrix = methods::as(general, "nMatrix"), dgTMatrix = methods::as(general, "TsparseMatrix"))
    if (isSymmetric(adj)) forms$dsCMatrix <- Matrix::forceSymmetric(general)
    for (form in names(forms)) {
      sparse <- forms[[form]]
      expect_s4_class(sparse, form)
      expect_identical(all_measures(sparse), want, label = form)
      expect_identical(all_measures(tl_graph(sparse)), want, label = paste("tl_graph of", form))
    }
  }
  weighted <- Matrix::Matrix(path4 * 1, sparse = TRUE)
  expect_identical(tl_efficiency(weighted, Matrix::Matrix(tenths, sparse = TRUE), distances = TRUE),
                   tl_efficiency(path4, tenths))
  expect_identical(tl_efficiency(Matrix::Matrix(tenths, sparse = TRUE), "inverse", distances = TRUE),
                   tl_efficiency(tenths, "inverse"))
  expect_error(tl_degree(Matrix::Matrix(path4 * 2, sparse = TRUE)), "adj\\[2, 1\\] is 2$")
  expect_error(tl_degree(Matrix::Matrix(0, 2, 3, sparse = TRUE)), "'adj' must be square, not 2 x 3")
})

test_that("an igraph graph gives the results of its dense form; its weight attribute only as strengths", {
  skip_if_not_installed("igraph")
  for (adj in list(named_fixture(pendant_triangle), two_parts)) {
    g <- igraph::graph_from_adjacency_matrix(adj, mode = "undirected")
    expect_identical(all_measures(g), all_measures(adj))
  }
  directed <- igraph::graph_from_adjacency_matrix(fan, mode = "directed")
  expect_identical(all_measures(directed), all_measures(fan))

  # weights = NULL is unit lengths, whatever the graph holds; its lengths
  # come as a matrix, such as the one igraph makes of the attribute.
  g <- igraph::graph_from_adjacency_matrix(tie_break, mode = "undirected", weighted = TRUE)
  expect_identical(tl_efficiency(g, distances = TRUE), tl_efficiency(tie_break_adjacency))
  expect_identical(tl_efficiency(g, NA, distances = TRUE), tl_efficiency(tie_break_adjacency))
  expect_identical(tl_efficiency(g, igraph::as_adjacency_matrix(g, attr = "weight"), distances = TRUE),
                   tl_efficiency(tie_break_adjacency, tie_break))
  expect_identical(tl_mean_path_length(g, "inverse"), tl_mean_path_length(tie_break, "inverse"))
  # A loop counts once with loops = TRUE, as in the matrix (igraph counts it twice).
  looped <- igraph::add_edges(igraph::make_ring(4), c(1, 1))
  expect_bits(tl_degree(looped), c(2, 2, 2, 2))
  expect_bits(tl_degree(looped, loops = TRUE), c(3, 2, 2, 2))
  # No edge, no strength to read: the dense form's result.
  expect_identical(tl_efficiency(igraph::make_empty_graph(3, directed = FALSE), "inverse", distances = TRUE),
                   tl_efficiency(matrix(0, 3, 3), "inverse"))

  set_weight <- function(value) igraph::set_edge_attr(g, "weight", value = value)
  bad <- list(
    list(set_weight(replace(igraph::E(g)$weight, 3, -1)), "E\\(adj\\)\\$weight\\[3\\] is -1$"),
    list(set_weight(replace(igraph::E(g)$weight, 2, NA)), "E\\(adj\\)\\$weight\\[2\\] is NA$"),
    list(set_weight(complex(real = igraph::E(g)$weight)),
         "^the edge attribute 'weight' of 'adj' must be numeric, not complex$"),
    list(set_weight(as.character(igraph::E(g)$weight)),
         "^the edge attribute 'weight' of 'adj' must be numeric, not character$"),
    list(igraph::make_ring(3), "lacks"))
  for (case in bad) {
    expect_error(tl_efficiency(case[[1L]], "inverse"), case[[2L]])
    # Unit lengths read no attribute at all.
    expect_identical(tl_efficiency(case[[1L]], distances = TRUE),
                     tl_efficiency(igraph::as_adjacency_matrix(case[[1L]], sparse = FALSE)))
  }
  expect_error(tl_degree(igraph::make_graph(c(1, 2, 1, 2), directed = FALSE)), "multiple edges")
})

test_that("a graph whose dense form passes the limit is refused, with the size", {
  skip_if_not_installed("Matrix")
  old <- options(tessaline.dense_limit = 1000)
  on.exit(options(old))
  # Only the distance matrix asked for is dense: 8 bytes per entry.
  expect_error(tl_efficiency(Matrix::Diagonal(20), distances = TRUE), "needs 3.2e-06 GB, above the limit of 1e-06 GB")
  expect_bits(tl_efficiency(Matrix::Diagonal(11), distances = TRUE)$efficiency, 0)
  # Measures of the sparse form make no dense matrix, so know no such limit.
  expect_bits(tl_degree(Matrix::Diagonal(20)), double(20))
  expect_bits(tl_efficiency(Matrix::Diagonal(20), "inverse")$efficiency, 0)
})

test_that("rewiring and latticizing read no weights", {
  skip_if_not_installed("igraph")
  set.seed(5)
  g <- igraph::sample_gnm(12, 30)
  for (weight in list(c(NA, rep(1, 29)), c(-1, rep(1, 29)), as.character(1:30))) {
    weighted <- igraph::set_edge_attr(g, "weight", value = weight)
    for (f in list(tl_rewire, tl_latticize)) {
      set.seed(6)
      got <- f(weighted, connected = FALSE)
      set.seed(6)
      expect_identical(igraph::as_adjacency_matrix(got, sparse = FALSE),
                       igraph::as_adjacency_matrix(f(g, connected = FALSE), sparse = FALSE))
    }
  }
})

test_that("tl_small_world reads no igraph weight attribute unless asked", {
  skip_if_not_installed("igraph")
  set.seed(7)
  g <- igraph::set_edge_attr(igraph::sample_gnm(12, 30), "weight", value = c(NA, 2:30))
  set.seed(8)
  x <- tl_small_world(g, nrand = 2)
  expect_identical(x$network[["E_weighted"]], NA_real_)
  expect_null(x$settings$weights)
  set.seed(8)
  expect_identical(x$network, tl_small_world(igraph::as_adjacency_matrix(g, sparse = FALSE), nrand = 2)$network)
  expect_error(tl_small_world(g, nrand = 2, weights = "inverse"), "E\\(network\\)\\$weight\\[1\\] is NA$")
})
