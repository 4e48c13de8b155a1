# Thresholding a similarity matrix (a correlation matrix, say) into graphs:
# the strongest pairs to a density, or every pair from a value, with an
# optional maximum-spanning-tree backbone. The ranking, the tree and the
# selection are native (src/thresholding); this layer checks the matrix,
# turns densities into edge counts and names the results.

th_similarity <- function(x, call) {
  if (isS4(x) && methods::is(x, "Matrix")) x <- as.matrix(x)
  if (!is.matrix(x) || !(is.numeric(x) || is.logical(x))) {
    refuse(call, "'x' must be a numeric matrix of similarities, such as a correlation matrix")
  }
  if (nrow(x) != ncol(x)) refuse(call, "'x' must be square, not %d x %d", nrow(x), ncol(x))
  n <- nrow(x)
  if (n == 0L) refuse(call, "'x' must have at least one node")
  if (n > max_nodes) refuse(call, "'x' has %d nodes; at most %d are supported", n, max_nodes)
  storage.mode(x) <- "double"
  off <- row(x) != col(x)
  bad <- which(off & !is.finite(x), arr.ind = TRUE)
  if (nrow(bad)) {
    refuse(call, "'x' must have finite entries off the diagonal, but x[%d, %d] is %s",
           bad[1L, 1L], bad[1L, 2L], shortest_digits(x[bad[1L, 1L], bad[1L, 2L]]))
  }
  t_x <- t(x)
  bad <- which(off & x != t_x, arr.ind = TRUE)
  if (nrow(bad)) {
    i <- bad[1L, 1L]
    j <- bad[1L, 2L]
    refuse(call, "'x' must be symmetric, but x[%d, %d] is %s and x[%d, %d] is %s",
           i, j, shortest_digits(x[i, j]), j, i, shortest_digits(x[j, i]))
  }
  x
}

# The levels asked for: densities in (0, 1], or finite values.
th_levels <- function(density, value, call) {
  if (is.null(density) == is.null(value)) refuse(call, "give exactly one of 'density' and 'value'")
  if (!is.null(density)) {
    if (!is.numeric(density) || length(density) == 0L || anyNA(density) ||
        any(density <= 0 | density > 1)) {
      refuse(call, "'density' must be one or more numbers in (0, 1], not %s",
             paste(vapply(as.list(density), shortest_digits, ""), collapse = ", "))
    }
    return(list(by = "density", levels = as.double(density)))
  }
  if (!is.numeric(value) || length(value) == 0L || any(!is.finite(value))) {
    refuse(call, "'value' must be one or more finite numbers, not %s",
           paste(vapply(as.list(value), shortest_digits, ""), collapse = ", "))
  }
  list(by = "value", levels = as.double(value))
}

tl_threshold <- function(x, density = NULL, value = NULL, signed = FALSE, backbone = FALSE) {
  call <- sys.call()
  x <- th_similarity(x, call)
  asked <- th_levels(density, value, call)
  signed <- check_flag(signed, "signed", call)
  backbone <- check_flag(backbone, "backbone", call)
  n <- nrow(x)
  pairs <- n * (n - 1) / 2
  names <- node_names(dimnames(x))
  if (asked$by == "density") {
    counts <- round(asked$levels * pairs)
    short <- backbone & counts < n - 1
    if (any(short)) {
      warning(simpleWarning(sprintf(paste(
        "'density' %s asks for %s edges, fewer than the %d of the backbone;",
        "the whole backbone is kept"),
        format(asked$levels[short][[1L]]), format(counts[short][[1L]]), n - 1L), call))
    }
    out <- .Call(C_threshold, x, signed, backbone, counts, NULL)
  } else {
    out <- .Call(C_threshold, x, signed, backbone, NULL, asked$levels)
  }
  graphs <- lapply(out, function(g) {
    adjacency <- g[[1L]]
    strengths <- g[[2L]]
    if (!is.null(names)) dimnames(adjacency) <- dimnames(strengths) <- list(names, names)
    edges <- sum(adjacency) / 2
    attr(adjacency, "strengths") <- strengths
    attr(adjacency, "edges") <- edges
    attr(adjacency, "density") <- if (pairs > 0) edges / pairs else NA_real_
    adjacency
  })
  if (length(graphs) == 1L) return(graphs[[1L]])
  names(graphs) <- as.character(asked$levels)
  graphs
}
