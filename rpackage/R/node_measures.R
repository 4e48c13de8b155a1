tl_degree <- function(adj, loops = FALSE, nodes = NULL) {
  call <- sys.call()
  graph <- measure_input(adj, nodes, call)
  loops <- check_flag(loops, "loops", call)
  if (is_sparse_form(graph)) {
    if (graph$n == 0L) return(per_node(numeric(0), graph))
    return(per_node(sparse_measure(graph, "degree", loops = loops), graph))
  }
  per_node(.Call(C_degree, graph$adj, loops), graph)
}

# The sparse form counts triangles of a symmetric graph; any other graph is
# measured by its dense matrix, where its size allows. With strengths, a
# sparse matrix, an igraph graph or an edge list is measured on its edges.
tl_clustering <- function(adj, loops = FALSE, threads = tl_threads(), weights = NULL, nodes = NULL) {
  call <- sys.call()
  sparse <- is_sparse_input(adj) || !is.null(nodes)
  graph <- if (is.null(weights)) {
    measure_input(adj, nodes, call)
  } else if (sparse) {
    sparse_weighted_input(adj, weights, nodes, "strengths", call)
  } else {
    graph_input(adj, call)
  }
  loops <- check_flag(loops, "loops", call)
  threads <- check_threads(threads, call)
  if (!is.null(weights)) {
    if (loops) refuse(call, "the weighted clustering leaves loops out: 'loops' must be FALSE with 'weights'")
    if (graph$n == 0L) return(per_node(numeric(0), graph))
    if (sparse) return(per_node(sparse_weighted(graph, "clustering", threads, call = call), graph))
    return(per_node(weighted_clustering(adj, weights, graph, threads, call), graph))
  }
  if (is_sparse_form(graph)) {
    if (graph$n == 0L) return(per_node(numeric(0), graph))
    values <- sparse_measure(graph, "clustering", loops = loops, threads = threads)
    if (!is.null(values)) return(per_node(values, graph))
    graph <- densify(graph, 4, call)
  }
  per_node(.Call(C_clustering, graph$adj, loops, threads), graph)
}
