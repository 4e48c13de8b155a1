# Input checks shared by the exported functions. The native layer tests
# nothing, so everything it relies on is settled here, where the user sees a
# message naming the argument. Each check reports the exported function's
# call, not its own.

refuse <- function(call, fmt, ...) {
  stop(simpleError(sprintf(fmt, ...), call))
}

# Positions in the native layer are 32-bit ints, so n * n must fit one.
max_nodes <- 46340L

# Returns the adjacency matrix as the integer vector .C passes. Only 0 and 1
# are accepted: the native layer treats every value but exactly 1 as no edge,
# so a 2 or a -1 would silently vanish from every measure.
check_adjacency <- function(adj, nonempty = FALSE, call = sys.call(-1L)) {
  if (!is.matrix(adj) || nrow(adj) != ncol(adj)) {
    refuse(call, "'adj' must be a square matrix")
  }
  if (nonempty && nrow(adj) == 0L) {
    refuse(call, "'adj' must have at least one node")
  }
  if (!(is.logical(adj) || is.integer(adj) || is.double(adj))) {
    refuse(call, "'adj' must be a logical, integer or numeric matrix, not %s",
           typeof(adj))
  }
  if (anyNA(adj)) {
    refuse(call, "'adj' must not contain NA")
  }
  if (nrow(adj) > max_nodes) {
    refuse(call, "'adj' has %d nodes; at most %d are supported",
           nrow(adj), max_nodes)
  }
  if (!is.logical(adj)) {
    bad <- adj != 0 & adj != 1
    if (any(bad)) {
      at <- which(bad, arr.ind = TRUE)[1L, ]
      refuse(call, "'adj' must contain only 0 and 1, but adj[%d, %d] is %s",
             at[[1L]], at[[2L]], format(adj[at[[1L]], at[[2L]]]))
    }
  }
  as.integer(adj)
}

# Unit lengths when weights is NULL; otherwise a numeric matrix shaped like
# adj, returned as the double vector .C passes.
check_weights <- function(weights, n, call = sys.call(-1L)) {
  if (is.null(weights)) {
    return(rep(1, n * n))
  }
  if (!is.matrix(weights) || !(is.integer(weights) || is.double(weights))) {
    refuse(call, "'weights' must be a numeric matrix")
  }
  if (!identical(dim(weights), c(n, n))) {
    refuse(call, "'weights' must have the dimensions of 'adj' (%d x %d), not %d x %d",
           n, n, nrow(weights), ncol(weights))
  }
  if (anyNA(weights)) {
    refuse(call, "'weights' must not contain NA or NaN")
  }
  as.double(weights)
}

# A single whole number from lower to upper, returned as an integer.
check_count <- function(x, arg, lower, upper, call = sys.call(-1L)) {
  if (length(x) != 1L || !is.numeric(x) || is.na(x) || x != trunc(x) ||
      x < lower || x > upper) {
    refuse(call, "'%s' must be a single whole number from %s to %s",
           arg, format(lower, scientific = FALSE), format(upper, scientific = FALSE))
  }
  as.integer(x)
}

node_names <- function(adj) {
  if (is.null(rownames(adj))) colnames(adj) else rownames(adj)
}

# Names per-node results after the nodes, where the matrix names them.
per_node <- function(values, adj) {
  names(values) <- node_names(adj)
  values
}
