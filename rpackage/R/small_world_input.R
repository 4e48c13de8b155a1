# Networks as the small-world functions take them: a dense matrix, a sparse
# Matrix or an igraph graph, turned into the symmetric 0/1 integer matrix
# with a zero diagonal that the native routines read, and back.

sw_network <- function(network, weights, call) {
  names <- NULL
  if (inherits(network, "igraph")) {
    if (!requireNamespace("igraph", quietly = TRUE)) refuse(call, "an igraph 'network' needs the igraph package")
    if (igraph::is_directed(network)) refuse(call, "'network' must be an undirected graph")
    names <- igraph::V(network)$name
    strengths <- if (is.character(weights) && "weight" %in% igraph::edge_attr_names(network)) "weight"
    values <- as.matrix(igraph::as_adjacency_matrix(network, attr = strengths, sparse = FALSE))
  } else if (methods::is(network, "Matrix")) {
    if (!requireNamespace("Matrix", quietly = TRUE)) refuse(call, "a sparse 'network' needs the Matrix package")
    values <- as.matrix(network)
    names <- node_names(values)
  } else {
    values <- network
    names <- if (is.matrix(network)) node_names(network)
  }
  if (!is.matrix(values) || nrow(values) != ncol(values)) {
    refuse(call, "'network' must be a square matrix, a sparse Matrix or an igraph graph")
  }
  if (!(is.logical(values) || is.numeric(values))) {
    refuse(call, "'network' must be a logical or numeric matrix, not %s", typeof(values))
  }
  if (nrow(values) > max_nodes) {
    refuse(call, "'network' has %d nodes; at most %d are supported", nrow(values), max_nodes)
  }
  diag(values) <- 0
  if (anyNA(values)) {
    at <- which(is.na(values), arr.ind = TRUE)[1L, ]
    refuse(call, "'network' must not contain NA, but network[%d, %d] is NA", at[[1L]], at[[2L]])
  }
  if (!isSymmetric(unname(values))) {
    refuse(call, "'network' must be symmetric (an undirected network)")
  }
  strengths <- is.character(weights)
  if (!strengths && !is.logical(values)) {
    bad <- values != 0 & values != 1
    if (any(bad)) {
      at <- which(bad, arr.ind = TRUE)[1L, ]
      refuse(call, "'network' must contain only 0 and 1 unless 'weights' says how to read its values, but network[%d, %d] is %s",
             at[[1L]], at[[2L]], format(values[at[[1L]], at[[2L]]], digits = 17L))
    }
  }
  adjacency <- matrix(as.integer(values != 0), nrow(values), ncol(values))
  list(adjacency = adjacency, lengths = sw_lengths(values, adjacency, weights, call), names = names)
}

# Edge lengths for the weighted efficiency: NULL for unit lengths, a length
# matrix as given, or the network's values as strengths.
sw_lengths <- function(values, adjacency, weights, call) {
  if (is.null(weights)) return(NULL)
  if (is.character(weights)) {
    weights <- match.arg(weights, c("inverse", "neglog"))
    s <- values[adjacency == 1L]
    if (any(!is.finite(s)) || any(s <= 0) || (weights == "neglog" && any(s > 1))) {
      refuse(call, "with weights = \"%s\" every edge's value must be a finite number in %s", weights,
             if (weights == "neglog") "(0, 1]" else "(0, Inf)")
    }
    lengths <- matrix(0, nrow(values), ncol(values))
    lengths[adjacency == 1L] <- if (weights == "inverse") 1 / s else -log(s)
    return(lengths)
  }
  if (!is.matrix(weights) || !is.numeric(weights) || !identical(dim(weights), dim(values))) {
    refuse(call, "'weights' must be NULL, \"inverse\", \"neglog\" or a numeric matrix of lengths shaped like 'network'")
  }
  weights
}

sw_weighted_efficiency <- function(lengths, adjacency) {
  n <- nrow(adjacency)
  .C("Refficiencyfun", n, adjacency, as.double(lengths), mean_path_length = double(n),
     efficiency = double(1L), distances = double(n * n), PACKAGE = "tessaline")$efficiency
}

sw_threads <- function(threads, call) {
  check_count(threads, "threads", 1L, 1024L, call = call)
}

# The graph in the form the network came in: a dense matrix of its storage
# mode, a dgCMatrix, or an igraph graph with the vertex and graph attributes
# of the original (edge attributes do not follow a swap and are dropped).
sw_as_input_form <- function(adjacency, network, names) {
  dimnames(adjacency) <- if (!is.null(names)) list(names, names)
  if (inherits(network, "igraph")) {
    graph <- igraph::graph_from_adjacency_matrix(adjacency, mode = "undirected")
    for (a in igraph::vertex_attr_names(network)) {
      graph <- igraph::set_vertex_attr(graph, a, value = igraph::vertex_attr(network, a))
    }
    for (a in igraph::graph_attr_names(network)) {
      graph <- igraph::set_graph_attr(graph, a, igraph::graph_attr(network, a))
    }
    return(graph)
  }
  if (methods::is(network, "Matrix")) {
    at <- which(adjacency == 1L, arr.ind = TRUE)
    return(Matrix::sparseMatrix(i = at[, 1L], j = at[, 2L], x = 1, dims = dim(adjacency),
                                dimnames = dimnames(adjacency)))
  }
  storage.mode(adjacency) <- storage.mode(network)
  adjacency
}
