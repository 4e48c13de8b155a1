tl_mean_path_length <- function(adj, weights = NULL, threads = tl_threads()) {
  call <- sys.call()
  graph <- weighted_input(adj, weights, call)
  threads <- check_threads(threads, call)
  per_node(.Call(C_mean_path_length, graph$adj, graph$lengths, threads), graph)
}

tl_efficiency <- function(adj, weights = NULL, threads = tl_threads()) {
  call <- sys.call()
  graph <- weighted_input(adj, weights, call)
  threads <- check_threads(threads, call)
  if (graph$n == 0L) {
    return(list(distances = matrix(0, 0, 0), mean_path_length = numeric(0), efficiency = NA_real_))
  }
  out <- .Call(C_efficiency, graph$adj, graph$lengths, threads)
  distances <- out[[1L]]
  if (!is.null(graph$names)) dimnames(distances) <- list(graph$names, graph$names)
  list(distances = distances, mean_path_length = per_node(out[[2L]], graph), efficiency = out[[3L]])
}
