# Local efficiency and weighted clustering: measures of a node's
# neighbourhood, defined for undirected graphs.

# The off-diagonal edges of the dense adjacency of an undirected graph, as
# the two-column index of adj[i, j] == 1; refuses an edge without its
# reverse. The diagonal is left out, as no neighbourhood measure reads it.
undirected_edges <- function(adj, call) {
  edges <- which(adj == 1, arr.ind = TRUE)
  edges <- edges[edges[, 1L] != edges[, 2L], , drop = FALSE]
  back <- adj[edges[, 2:1, drop = FALSE]] == 1
  if (!all(back)) {
    at <- edges[which(!back)[[1L]], ]
    refuse(call, "'adj' must be undirected (a symmetric matrix), but it has the edge [%d, %d] without [%d, %d]",
           at[[1L]], at[[2L]], at[[2L]], at[[1L]])
  }
  unname(edges)
}

# Refuses values on the edges that differ between the two directions of an
# edge; what names the matrix in the message.
check_symmetric_on_edges <- function(values, edges, what, call) {
  there <- values[edges]
  back <- values[edges[, 2:1, drop = FALSE]]
  differ <- which(!(there == back | (is.na(there) & is.na(back))))
  if (length(differ)) {
    at <- edges[differ[[1L]], ]
    refuse(call, "%s must be the same both ways along an edge, but [%d, %d] is %s and [%d, %d] is %s",
           what, at[[1L]], at[[2L]], shortest_digits(there[[differ[[1L]]]]),
           at[[2L]], at[[1L]], shortest_digits(back[[differ[[1L]]]]))
  }
}

tl_local_efficiency <- function(adj, weights = NULL, threads = tl_threads(), nodes = NULL) {
  call <- sys.call()
  if (is_sparse_input(adj) || !is.null(nodes)) {
    graph <- sparse_weighted_input(adj, weights, nodes, "lengths", call)
    threads <- check_threads(threads, call)
    if (graph$n == 0L) return(structure(per_node(numeric(0), graph), mean = NA_real_))
    out <- sparse_weighted(graph, "local_efficiency", threads, call = call, what = "the edge lengths")
    return(structure(per_node(out[[1L]], graph), mean = out[[2L]]))
  }
  graph <- weighted_input(adj, weights, call)
  threads <- check_threads(threads, call)
  if (graph$n == 0L) return(structure(numeric(0), mean = NA_real_))
  edges <- undirected_edges(graph$adj, call)
  if (!is.null(graph$lengths)) check_symmetric_on_edges(graph$lengths, edges, "the edge lengths", call)
  out <- sparse_weighted(edges_of_dense(graph), "local_efficiency", threads)
  structure(per_node(out[[1L]], graph), mean = out[[2L]])
}

# Strengths for the weighted clustering: a numeric matrix beside adj, or the
# name of an edge attribute of an igraph graph; as a dense double matrix,
# checked finite, 0 or more and symmetric on edges.
clustering_strengths <- function(adj, weights, graph, call) {
  if (is.character(weights) && length(weights) == 1L && !is.na(weights)) {
    if (!is_igraph(adj)) {
      refuse(call, "'weights' names an edge attribute only when 'adj' is an igraph graph")
    }
    if (!(weights %in% igraph::edge_attr_names(adj))) {
      refuse(call, "'weights' = %s is not an edge attribute of 'adj'", shortest_digits(weights))
    }
    e <- igraph_edges_off_diagonal(adj, call)
    s <- igraph::edge_attr(adj, weights)[e$edge]
    if (!is.numeric(s)) refuse(call, "the edge attribute %s must be numeric", shortest_digits(weights))
    strengths <- matrix(0, graph$n, graph$n)
    strengths[cbind(e$from, e$to)] <- s
    where <- function(k) sprintf("E(adj)$%s[%d]", weights, e$edge[[k]])
    at <- seq_along(s)
  } else {
    if (is_sparse_matrix(weights)) {
      check_dense_size(graph$n, 12, "'weights'", call)
      weights <- as.matrix(weights)
    }
    if (!is.matrix(weights) || !(is.integer(weights) || is.double(weights) || is.logical(weights))) {
      refuse(call, "'weights' must be NULL, a numeric matrix of strengths or the name of an edge attribute")
    }
    if (!identical(dim(weights), c(graph$n, graph$n))) {
      refuse(call, "'weights' must have the dimensions of 'adj' (%d x %d), not %d x %d",
             graph$n, graph$n, nrow(weights), ncol(weights))
    }
    strengths <- weights
    storage.mode(strengths) <- "double"
    s <- NULL
  }
  edges <- undirected_edges(graph$adj, call)
  if (is.null(s)) {
    s <- strengths[edges]
    where <- function(k) sprintf("weights[%d, %d]", edges[k, 1L], edges[k, 2L])
  }
  bad <- which(!is.finite(s) | s < 0)
  if (length(bad)) {
    refuse(call, "'weights' must hold finite strengths of 0 or more on the edges, but %s is %s",
           where(bad[[1L]]), shortest_digits(s[[bad[[1L]]]]))
  }
  check_symmetric_on_edges(strengths, edges, "'weights'", call)
  strengths
}

weighted_clustering <- function(adj, weights, graph, threads, call) {
  graph$lengths <- clustering_strengths(adj, weights, graph, call)
  sparse_weighted(edges_of_dense(graph), "clustering", threads)
}
