# Betweenness centrality (Freeman 1977) by Brandes' algorithm, native
# (src/centrality). The library gives sums over ordered pairs; this layer
# scales them to the conventions of igraph and NetworkX.

tl_betweenness <- function(network, weights = NULL, normalized = TRUE, edges = FALSE, threads = tl_threads()) {
  call <- sys.call()
  normalized <- check_flag(normalized, "normalized", call)
  edges <- check_flag(edges, "edges", call)
  graph <- betweenness_input(network, weights, call)
  threads <- check_threads(threads, call)
  n <- graph$n
  if (n == 0L) {
    if (edges) return(data.frame(from = integer(0), to = integer(0), betweenness = numeric(0)))
    return(per_node(numeric(0), graph))
  }
  directed <- is_igraph(network) && igraph::is_directed(network)
  out <- .Call(C_betweenness, n, graph$from, graph$to, graph$values, graph$symmetric, directed, edges, threads)
  undirected <- out[[2L]]
  if (edges) {
    # Edge shares of the ordered pairs: over n (n - 1) when normalised (for
    # an undirected graph the two arcs' sums added, so the same as its
    # unordered pairs over n (n - 1) / 2), else halved for an undirected graph.
    scale <- if (normalized) (if (n > 1L) n * (n - 1) else 1) else if (undirected) 2 else 1
    ends <- function(k) if (is.null(graph$names)) k else graph$names[k]
    return(data.frame(from = ends(out[[3L]]), to = ends(out[[4L]]), betweenness = out[[5L]] / scale))
  }
  # Node sums over ordered pairs: over (n - 1) (n - 2) when normalised, the
  # same for either kind of graph (an undirected one's pairs counted twice
  # over twice as many pairs), else halved for an undirected graph. Below
  # three nodes every value is 0, and stays 0.
  scale <- if (normalized) (if (n > 2L) (n - 1) * (n - 2) else 1) else if (undirected) 2 else 1
  per_node(out[[1L]] / scale, graph)
}

# The graph as 0-based edges with their lengths (values NULL for hops), as
# the weighted measures read it (weighted_graph()). Betweenness needs lengths above
# zero, as igraph does: a zero-length edge would make its two ends one place.
betweenness_input <- function(network, weights, call) {
  graph <- as_network_error(weighted_graph(network, weights, NULL, "lengths", call), call)
  keep <- graph$from != graph$to
  graph$from <- as.integer(graph$from[keep])
  graph$to <- as.integer(graph$to[keep])
  if (!is.null(graph$values)) {
    graph$values <- as.double(graph$values[keep])
    zero <- which(graph$values == 0)
    if (length(zero)) {
      k <- zero[[1L]]
      refuse(call, "'weights' must give every edge a length above zero, but the edge [%d, %d] has length 0",
             graph$from[[k]] + 1L, graph$to[[k]] + 1L)
    }
  }
  graph
}
