# Networks as the small-world functions take them, through the package's
# own input conversion (graph_input, weighted_input): a dense matrix, a
# sparse Matrix or an igraph graph, turned into the symmetric 0/1 integer
# matrix with a zero diagonal that the swap routines read, and back.

# The package's input checks name the argument 'adj'; these functions call
# it 'network'.
sw_as_network_error <- function(expr, call) {
  tryCatch(expr, error = function(e) {
    refuse(call, "%s", gsub("\\badj\\b", "network", conditionMessage(e)))
  })
}

# list(adjacency, lengths (NULL for unit lengths), names).
sw_network <- function(network, weights, call) {
  graph <- sw_as_network_error(weighted_input(network, weights, call), call)
  adjacency <- graph$adj
  if (!is.integer(adjacency)) adjacency <- matrix(as.integer(adjacency), graph$n, graph$n)
  diag(adjacency) <- 0L
  # An exact comparison: isSymmetric() goes through all.equal(), which costs
  # several copies of the matrix and tolerates nothing here anyway.
  if (!identical(unname(adjacency), unname(t(adjacency)))) {
    at <- which(adjacency != t(adjacency), arr.ind = TRUE)[1L, ]
    if (adjacency[at[[1L]], at[[2L]]] == 0L) at <- rev(at)
    refuse(call, "'network' must be undirected (a symmetric matrix), but it has the edge [%d, %d] without [%d, %d]",
           at[[1L]], at[[2L]], at[[2L]], at[[1L]])
  }
  list(adjacency = adjacency, lengths = graph$lengths, names = graph$names,
       strengths = if (!is.null(graph$lengths)) sw_strength_matrix(network, weights))
}

# The network's efficiency with its edge lengths, on the analysed nodes.
sw_weighted_efficiency <- function(network, kept, threads) {
  if (is.null(network$lengths)) return(NA_real_)
  adjacency <- network$adjacency[kept, kept, drop = FALSE]
  lengths <- network$lengths[kept, kept, drop = FALSE]
  .Call(C_efficiency, adjacency, lengths, threads)[[3L]]
}

# The strengths the network's entries give (weights = "inverse" or
# "neglog"): a dense matrix, an igraph graph's edge attribute 'weight'; NULL
# for a matrix of lengths, which carries none.
sw_strength_matrix <- function(network, weights) {
  if (!is.character(weights)) return(NULL)
  if (is_igraph(network)) return(igraph::as_adjacency_matrix(network, attr = "weight", sparse = FALSE))
  strengths <- as.matrix(network)
  storage.mode(strengths) <- "double"
  strengths
}

# The network's weights on the analysed edges (ends: two per edge, i < j),
# edge e's at e, as the weighted references carry them: its lengths and, for
# "inverse" and "neglog", the strengths of entry [i, j]; NULL without weights.
sw_edge_weights <- function(network, kept, ends, call) {
  if (is.null(network$lengths)) return(NULL)
  at <- matrix(ends, ncol = 2L, byrow = TRUE)
  lengths <- network$lengths[kept, kept, drop = FALSE][at]
  strengths <- if (!is.null(network$strengths)) network$strengths[kept, kept, drop = FALSE][at]
  if (!is.null(strengths) && !all(is.finite(strengths))) {
    refuse(call, "the weighted clustering needs finite strengths, but 'network' has one of %s on an edge",
           shortest_digits(strengths[!is.finite(strengths)][[1L]]))
  }
  # The weighted measures of each graph lay it out densely, 28 bytes an entry.
  check_dense_size(length(kept), 28, "the weighted measures", call)
  list(strengths = if (!is.null(strengths)) as.double(strengths), lengths = as.double(lengths),
       limit = as.double(dense_limit(call)))
}

# The graph on the kept nodes of the network in the form the network came
# in: a dense matrix of its storage mode, a dgCMatrix, or an igraph graph
# with the vertex attributes of the kept nodes and the graph attributes of
# the original (edge attributes do not follow a swap and are dropped).
sw_as_input_form <- function(adjacency, network, names, kept) {
  dimnames(adjacency) <- if (!is.null(names)) list(names, names)
  if (is_igraph(network)) {
    graph <- igraph::graph_from_adjacency_matrix(adjacency, mode = "undirected")
    for (a in igraph::vertex_attr_names(network)) {
      graph <- igraph::set_vertex_attr(graph, a, value = igraph::vertex_attr(network, a)[kept])
    }
    for (a in igraph::graph_attr_names(network)) {
      graph <- igraph::set_graph_attr(graph, a, igraph::graph_attr(network, a))
    }
    return(graph)
  }
  if (is_sparse_matrix(network)) {
    at <- which(adjacency == 1L, arr.ind = TRUE)
    return(Matrix::sparseMatrix(i = at[, 1L], j = at[, 2L], x = 1, dims = dim(adjacency),
                                dimnames = dimnames(adjacency)))
  }
  storage.mode(adjacency) <- storage.mode(network)
  adjacency
}
