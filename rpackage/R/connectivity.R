tl_reachable <- function(adj, node, nodes = NULL) {
  call <- sys.call()
  graph <- measure_input(adj, nodes, call)
  node <- check_node(node, graph, call)
  out <- if (is_sparse_form(graph)) sparse_measure(graph, "reachable", node) else .Call(C_reachable, graph$adj, node)
  reached <- out[[1L]]
  names(reached) <- graph$names[reached]
  list(reached = reached, mean_distance = out[[2L]])
}

tl_components <- function(adj, nodes = NULL) {
  call <- sys.call()
  graph <- measure_input(adj, nodes, call)
  if (graph$n == 0L) {
    return(list(membership = per_node(integer(0), graph), largest = NA_integer_,
                largest_size = 0L, count = 0L))
  }
  out <- if (is_sparse_form(graph)) sparse_measure(graph, "components") else .Call(C_components, graph$adj)
  list(membership = per_node(out[[1L]], graph), largest = out[[2L]],
       largest_size = out[[3L]], count = out[[4L]])
}

tl_path_length <- function(adj, node = NULL, threads = tl_threads(), nodes = NULL, split = 1L, retries = 2,
                           checkpoint = NULL) {
  call <- sys.call()
  control <- run_control(retries, checkpoint, call)
  graph <- measure_input(adj, nodes, call)
  split <- check_split(split, if (!is.null(node)) "splits the whole-graph path length: 'node' must be NULL", call)
  node <- if (is.null(node)) NA_integer_ else check_node(node, graph, call)
  threads <- check_threads(threads, call)
  if (graph$n == 0L) return(NA_real_)
  if (split > 1L) return(by_source_ranges(graph, "path_length", split, threads, control))
  if (is_sparse_form(graph)) return(sparse_measure(graph, "path_length", node, threads = threads))
  .Call(C_path_length, graph$adj, node, threads)
}
