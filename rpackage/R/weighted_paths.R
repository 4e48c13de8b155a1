# Every form is searched as its edges with their lengths, as
# weighted_graph() reads them.
tl_mean_path_length <- function(adj, weights = NULL, threads = tl_threads(), nodes = NULL) {
  call <- sys.call()
  graph <- weighted_graph(adj, weights, nodes, "lengths", call)
  threads <- check_threads(threads, call)
  if (graph$n == 0L) return(per_node(numeric(0), graph))
  per_node(sparse_weighted(graph, "mean_path_length", threads), graph)
}

# With unit lengths the efficiency is the breadth-first one, counted per hop
# on the graph's native rows; the distances and the means come from the
# search with lengths, when asked for: by default for a graph given as a
# matrix, whose caller holds one of that size already, and for every other
# form only when asked for.
tl_efficiency <- function(adj, weights = NULL, threads = tl_threads(), distances = NULL, nodes = NULL,
                          split = 1L, retries = 2, checkpoint = NULL) {
  call <- sys.call()
  control <- run_control(retries, checkpoint, call)
  unit <- unit_lengths(adj, weights)
  matrix_given <- is.null(nodes) && is_adjacency_matrix(adj)
  threads <- check_threads(threads, call)
  split <- check_split(split, if (!unit) "splits the unit-length efficiency: 'weights' must be NULL"
                       else if (isTRUE(distances)) "gives the efficiency alone: 'distances' must be NULL or FALSE", call)
  distances <- if (is.null(distances)) matrix_given && split == 1L else check_flag(distances, "distances", call)
  # The efficiency by hops alone reads only the native rows: a matrix gives
  # them with no edge list in R.
  hops_alone <- unit && !distances && split == 1L
  graph <- if (hops_alone) {
    graph_of(adj, NULL, nodes, NULL, call, edges = FALSE)
  } else {
    weighted_graph(adj, weights, nodes, "lengths", call)
  }
  if (split > 1L && graph$n > 0L) {
    return(list(distances = NULL, mean_path_length = NULL,
                efficiency = by_source_ranges(graph, "efficiency", split, threads, control)))
  }
  if (graph$n == 0L) {
    return(list(distances = if (distances) matrix(0, 0, 0), mean_path_length = if (distances) numeric(0),
                efficiency = NA_real_))
  }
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
  dist <- out[[1L]]
  if (!is.null(graph$names)) dimnames(dist) <- list(graph$names, graph$names)
  list(distances = dist, mean_path_length = per_node(out[[2L]], graph),
       efficiency = if (unit) efficiency else out[[3L]])
}
