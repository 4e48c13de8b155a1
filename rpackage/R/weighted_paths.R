tl_mean_path_length <- function(adj, weights = NULL, threads = tl_threads()) {
  call <- sys.call()
  graph <- weighted_input(adj, weights, call)
  threads <- check_threads(threads, call)
  per_node(.Call(C_mean_path_length, graph$adj, graph$lengths, threads), graph)
}

# With unit lengths the efficiency is the breadth-first one, counted per hop,
# on either form; the distances and the means come from the search with
# lengths, on the dense form only, when asked for (by default for a dense
# matrix or lengths, not for the sparse forms).
tl_efficiency <- function(adj, weights = NULL, threads = tl_threads(), distances = NULL, nodes = NULL,
                          split = 1L) {
  call <- sys.call()
  unit <- is.null(weights) || identical(weights, NA)
  if (!unit && is_edge_list(adj)) {
    refuse(call, "'adj' given as an edge list has no lengths: 'weights' must be NULL")
  }
  graph <- if (unit) measure_input(adj, nodes, call) else weighted_input(adj, weights, call)
  threads <- check_threads(threads, call)
  split <- check_split(split, if (!unit) "splits the unit-length efficiency: 'weights' must be NULL"
                       else if (isTRUE(distances)) "gives the efficiency alone: 'distances' must be NULL or FALSE", call)
  if (split > 1L && graph$n > 0L) {
    return(list(distances = NULL, mean_path_length = NULL,
                efficiency = by_source_ranges(graph, "efficiency", split, threads)))
  }
  distances <- if (is.null(distances)) !(unit && is_sparse_form(graph)) else check_flag(distances, "distances", call)
  if (graph$n == 0L) {
    return(list(distances = if (distances) matrix(0, 0, 0), mean_path_length = if (distances) numeric(0),
                efficiency = NA_real_))
  }
  if (is_sparse_form(graph)) {
    if (!distances) {
      return(list(distances = NULL, mean_path_length = NULL,
                  efficiency = sparse_measure(graph, "efficiency", threads = threads)))
    }
    if (graph$n > max_nodes) {
      refuse(call, "distances = TRUE asks for a %d x %d matrix (%.3g GB); the dense form holds at most %d nodes",
             graph$n, graph$n, 8 * as.double(graph$n)^2 / 1e9, max_nodes)
    }
    graph <- densify(graph, 12, call)
  }
  efficiency <- if (unit) .Call(C_hop_efficiency, graph$adj, threads)
  if (!distances) return(list(distances = NULL, mean_path_length = NULL, efficiency = efficiency))
  out <- .Call(C_efficiency, graph$adj, graph$lengths, threads)
  dist <- out[[1L]]
  if (!is.null(graph$names)) dimnames(dist) <- list(graph$names, graph$names)
  list(distances = dist, mean_path_length = per_node(out[[2L]], graph),
       efficiency = if (unit) efficiency else out[[3L]])
}
