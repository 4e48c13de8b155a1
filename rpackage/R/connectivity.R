tl_reachable <- function(adj, node) {
  call <- sys.call()
  graph <- graph_input(adj, call)
  node <- check_node(node, graph, call)
  out <- .Call(C_reachable, graph$adj, node)
  reached <- out[[1L]]
  names(reached) <- graph$names[reached]
  list(reached = reached, mean_distance = out[[2L]])
}

tl_components <- function(adj) {
  call <- sys.call()
  graph <- graph_input(adj, call)
  if (graph$n == 0L) {
    return(list(membership = per_node(integer(0), graph), largest = NA_integer_,
                largest_size = 0L, count = 0L))
  }
  out <- .Call(C_components, graph$adj)
  list(membership = per_node(out[[1L]], graph), largest = out[[2L]],
       largest_size = out[[3L]], count = out[[4L]])
}

tl_path_length <- function(adj, node = NULL, threads = tl_threads()) {
  call <- sys.call()
  graph <- graph_input(adj, call)
  node <- if (is.null(node)) NA_integer_ else check_node(node, graph, call)
  threads <- check_threads(threads, call)
  if (graph$n == 0L) return(NA_real_)
  .Call(C_path_length, graph$adj, node, threads)
}
