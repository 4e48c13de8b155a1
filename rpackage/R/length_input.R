# The lengths of a weighted measure: a matrix of lengths beside the graph,
# or lengths made from strengths (weights = "inverse" or "neglog"), those of
# a matrix or of an igraph graph's edge attribute 'weight'. Adds to the graph
# of graph_input() the dense lengths (NULL for length 1 on every edge).

# The native search runs without a cut-off: every path of finite length
# counts, and a length is lost only if a sum overflows. A path has at most
# n - 1 < 2^16 links and a node's mean sums at most n - 1 paths, so with every
# finite length at most 2^992 each sum stays below (n - 1)^2 * 2^992 < 2^1023,
# for every n up to max_nodes.
length_ceiling <- 2^992

strength_rules <- list(
  inverse = list(ok = function(s) s >= 0, range = "of 0 or more", length = function(s) 1 / s),
  neglog = list(ok = function(s) s >= 0 & s <= 1, range = "from 0 to 1", length = function(s) -log(s))
)

# Edge lengths from strengths s, each named by where(k) in a message.
strengths_to_lengths <- function(s, rule_name, where, call) {
  rule <- strength_rules[[rule_name]]
  bad <- which(is.na(s) | !rule$ok(s))
  if (length(bad)) {
    k <- bad[[1L]]
    refuse(call, "weights = \"%s\" needs strengths %s, but %s is %s",
           rule_name, rule$range, where(k), shortest_digits(s[[k]]))
  }
  lengths <- rule$length(as.double(s))
  long <- which(is.finite(lengths) & lengths > length_ceiling)
  if (length(long)) {
    k <- long[[1L]]
    refuse(call, "weights = \"%s\" makes lengths above 2^992 (the most a path can add up) of strengths below 2^-992, but %s is %s",
           rule_name, where(k), shortest_digits(s[[k]]))
  }
  lengths
}

# An igraph graph's edges without its loops, which no weighted measure
# reads, with its numeric edge attribute 'weight'.
igraph_edges_off_diagonal <- function(g, call) {
  e <- igraph_edges(g, call)
  if (!is.null(e$weight) && !is.numeric(e$weight)) {
    refuse(call, "the edge attribute 'weight' of 'adj' must be numeric, not %s", typeof(e$weight))
  }
  keep <- e$from != e$to
  e$from <- e$from[keep]
  e$to <- e$to[keep]
  e$edge <- e$edge[keep]
  if (!is.null(e$weight)) e$weight <- e$weight[keep]
  e
}

# A dense adjacency and lengths from 1-based edges (from -> to, no loops) of
# the given lengths; 0 where there is no edge.
dense_weighted <- function(n, from, to, lengths, names) {
  at <- from + (to - 1) * n
  adj <- matrix(0L, n, n)
  adj[at] <- 1L
  weights <- matrix(0, n, n)
  weights[at] <- lengths
  list(adj = adj, n = n, names = names, lengths = weights)
}

weighted_from_strengths <- function(adj, rule_name, call) {
  if (is_igraph(adj)) {
    e <- igraph_edges_off_diagonal(adj, call)
    if (length(e$from) == 0L) e$weight <- numeric(0)
    if (is.null(e$weight)) {
      refuse(call, "weights = \"%s\" reads the strengths of the edge attribute 'weight', which 'adj' lacks",
             rule_name)
    }
    check_dense_size(e$n, 12, "this igraph graph", call)
    lengths <- strengths_to_lengths(e$weight, rule_name,
                                    function(k) sprintf("E(adj)$weight[%d]", e$edge[[k]]), call)
    return(dense_weighted(e$n, e$from, e$to, lengths, e$names))
  }
  if (is_sparse_matrix(adj)) {
    if (nrow(adj) != ncol(adj)) refuse(call, "'adj' must be square, not %d x %d", nrow(adj), ncol(adj))
    n <- nrow(adj)
    check_dense_size(n, 12, "this sparse matrix", call)
    e <- sparse_entries(adj)
    edge <- (is.na(e$x) | e$x != 0) & e$i != e$j
    i <- e$i[edge]
    j <- e$j[edge]
    s <- e$x[edge]
    names <- e$names
  } else {
    if (!is.matrix(adj) || nrow(adj) != ncol(adj) || !(is.numeric(adj) || is.logical(adj))) {
      refuse(call, "weights = \"%s\" needs 'adj' to be a square numeric matrix of strengths", rule_name)
    }
    n <- nrow(adj)
    if (n > max_nodes) refuse(call, "'adj' has %d nodes; at most %d are supported", n, max_nodes)
    at <- which(is.na(adj) | adj != 0)
    i <- (at - 1L) %% n + 1L
    j <- (at - 1L) %/% n + 1L
    keep <- i != j
    at <- at[keep]
    i <- i[keep]
    j <- j[keep]
    s <- adj[at]
    names <- node_names(dimnames(adj))
  }
  lengths <- strengths_to_lengths(s, rule_name, function(k) sprintf("adj[%d, %d]", i[[k]], j[[k]]), call)
  dense_weighted(n, i, j, lengths, names)
}

# A matrix of lengths beside the graph, as the double matrix the native
# layer reads.
check_length_matrix <- function(weights, n, call) {
  if (is_sparse_matrix(weights)) {
    check_dense_size(n, 12, "'weights'", call)
    weights <- as.matrix(weights)
  }
  if (!is.matrix(weights) || !(is.integer(weights) || is.double(weights))) {
    refuse(call, paste("'weights' must be a numeric matrix of lengths, \"inverse\" or \"neglog\",",
                       "NULL or NA"))
  }
  if (!identical(dim(weights), c(n, n))) {
    refuse(call, "'weights' must have the dimensions of 'adj' (%d x %d), not %d x %d",
           n, n, nrow(weights), ncol(weights))
  }
  if (is.integer(weights)) storage.mode(weights) <- "double"
  weights
}

weighted_input <- function(adj, weights, call) {
  adj <- base_dense(adj)
  if (is_tl_graph(adj)) {
    # Its dense matrix, with its own lengths unless weights says otherwise.
    check_graph_fields(adj, call)
    if (!is.null(adj$lengths)) {
      if (!(is.null(weights) || identical(weights, NA))) {
        refuse(call, "'adj' is a tl_graph with lengths: 'weights' must be NULL (its lengths) or NA (length 1 on every edge)")
      }
      if (is.null(weights)) weights <- as.matrix(adj, weights = TRUE)
    }
    adj <- as.matrix(adj)
  }
  if (is.character(weights) && is.null(dim(weights))) {
    if (length(weights) != 1L || !(weights %in% names(strength_rules))) {
      refuse(call, "'weights' given as a string must be \"inverse\" or \"neglog\"")
    }
    return(weighted_from_strengths(adj, weights, call))
  }
  graph <- graph_input(adj, call)
  unit <- is.null(weights) || identical(weights, NA)
  graph$lengths <- if (unit) NULL else check_length_matrix(weights, graph$n, call)
  if (is.null(graph$lengths) || graph$n == 0L) return(graph)
  bad <- .Call(C_check_lengths, graph$adj, graph$lengths, length_ceiling)
  if (length(bad)) {
    length <- graph$lengths[bad[[1L]], bad[[2L]]]
    rule <- if (is.na(length) || length < 0) {
      "no negative or NaN length on an edge"
    } else {
      "no finite length above 2^992 (the most a path can add up)"
    }
    refuse(call, "'weights' must hold %s, but weights[%d, %d] is %s", rule, bad[[1L]], bad[[2L]],
           shortest_digits(length))
  }
  graph
}
