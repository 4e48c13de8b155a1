# The graph of an exported function, from what R users have: a dense matrix
# of 0 and 1, a sparse matrix of the Matrix package, or an igraph graph. The
# result is a list with the dense matrix the native layer reads (adj), the
# number of nodes (n) and the node names (names, or NULL).

# Sparse matrices and igraph graphs become dense matrices of 4 bytes per
# entry, plus 8 per entry for their lengths: no more than this many bytes.
default_dense_limit <- 2^32

dense_limit <- function(call) {
  limit <- getOption("tessaline.dense_limit", default_dense_limit)
  if (!is.numeric(limit) || length(limit) != 1L || is.na(limit) || limit < 0) {
    refuse(call, "getOption(\"tessaline.dense_limit\") must be a single number of bytes")
  }
  limit
}

check_dense_size <- function(n, bytes_per_entry, what, call) {
  if (n > max_nodes) {
    refuse(call, "'adj' has %d nodes; at most %d are supported", n, max_nodes)
  }
  bytes <- bytes_per_entry * as.double(n)^2
  limit <- dense_limit(call)
  if (bytes > limit) {
    refuse(call, paste("the dense form of %s of %d nodes needs %.3g GB, above the limit of %.3g GB;",
                       "options(tessaline.dense_limit = ) sets it in bytes"),
           what, n, bytes / 1e9, limit / 1e9)
  }
}

is_sparse_matrix <- function(x) isS4(x) && methods::is(x, "sparseMatrix")
is_igraph <- function(x) inherits(x, "igraph")

# The stored entries of a sparse matrix, in column-major order, as 1-based
# rows, columns and values (TRUE for a pattern matrix).
sparse_entries <- function(x) {
  x <- methods::as(methods::as(methods::as(x, "CsparseMatrix"), "generalMatrix"), "TsparseMatrix")
  values <- if (methods::.hasSlot(x, "x")) x@x else rep(TRUE, length(x@i))
  list(i = x@i + 1L, j = x@j + 1L, x = values, names = node_names(dimnames(x)))
}

node_names <- function(dimnames) {
  if (is.null(dimnames[[1L]])) dimnames[[2L]] else dimnames[[1L]]
}

# A dense adjacency from 1-based edges (from -> to), each placed once.
dense_adjacency <- function(n, from, to) {
  adj <- matrix(0L, n, n)
  adj[from + (to - 1) * n] <- 1L
  adj
}

check_dense_adjacency <- function(adj, call) {
  if (!is.matrix(adj) || nrow(adj) != ncol(adj)) {
    refuse(call, "'adj' must be a square matrix, a sparse matrix of the Matrix package or an igraph graph")
  }
  if (!(is.logical(adj) || is.integer(adj) || is.double(adj))) {
    refuse(call, "'adj' must be a logical, integer or numeric matrix, not %s", typeof(adj))
  }
  if (nrow(adj) > max_nodes) {
    refuse(call, "'adj' has %d nodes; at most %d are supported", nrow(adj), max_nodes)
  }
  bad <- .Call(C_check_adjacency, adj)
  if (length(bad)) {
    refuse(call, "'adj' must contain only 0 and 1, but adj[%d, %d] is %s",
           bad[[1L]], bad[[2L]], shortest_digits(adj[bad[[1L]], bad[[2L]]]))
  }
}

adjacency_from_sparse <- function(adj, call) {
  if (nrow(adj) != ncol(adj)) refuse(call, "'adj' must be square, not %d x %d", nrow(adj), ncol(adj))
  n <- nrow(adj)
  check_dense_size(n, 4, "this sparse matrix", call)
  e <- sparse_entries(adj)
  bad <- which(is.na(e$x) | (e$x != 0 & e$x != 1))
  if (length(bad)) {
    k <- bad[[1L]]
    refuse(call, "'adj' must contain only 0 and 1, but adj[%d, %d] is %s",
           e$i[[k]], e$j[[k]], shortest_digits(e$x[[k]]))
  }
  edge <- e$x == 1
  list(adj = dense_adjacency(n, e$i[edge], e$j[edge]), n = n, names = e$names)
}

# An igraph graph's edges as 1-based ends, both ways for an undirected graph
# (a loop once), and its weight attribute beside each.
igraph_edges <- function(g, call) {
  if (!requireNamespace("igraph", quietly = TRUE)) {
    refuse(call, "'adj' is an igraph graph, but the igraph package is not installed")
  }
  if (igraph::any_multiple(g)) {
    refuse(call, "'adj' has multiple edges between the same nodes; igraph::simplify() merges them")
  }
  ends <- igraph::as_edgelist(g, names = FALSE)
  weight <- igraph::edge_attr(g, "weight")
  index <- seq_len(nrow(ends))
  from <- ends[, 1L]
  to <- ends[, 2L]
  if (!igraph::is_directed(g)) {
    back <- from != to
    index <- c(index, index[back])
    from <- c(ends[, 1L], ends[back, 2L])
    to <- c(ends[, 2L], ends[back, 1L])
  }
  list(n = igraph::vcount(g), from = from, to = to, edge = index,
       weight = if (is.null(weight)) NULL else weight[index],
       names = igraph::vertex_attr(g, "name"))
}

adjacency_from_igraph <- function(g, call) {
  e <- igraph_edges(g, call)
  check_dense_size(e$n, 4, "this igraph graph", call)
  list(adj = dense_adjacency(e$n, e$from, e$to), n = e$n, names = e$names)
}

# The graph of an unweighted measure.
graph_input <- function(adj, call) {
  if (is_igraph(adj)) return(adjacency_from_igraph(adj, call))
  if (is_sparse_matrix(adj)) return(adjacency_from_sparse(adj, call))
  check_dense_adjacency(adj, call)
  list(adj = adj, n = nrow(adj), names = node_names(dimnames(adj)))
}
