# Every form is searched as its edges with their lengths: a dense matrix of
# lengths is checked as a matrix, then read as the arcs of its adjacency.
tl_mean_path_length <- function(adj, weights = NULL, threads = tl_threads(), nodes = NULL) {
  call <- sys.call()
  if (is_sparse_input(adj) || !is.null(nodes)) {
    graph <- sparse_weighted_input(adj, weights, nodes, "lengths", call)
    threads <- check_threads(threads, call)
    if (graph$n == 0L) return(per_node(numeric(0), graph))
    return(per_node(sparse_weighted(graph, "mean_path_length", threads), graph))
  }
  graph <- weighted_input(adj, weights, call)
  threads <- check_threads(threads, call)
  if (graph$n == 0L) return(per_node(numeric(0), graph))
  per_node(sparse_weighted(edges_of_dense(graph), "mean_path_length", threads), graph)
}

# The arcs of a dense matrix (adj == 1, loops left out, which no weighted
# measure reads) with their lengths, or NULL for length 1: the same graph
# for the native search over edges, whose results are the bits of the
# matrix's own search, as the same arcs are relaxed from the same lengths.
edges_of_dense <- function(graph) {
  n <- graph$n
  # The arcs come from the native reading of the matrix, which allocates
  # nothing of n x n size beyond the matrix itself.
  arcs <- graph_of_matrix(graph$adj, NULL, NULL)
  off <- arcs$from != arcs$to
  graph$from <- arcs$from[off]
  graph$to <- arcs$to[off]
  graph$values <- graph$lengths[graph$from + graph$to * as.double(n) + 1]
  graph$symmetric <- FALSE
  graph
}

# With unit lengths the efficiency is the breadth-first one, counted per hop,
# on either form; the distances and the means come from the search with
# lengths, when asked for (by default for a dense matrix, not for the
# sparse forms, whose lengths are searched as edges and which build the
# distance matrix only when asked for).
tl_efficiency <- function(adj, weights = NULL, threads = tl_threads(), distances = NULL, nodes = NULL,
                          split = 1L, retries = 2, checkpoint = NULL) {
  call <- sys.call()
  control <- run_control(retries, checkpoint, call)
  unit <- unit_lengths(adj, weights)
  sparse <- is_sparse_input(adj) || !is.null(nodes)
  graph <- if (sparse) sparse_weighted_input(adj, weights, nodes, "lengths", call) else weighted_input(adj, weights, call)
  threads <- check_threads(threads, call)
  split <- check_split(split, if (!unit) "splits the unit-length efficiency: 'weights' must be NULL"
                       else if (isTRUE(distances)) "gives the efficiency alone: 'distances' must be NULL or FALSE", call)
  if (split > 1L && graph$n > 0L) {
    return(list(distances = NULL, mean_path_length = NULL,
                efficiency = by_source_ranges(graph, "efficiency", split, threads, control)))
  }
  distances <- if (is.null(distances)) !is_sparse_form(graph) else check_flag(distances, "distances", call)
  if (graph$n == 0L) {
    return(list(distances = if (distances) matrix(0, 0, 0), mean_path_length = if (distances) numeric(0),
                efficiency = NA_real_))
  }
  if (is_sparse_form(graph)) {
    efficiency <- if (unit) graph_measure(graph, "efficiency", threads = threads)
    if (!distances) {
      if (!unit) efficiency <- sparse_weighted(graph, "efficiency", threads)[[3L]]
      return(list(distances = NULL, mean_path_length = NULL, efficiency = efficiency))
    }
    if (graph$n > max_nodes) {
      refuse(call, "distances = TRUE asks for a %d x %d matrix (%.3g GB); the dense form holds at most %d nodes",
             graph$n, graph$n, 8 * as.double(graph$n)^2 / 1e9, max_nodes)
    }
    check_dense_size(graph$n, 8, "the distance matrix", call)
    out <- sparse_weighted(graph, "efficiency", threads, distances = TRUE)
  } else {
    efficiency <- if (unit) {
      graph_measure(graph_of_matrix(graph$adj, NULL, call, edges = FALSE), "efficiency", threads = threads)
    } else if (!distances) {
      sparse_weighted(edges_of_dense(graph), "efficiency", threads)[[3L]]
    }
    if (!distances) return(list(distances = NULL, mean_path_length = NULL, efficiency = efficiency))
    out <- sparse_weighted(edges_of_dense(graph), "efficiency", threads, distances = TRUE)
  }
  dist <- out[[1L]]
  if (!is.null(graph$names)) dimnames(dist) <- list(graph$names, graph$names)
  list(distances = dist, mean_path_length = per_node(out[[2L]], graph),
       efficiency = if (unit) efficiency else out[[3L]])
}
