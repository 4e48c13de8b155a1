# Local efficiency (Latora and Marchiori): a measure of a node's
# neighbourhood, defined for undirected graphs.

tl_local_efficiency <- function(adj, weights = NULL, threads = tl_threads(), nodes = NULL) {
  call <- sys.call()
  graph <- weighted_graph(adj, weights, nodes, "lengths", call)
  threads <- check_threads(threads, call)
  if (graph$n == 0L) return(structure(per_node(numeric(0), graph), mean = NA_real_))
  out <- sparse_weighted(graph, "local_efficiency", threads, call = call, what = "the edge lengths")
  structure(per_node(out[[1L]], graph), mean = out[[2L]])
}
