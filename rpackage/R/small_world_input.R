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

# Whether a network is read as its edges: a sparse matrix, an igraph graph,
# a two-column edge list or a tl_graph, without lengths.
sw_is_listed <- function(network, weights) {
  if (!is.null(weights)) return(FALSE)
  if (is_tl_graph(network)) return(is.null(network$lengths))
  is_sparse_matrix(network) || is_igraph(network) || (is_edge_list(network) && ncol(network) == 2L)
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
  # The analysis is of an undirected graph: one length per edge, the same
  # both ways (the references carry the length of [i, j], i < j).
  if (!is.null(graph$lengths)) {
    what <- if (is.character(weights)) "the lengths made of the strengths of 'network'" else "'weights'"
    check_symmetric_on_edges(graph$lengths, undirected_edges(adjacency, call), what, call)
  }
  list(adjacency = adjacency, lengths = graph$lengths, names = graph$names,
       strengths = if (!is.null(graph$lengths)) sw_strength_matrix(network, weights))
}

# A network given as a sparse matrix, an igraph graph or an edge list, as
# its n nodes, its names and its edges {i, j}, i < j, once each, as 1-based
# ends two per edge in the order sw_edge_ends() lists a matrix's: by j, then
# i. So the reference graphs, which are drawn from that order, and every
# measure are those of the same network given as a dense matrix, to the bit.
# Loops are dropped, as the matrix path drops the diagonal; a sparse matrix
# (or a directed igraph graph) must hold each arc's reverse.
sw_listed_network <- function(network, call) {
  graph <- sw_as_network_error(measure_input(network, NULL, call), call)
  n <- graph$n
  if (as.double(n)^2 > 2^52) {
    refuse(call, "'network' has %d nodes; the small-world analysis of a sparse network takes at most %d",
           n, as.integer(2^26))
  }
  from <- graph$from + 1
  to <- graph$to + 1
  loop <- from == to
  if (any(loop)) {
    from <- from[!loop]
    to <- to[!loop]
  }
  if (!graph$symmetric) {
    # Each arc's key i * n + j beside its reverse's: exact in doubles, as
    # n^2 < 2^52.
    lonely <- which(!((to - 1) * n + from) %in% ((from - 1) * n + to))
    if (length(lonely)) {
      k <- lonely[[1L]]
      refuse(call, "'network' must be undirected (a symmetric matrix), but it has the edge [%d, %d] without [%d, %d]",
             from[[k]], to[[k]], to[[k]], from[[k]])
    }
  }
  key <- sort(unique((pmax(from, to) - 1) * n + pmin(from, to)))
  low <- (key - 1) %% n + 1
  high <- (key - low) / n + 1
  list(n = n, ends = as.integer(rbind(low, high)), names = graph$names)
}

# The edges among the kept nodes (ascending), renumbered 1..length(kept):
# the order by higher end, then lower, survives the renumbering, as the
# matrix's rows and columns keep their order when it is subset.
sw_kept_ends <- function(ends, kept, n) {
  at <- matrix(ends, nrow = 2L)
  new <- integer(n)
  new[kept] <- seq_along(kept)
  both <- new[at[1L, ]] > 0L & new[at[2L, ]] > 0L
  list(nodes = kept, ends = as.vector(rbind(new[at[1L, both]], new[at[2L, both]])))
}

# The network's efficiency with its edge lengths, on the analysed nodes.
sw_weighted_efficiency <- function(network, kept, threads) {
  if (is.null(network$lengths)) return(NA_real_)
  adjacency <- network$adjacency[kept, kept, drop = FALSE]
  lengths <- network$lengths[kept, kept, drop = FALSE]
  graph <- list(n = nrow(adjacency), adj = adjacency, lengths = lengths)
  sparse_weighted(edges_of_dense(graph), "efficiency", threads)[[3L]]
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

# A graph of n nodes given by its edges (a two-column matrix, i < j) in the
# form a sparse network came in: a dgCMatrix with both entries of each edge,
# or an igraph graph with the kept nodes' vertex attributes and the
# original's graph attributes, as sw_as_input_form() makes them.
sw_edges_as_input_form <- function(edges, n, network, names, kept) {
  if (is_tl_graph(network)) {
    return(new_graph(n, as.integer(edges[, 1L]) - 1L, as.integer(edges[, 2L]) - 1L, TRUE, names, NULL))
  }
  if (is_igraph(network)) {
    graph <- igraph::make_empty_graph(n, directed = FALSE)
    graph <- igraph::add_edges(graph, as.vector(t(edges)))
    for (a in igraph::vertex_attr_names(network)) {
      graph <- igraph::set_vertex_attr(graph, a, value = igraph::vertex_attr(network, a)[kept])
    }
    for (a in igraph::graph_attr_names(network)) {
      graph <- igraph::set_graph_attr(graph, a, igraph::graph_attr(network, a))
    }
    return(graph)
  }
  Matrix::sparseMatrix(i = c(edges[, 1L], edges[, 2L]), j = c(edges[, 2L], edges[, 1L]), x = 1, dims = c(n, n),
                       dimnames = if (!is.null(names)) list(names, names))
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
