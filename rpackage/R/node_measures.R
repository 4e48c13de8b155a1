tl_degree <- function(adj, loops = FALSE) {
  call <- sys.call()
  graph <- graph_input(adj, call)
  loops <- check_flag(loops, "loops", call)
  per_node(.Call(C_degree, graph$adj, loops), graph)
}

tl_clustering <- function(adj, loops = FALSE, threads = tl_threads()) {
  call <- sys.call()
  graph <- graph_input(adj, call)
  loops <- check_flag(loops, "loops", call)
  threads <- check_threads(threads, call)
  per_node(.Call(C_clustering, graph$adj, loops, threads), graph)
}
