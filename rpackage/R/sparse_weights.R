# The weighted measures of a sparse matrix, an igraph graph or an edge list:
# the graph's 0-based edges as measure_input() gives them (loops left out,
# which no weighted measure reads), with one length (or strength) beside
# each edge, never an n x n matrix. The native routine reads each edge once,
# both ways when the graph is symmetric (an undirected igraph graph, an edge
# list), and gives the bits of the dense form of the same graph.

is_sparse_input <- function(adj) is_igraph(adj) || is_sparse_matrix(adj) || is_edge_list(adj)

# The edges and their values, for lengths (kind "lengths") or strengths
# ("strengths"); values NULL for length 1 on every edge.
sparse_weighted_input <- function(adj, weights, nodes, kind, call) {
  if (kind == "lengths" && (is.null(weights) || identical(weights, NA))) {
    graph <- measure_input(adj, nodes, call)
    graph$values <- NULL
    return(graph)
  }
  if (!is.null(nodes) && !is_edge_list(adj)) {
    refuse(call, "'nodes' is the number of nodes of an edge list; 'adj' is not one")
  }
  rule <- if (is.character(weights) && is.null(dim(weights)) && kind == "lengths") weights
  if (!is.null(rule) && (length(rule) != 1L || !(rule %in% names(strength_rules)))) {
    refuse(call, "'weights' given as a string must be \"inverse\" or \"neglog\"")
  }
  attribute <- if (is.character(weights) && kind == "strengths") weights
  if (is_edge_list(adj)) {
    third <- ncol(adj) == 3L
    graph <- sparse_from_edge_list(if (third) adj[, 1:2, drop = FALSE] else adj, nodes, call)
    if (!is.null(attribute)) {
      refuse(call, "'weights' names an edge attribute only when 'adj' is an igraph graph")
    }
    if (third && is.null(rule)) {
      refuse(call, paste("'adj' has a third column: weights = \"inverse\" or \"neglog\" reads it as strengths,",
                         "a vector of one value per row gives the edges' values"))
    }
    if (!is.null(rule) && !third) {
      refuse(call, "weights = \"%s\" reads strengths from a third column of 'adj', which it lacks", rule)
    }
    values <- if (third) adj[, 3L, drop = TRUE] else edge_values(weights, length(graph$from), "rows of 'adj'", call)
    where <- function(k) sprintf("adj[%d, 3]", k)
    if (!third) where <- function(k) sprintf("weights[%d]", k)
  } else if (is_igraph(adj)) {
    check_igraph(adj, call)
    graph <- sparse_from_igraph(adj, call)
    if (!is.null(attribute)) {
      if (length(attribute) != 1L || is.na(attribute) || !(attribute %in% igraph::edge_attr_names(adj))) {
        refuse(call, "'weights' = %s is not an edge attribute of 'adj'", shortest_digits(attribute[[1L]]))
      }
      values <- igraph::edge_attr(adj, attribute)
      if (!is.numeric(values)) refuse(call, "the edge attribute %s must be numeric", shortest_digits(attribute))
      where <- function(k) sprintf("E(adj)$%s[%d]", attribute, k)
    } else if (!is.null(rule)) {
      values <- igraph::edge_attr(adj, "weight")
      if (is.null(values) && length(graph$from)) {
        refuse(call, "weights = \"%s\" reads the strengths of the edge attribute 'weight', which 'adj' lacks", rule)
      }
      if (!is.null(values) && !is.numeric(values)) {
        refuse(call, "the edge attribute 'weight' of 'adj' must be numeric, not %s", typeof(values))
      }
      values <- as.double(values)
      where <- function(k) sprintf("E(adj)$weight[%d]", k)
    } else if (is.matrix(weights) || is_sparse_matrix(weights)) {
      values <- values_at_edges(weights, graph, call)
      where <- function(k) sprintf("weights[%d, %d]", graph$from[[k]] + 1L, graph$to[[k]] + 1L)
    } else {
      values <- edge_values(weights, length(graph$from), "edges of 'adj'", call)
      where <- function(k) sprintf("weights[%d]", k)
    }
  } else {
    if (!is.null(attribute)) {
      refuse(call, "'weights' names an edge attribute only when 'adj' is an igraph graph")
    }
    graph <- if (is.null(rule)) sparse_from_matrix(adj, call) else strengths_of_matrix(adj, call)
    values <- if (is.null(rule)) values_at_edges(weights, graph, call) else graph$strengths
    where <- function(k) sprintf("%s[%d, %d]", if (is.null(rule)) "weights" else "adj",
                                 graph$from[[k]] + 1L, graph$to[[k]] + 1L)
  }
  keep <- graph$from != graph$to
  values <- as.double(values)
  if (!is.null(rule)) {
    kept <- which(keep)
    values[kept] <- strengths_to_lengths(values[kept], rule, function(k) where(kept[[k]]), call)
  } else if (kind == "strengths") {
    bad <- which(keep & (!is.finite(values) | values < 0))
    if (length(bad)) {
      refuse(call, "'weights' must hold finite strengths of 0 or more on the edges, but %s is %s",
             where(bad[[1L]]), shortest_digits(values[[bad[[1L]]]]))
    }
  } else {
    bad <- which(keep & (is.na(values) | values < 0 | (is.finite(values) & values > length_ceiling)))
    if (length(bad)) {
      k <- bad[[1L]]
      what <- if (is.na(values[[k]]) || values[[k]] < 0) {
        "no negative or NaN length on an edge"
      } else {
        "no finite length above 2^992 (the most a path can add up)"
      }
      refuse(call, "'weights' must hold %s, but %s is %s", what, where(k), shortest_digits(values[[k]]))
    }
  }
  graph$from <- graph$from[keep]
  graph$to <- graph$to[keep]
  graph$values <- values[keep]
  graph$strengths <- NULL
  graph
}

