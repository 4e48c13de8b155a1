tl_reachable <- function(adj, node, nodes = NULL) {
  call <- sys.call()
  graph <- graph_of(adj, NULL, nodes, NULL, call, edges = FALSE)
  node <- check_node(node, graph, call)
  out <- graph_measure(graph, "reachable", node)
  reached <- out[[1L]]
  names(reached) <- graph$names[reached]
  list(reached = reached, mean_distance = out[[2L]])
}

tl_components <- function(adj, nodes = NULL) {
  call <- sys.call()
  graph <- graph_of(adj, NULL, nodes, NULL, call, edges = FALSE)
  if (graph$n == 0L) {
    return(list(membership = per_node(integer(0), graph), largest = NA_integer_,
                largest_size = 0L, count = 0L))
  }
  out <- graph_measure(graph, "components")
  list(membership = per_node(out[[1L]], graph), largest = out[[2L]],
       largest_size = out[[3L]], count = out[[4L]])
}

tl_path_length <- function(adj, node = NULL, threads = tl_threads(), nodes = NULL, split = 1L, retries = 2,
                           checkpoint = NULL) {
  call <- sys.call()
  control <- run_control(retries, checkpoint, call)
  graph <- graph_of(adj, NULL, nodes, NULL, call, edges = FALSE)
  split <- check_split(split, if (!is.null(node)) "splits the whole-graph path length: 'node' must be NULL", call)
  node <- if (is.null(node)) NA_integer_ else check_node(node, graph, call)
  threads <- check_threads(threads, call)
  if (graph$n == 0L) return(NA_real_)
  if (split > 1L) {
    if (is.null(graph$from)) graph <- graph_of(adj, NULL, nodes, NULL, call)
    return(by_source_ranges(graph, "path_length", split, threads, control))
  }
  graph_measure(graph, "path_length", node, threads = threads)
}
