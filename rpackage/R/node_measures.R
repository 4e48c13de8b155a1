tl_degree <- function(adj, loops = FALSE, nodes = NULL) {
  call <- sys.call()
  graph <- graph_of(adj, NULL, nodes, NULL, call, edges = FALSE)
  loops <- check_flag(loops, "loops", call)
  if (graph$n == 0L) return(per_node(numeric(0), graph))
  per_node(graph_measure(graph, "degree", loops = loops), graph)
}

# The triangles of a symmetric graph are counted over its rows; any other
# graph is counted over its row bits (n^2 / 8 bytes), where the size of its
# dense form is allowed. With strengths, every form is measured on its edges
# and their strengths.
tl_clustering <- function(adj, loops = FALSE, threads = tl_threads(), weights = NULL, nodes = NULL) {
  call <- sys.call()
  if (!is.null(weights)) {
    graph <- weighted_graph(adj, weights, nodes, "strengths", call)
    loops <- check_flag(loops, "loops", call)
    threads <- check_threads(threads, call)
    if (loops) refuse(call, "the weighted clustering leaves loops out: 'loops' must be FALSE with 'weights'")
    if (graph$n == 0L) return(per_node(numeric(0), graph))
    return(per_node(sparse_weighted(graph, "clustering", threads, call = call), graph))
  }
  graph <- graph_of(adj, NULL, nodes, NULL, call, edges = FALSE)
  loops <- check_flag(loops, "loops", call)
  threads <- check_threads(threads, call)
  if (graph$n == 0L) return(per_node(numeric(0), graph))
  values <- graph_measure(graph, "clustering", loops = loops, threads = threads)
  if (is.null(values)) {
    check_dense_size(graph$n, 4, "this graph", call)
    values <- graph_measure(graph, "directed_clustering", loops = loops, threads = threads)
  }
  per_node(values, graph)
}