# One value per edge, in the order of the edges.
edge_values <- function(weights, count, what, call) {
  if (!is.numeric(weights) || !is.null(dim(weights)) || length(weights) != count) {
    refuse(call, "'weights' must be a numeric vector of one value per %s (%d), \"inverse\" or \"neglog\"",
           what, count)
  }
  weights
}

# The values of a matrix of lengths, dense or sparse, at the edges of the
# graph; 0 where a sparse matrix stores nothing.
values_at_edges <- function(weights, graph, call) {
  n <- graph$n
  if (!(is.matrix(weights) || is_sparse_matrix(weights))) {
    refuse(call, paste("'weights' must be a numeric matrix of lengths, \"inverse\" or \"neglog\",",
                       "NULL or NA"))
  }
  if (!identical(as.integer(dim(weights)), c(n, n))) {
    refuse(call, "'weights' must have the dimensions of 'adj' (%d x %d), not %d x %d",
           n, n, nrow(weights), ncol(weights))
  }
  if (is.matrix(weights)) {
    if (!(is.integer(weights) || is.double(weights))) {
      refuse(call, "'weights' must be a numeric matrix of lengths, \"inverse\" or \"neglog\", NULL or NA")
    }
    return(as.double(weights[cbind(graph$from + 1L, graph$to + 1L)]))
  }
  w <- methods::as(methods::as(weights, "CsparseMatrix"), "generalMatrix")
  stored <- if (methods::.hasSlot(w, "x")) as.double(w@x) else rep(1, length(w@i))
  at <- match(graph$from + as.double(graph$to) * n, w@i + rep.int(seq_len(n) - 1, diff(w@p)) * as.double(n))
  values <- stored[at]
  values[is.na(at)] <- 0
  values
}

# The edges of a sparse matrix of strengths: every stored entry that is not
# 0 (a NA included, which the rule then refuses), with its strength.
strengths_of_matrix <- function(adj, call) {
  if (nrow(adj) != ncol(adj)) refuse(call, "'adj' must be square, not %d x %d", nrow(adj), ncol(adj))
  n <- nrow(adj)
  adj <- methods::as(methods::as(adj, "CsparseMatrix"), "generalMatrix")
  to <- rep.int(seq_len(n) - 1L, diff(adj@p))
  from <- adj@i
  x <- if (methods::.hasSlot(adj, "x")) as.double(adj@x) else rep(1, length(from))
  edge <- is.na(x) | x != 0
  graph <- sparse_form(n, from[edge], to[edge], FALSE, node_names(dimnames(adj)))
  graph$strengths <- x[edge]
  graph
}

# A weighted measure of the sparse form; an undirected measure's refusal of
# an edge without its reverse, or of values that differ both ways, names
# what the user passed.
sparse_weighted <- function(graph, measure, threads, distances = FALSE, call = NULL, what = "'weights'") {
  out <- .Call(C_sparse_weighted, measure, graph$n, graph$from, graph$to, graph$values, graph$symmetric,
               threads, distances)
  if (!is.integer(out)) return(out)
  refuse_asymmetry(out, graph, call, what)
}

# The refusal of a native routine's fault (kind, i, j) in an undirected
# measure's edge list: kind 1 an edge without its reverse (in 'network',
# named as the user passed it), 2 values that differ both ways (in what).
refuse_asymmetry <- function(fault, graph, call, what, network = "'adj'") {
  i <- fault[[2L]]
  j <- fault[[3L]]
  if (fault[[1L]] == 1L) {
    refuse(call, "%s must be undirected (a symmetric matrix), but it has the edge [%d, %d] without [%d, %d]",
           network, i, j, j, i)
  }
  value <- function(a, b) graph$values[which(graph$from == a - 1L & graph$to == b - 1L)[[1L]]]
  refuse(call, "%s must be the same both ways along an edge, but [%d, %d] is %s and [%d, %d] is %s",
         what, i, j, shortest_digits(value(i, j)), j, i, shortest_digits(value(j, i)))
}
