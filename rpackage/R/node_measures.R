tl_degree <- function(adj, loops = FALSE) {
  call <- sys.call()
  graph <- graph_input(adj, call)
  loops <- check_flag(loops, "loops", call)
  per_node(.Call(C_degree, graph$adj, loops), graph)
}

tl_clustering <- function(adj, loops = FALSE, threads = tl_threads(), weights = NULL) {
  call <- sys.call()
  graph <- graph_input(adj, call)
  loops <- check_flag(loops, "loops", call)
  threads <- check_threads(threads, call)
  if (!is.null(weights)) {
    if (loops) refuse(call, "the weighted clustering leaves loops out: 'loops' must be FALSE with 'weights'")
    if (graph$n == 0L) return(per_node(numeric(0), graph))
    return(per_node(weighted_clustering(adj, weights, graph, threads, call), graph))
  }
  per_node(.Call(C_clustering, graph$adj, loops, threads), graph)
}
