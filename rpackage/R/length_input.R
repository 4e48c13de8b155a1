# The lengths of a weighted measure: a matrix of lengths beside the graph,
# the weight attribute of an igraph graph, or lengths made from strengths
# (weights = "inverse" or "neglog"). Adds to the graph of graph_input() the
# dense lengths (NULL for length 1 on every edge) and the power of two that
# the native layer scales them by (exponent).

# The native search counts a path of 100000 or more as absent. Lengths whose
# longest possible path, (n - 1) times the longest edge, reaches this bound
# are scaled by a power of two below it, with room to spare for rounding.
scale_bound <- 65536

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
           rule_name, rule$range, where(k), full_precision(s[[k]]))
  }
  rule$length(as.double(s))
}

# An igraph graph's edges without its loops, which no weighted measure
# reads.
igraph_edges_off_diagonal <- function(g, call) {
  e <- igraph_edges(g, call)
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

# The weight attribute of an igraph graph, read as lengths.
weighted_from_igraph <- function(adj, call) {
  e <- igraph_edges_off_diagonal(adj, call)
  if (is.null(e$weight)) return(NULL)
  bad <- which(is.na(e$weight) | e$weight < 0)
  if (length(bad)) {
    k <- bad[[1L]]
    refuse(call, "'adj' must have no negative or NaN edge length, but E(adj)$weight[%d] is %s",
           e$edge[[k]], full_precision(e$weight[[k]]))
  }
  check_dense_size(e$n, 12, "this igraph graph", call)
  dense_weighted(e$n, e$from, e$to, as.double(e$weight), e$names)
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

# The power of two that keeps every possible path below the cut-off, with
# every scaled length still in the normal range (so the scaling stays exact)
# and the efficiency's sum of 1 / d below overflow.
choose_exponent <- function(n, largest, least_positive, call) {
  bound <- (n - 1) * largest
  if (bound < scale_bound) return(0L)
  exponent <- max(0, ceiling(log2(bound / scale_bound)))
  while (bound * 2^-exponent >= scale_bound) exponent <- exponent + 1
  fits <- largest <= 2^970 &&
    log2(least_positive) - exponent >= log2(as.double(n) * (n - 1)) - 1020
  if (!fits) {
    refuse(call, paste("the edge lengths range from %s to %s, too widely to be scaled exactly below",
                       "the search's cut-off of 100000"),
           full_precision(least_positive), full_precision(largest))
  }
  as.integer(exponent)
}

weighted_input <- function(adj, weights, call) {
  graph <- NULL
  if (is.character(weights) && is.null(dim(weights))) {
    if (length(weights) != 1L || !(weights %in% names(strength_rules))) {
      refuse(call, "'weights' given as a string must be \"inverse\" or \"neglog\"")
    }
    graph <- weighted_from_strengths(adj, weights, call)
  } else if (is.null(weights) && is_igraph(adj)) {
    graph <- weighted_from_igraph(adj, call)
  }
  if (is.null(graph)) {
    graph <- graph_input(adj, call)
    unit <- is.null(weights) || identical(weights, NA)
    graph$lengths <- if (unit) NULL else check_length_matrix(weights, graph$n, call)
  }
  graph$exponent <- 0L
  if (is.null(graph$lengths) || graph$n == 0L) return(graph)
  scan <- .Call(C_check_lengths, graph$adj, graph$lengths)
  bad <- scan[[1L]]
  if (length(bad)) {
    refuse(call, "'weights' must hold no negative or NaN length on an edge, but weights[%d, %d] is %s",
           bad[[1L]], bad[[2L]], full_precision(graph$lengths[bad[[1L]], bad[[2L]]]))
  }
  graph$exponent <- choose_exponent(graph$n, scan[[2L]], scan[[3L]], call)
  graph
}
