# Thresholding a similarity matrix (a correlation matrix, say) into graphs:
# the strongest pairs to a density, or every pair from a value, with an
# optional maximum-spanning-tree backbone. The ranking, the tree and the
# selection are native (src/thresholding); this layer checks the matrix,
# turns densities into edge counts and names the results. From an n x T
# matrix of time series ('series') the correlations are formed natively by
# blocks and only the kept pairs come back, as edge lists; the dense form is
# built from them only when it fits the package's dense limit.

th_similarity <- function(x, call) {
  if (isS4(x) && methods::is(x, "Matrix")) x <- as.matrix(x)
  if (!is.matrix(x) || !(is.numeric(x) || is.logical(x))) {
    refuse(call, "'x' must be a numeric matrix of similarities, such as a correlation matrix")
  }
  if (nrow(x) != ncol(x)) {
    refuse(call, "'x' must be square, not %d x %d (time series, one node per row, go in 'series')",
           nrow(x), ncol(x))
  }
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
  # Symmetric to the last few bits, as a matrix formed by another tool in
  # another order of operations is (numpy.corrcoef, crossprod(X) / n): the
  # native code reads the upper triangle alone, x[i, j] with i < j.
  t_x <- t(x)
  differ <- which(off & x != t_x)
  a <- x[differ]
  b <- t_x[differ]
  bad <- differ[abs(a - b) > symmetry_ulps * .Machine$double.eps * pmax(abs(a), abs(b))]
  if (length(bad)) {
    at <- arrayInd(bad[[1L]], dim(x))
    i <- at[1L, 1L]
    j <- at[1L, 2L]
    refuse(call, paste("'x' must be symmetric (to %d * .Machine$double.eps relative), but x[%d, %d] is %s",
                       "and x[%d, %d] is %s; (x + t(x)) / 2 is its symmetric part"),
           symmetry_ulps, i, j, shortest_digits(x[i, j]), j, i, shortest_digits(x[j, i]))
  }
  x
}


# The edge count at density d of 'pairs' pairs: the double product d * pairs
# (one rounding; BCT's (n^2 - n) * d / 2 is the same double, twice the
# product halved exactly) rounded half up, as MATLAB's round() does for a
# positive number. floor(p + 0.5) would be off where p + 0.5 rounds up (p =
# 0.49999999999999994); p - floor(p) is exact, so a half is told exactly.
th_edge_counts <- function(density, pairs) {
  product <- density * pairs
  whole <- floor(product)
  whole + (product - whole >= 0.5)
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

# The n x T matrix of time series, nodes as rows: finite, each row with at
# least two distinct values. Nothing of size n x n is made here.
th_series <- function(series, call) {
  if (isS4(series) && methods::is(series, "Matrix")) series <- as.matrix(series)
  if (!is.matrix(series) || !(is.numeric(series) || is.logical(series))) {
    refuse(call, "'series' must be a numeric matrix of time series, one node per row")
  }
  if (nrow(series) == 0L) refuse(call, "'series' must have at least one node (row)")
  if (ncol(series) < 2L) refuse(call, "'series' must have at least two time points (columns), not %d", ncol(series))
  storage.mode(series) <- "double"
  bad <- which(!is.finite(series), arr.ind = TRUE)
  if (nrow(bad)) {
    refuse(call, "'series' must have finite entries, but series[%d, %d] is %s",
           bad[1L, 1L], bad[1L, 2L], shortest_digits(series[bad[1L, 1L], bad[1L, 2L]]))
  }
  constant <- which(rowSums(series != series[, 1L]) == 0)
  if (length(constant)) {
    refuse(call, "'series' row %d is constant: its correlations are undefined", constant[[1L]])
  }
  series
}

# Graphs as edge lists: the kept pairs strongest first (i < j), as the
# native series path gives them and as the dense graphs are ranked.
th_edge_list <- function(from, to, strength, n, names) {
  edges <- data.frame(from = from, to = to, strength = strength)
  pairs <- n * (n - 1) / 2
  attr(edges, "nodes") <- if (is.null(names)) n else names
  attr(edges, "edges") <- nrow(edges)
  attr(edges, "density") <- if (pairs > 0) nrow(edges) / pairs else NA_real_
  edges
}

th_dense_to_edges <- function(g, names) {
  at <- which(upper.tri(g) & g == 1L, arr.ind = TRUE)
  strength <- attr(g, "strengths")[at]
  o <- order(-strength, at[, 1L], at[, 2L])
  th_edge_list(unname(at[o, 1L]), unname(at[o, 2L]), strength[o], nrow(g), names)
}

th_edges_to_dense <- function(e, n, names) {
  adjacency <- matrix(0L, n, n)
  strengths <- matrix(0, n, n)
  at <- cbind(e[[1L]], e[[2L]])
  adjacency[at] <- adjacency[at[, 2:1, drop = FALSE]] <- 1L
  strengths[at] <- strengths[at[, 2:1, drop = FALSE]] <- e[[3L]]
  th_dense_graph(adjacency, strengths, names)
}

th_dense_graph <- function(adjacency, strengths, names) {
  n <- nrow(adjacency)
  pairs <- n * (n - 1) / 2
  if (!is.null(names)) dimnames(adjacency) <- dimnames(strengths) <- list(names, names)
  edges <- sum(adjacency) / 2
  attr(adjacency, "strengths") <- strengths
  attr(adjacency, "edges") <- edges
  attr(adjacency, "density") <- if (pairs > 0) edges / pairs else NA_real_
  adjacency
}

# The warnings of graphs that differ from what was asked: a backbone that is
# a forest (the non-zero strengths leave the nodes in several parts), a
# density below the backbone's edges (the whole backbone is kept), and a
# density above the pairs of non-zero strength (those are kept, and the
# graph has the density it reaches).
th_warn_short <- function(asked, counts, graphs, backbone, tree_edges, n, pairs, what, call) {
  warn <- function(...) warning(simpleWarning(sprintf(...), call))
  if (backbone && n > 1L && tree_edges < n - 1L) {
    warn(paste("the non-zero strengths of '%s' leave its %d nodes in %d parts: the backbone is a",
               "spanning forest of %d edges, and every graph has %d components or more"),
         what, n, n - tree_edges, tree_edges, n - tree_edges)
  }
  if (is.null(counts)) return(invisible())
  edges <- vapply(graphs, function(g) as.double(attr(g, "edges")), 0)
  above <- backbone & counts < tree_edges
  if (any(above)) {
    warn("'density' %s asks for %s edges, fewer than the %d of the backbone; the whole backbone is kept",
         format(asked$levels[above][[1L]]), format(counts[above][[1L]]), tree_edges)
  }
  short <- edges < counts
  if (any(short)) {
    k <- which(short)[[1L]]
    warn(paste("'density' %s asks for %s edges, but '%s' has only %s pairs of non-zero strength;",
               "all are kept, and the graph's density is %s (attr \"density\")"),
         paste(format(asked$levels[short]), collapse = ", "), paste(format(counts[short]), collapse = ", "),
         what, format(edges[[k]]), format(edges[[k]] / pairs, digits = 4))
  }
}

tl_threshold <- function(x, density = NULL, value = NULL, signed = FALSE, backbone = FALSE,
                         series = NULL, form = c("matrix", "edges"), threads = tl_threads()) {
  call <- sys.call()
  if (missing(x) == is.null(series)) {
    refuse(call, "give exactly one of 'x' (a similarity matrix) and 'series' (time series, one node per row)")
  }
  if (!is.character(form) || length(form) < 1L || !form[[1L]] %in% c("matrix", "edges")) {
    refuse(call, "'form' must be \"matrix\" or \"edges\"")
  }
  form <- form[[1L]]
  if (is.null(series)) {
    x <- th_similarity(x, call)
    n <- nrow(x)
    names <- node_names(dimnames(x))
  } else {
    series <- th_series(series, call)
    n <- nrow(series)
    names <- rownames(series)
  }
  asked <- th_levels(density, value, call)
  signed <- check_flag(signed, "signed", call)
  backbone <- check_flag(backbone, "backbone", call)
  threads <- check_threads(threads, call)
  pairs <- n * (n - 1) / 2
  if (form == "matrix" && !is.null(series)) {
    bytes <- 12 * as.double(n)^2 * length(asked$levels)
    limit <- dense_limit(call)
    if (n > max_nodes || bytes > limit) {
      refuse(call, paste("the dense graphs of 'series' with %d nodes need %.3g GB, above the limit of %.3g GB;",
                         "form = \"edges\" returns edge lists instead"), n, bytes / 1e9, limit / 1e9)
    }
  }
  counts <- if (asked$by == "density") th_edge_counts(asked$levels, pairs)
  values <- if (is.null(counts)) asked$levels
  if (is.null(series)) {
    out <- .Call(C_threshold, x, signed, backbone, counts, values)
    graphs <- lapply(out, function(g) {
      graph <- th_dense_graph(g[[1L]], g[[2L]], names)
      if (form == "edges") th_dense_to_edges(graph, names) else graph
    })
  } else {
    out <- .Call(C_threshold_series, series, signed, backbone, counts, values, threads)
    graphs <- lapply(out, function(e) {
      if (form == "edges") th_edge_list(e[[1L]], e[[2L]], e[[3L]], n, names) else th_edges_to_dense(e, n, names)
    })
  }
  th_warn_short(asked, counts, graphs, backbone, attr(out, "backbone_edges"), n, pairs,
                if (is.null(series)) "x" else "series", call)
  # Not "density_requested": attr(g, "density") matches a prefix of an
  # attribute's name when no attribute has that name exactly.
  if (!is.null(counts)) {
    graphs <- Map(function(g, d) {
      attr(g, "requested_density") <- d
      g
    }, graphs, asked$levels)
  }
  if (length(graphs) == 1L) return(graphs[[1L]])
  names(graphs) <- as.character(asked$levels)
  graphs
}

# The Pearson correlations of the rows of 'series' exactly as the series
# path of tl_threshold() forms them; tl_threshold(series_correlations(s))
# keeps the same pairs as tl_threshold(series = s).
series_correlations <- function(series, threads = tl_threads()) {
  call <- sys.call()
  series <- th_series(series, call)
  if (nrow(series) > max_nodes) refuse(call, "'series' has %d rows; at most %d fit a matrix", nrow(series), max_nodes)
  r <- .Call(C_series_correlations, series, check_threads(threads, call))
  if (!is.null(rownames(series))) dimnames(r) <- list(rownames(series), rownames(series))
  r
}
