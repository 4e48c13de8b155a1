# The graph of an exported function, from what R users have: a dense matrix
# of 0 and 1, a sparse matrix of the Matrix package, an igraph graph or (for
# the measures with a sparse form) an edge list. graph_input() gives a list
# with the dense matrix the native layer reads (adj), the number of nodes
# (n) and the node names (names, or NULL); measure_input() gives the 0-based
# edges instead for every form but a dense matrix.

# For graph_input(), sparse matrices and igraph graphs become dense matrices
# of 4 bytes per entry, plus 8 per entry for their lengths: no more than this
# many bytes.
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

# A dense matrix of the Matrix package is read as the base matrix it holds.
base_dense <- function(x) if (isS4(x) && methods::is(x, "denseMatrix")) as.matrix(x) else x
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
  check_matrix_form(adj, call)
  bad <- .Call(C_check_adjacency, adj)
  if (length(bad)) refuse_entry(adj, bad, call)
}

# A square logical, integer or numeric matrix of at most max_nodes nodes.
check_matrix_form <- function(adj, call) {
  if (!is.matrix(adj) || nrow(adj) != ncol(adj)) {
    refuse(call, "'adj' must be a square matrix, a sparse matrix of the Matrix package or an igraph graph")
  }
  if (!(is.logical(adj) || is.integer(adj) || is.double(adj))) {
    refuse(call, "'adj' must be a logical, integer or numeric matrix, not %s", typeof(adj))
  }
  if (nrow(adj) > max_nodes) {
    refuse(call, "'adj' has %d nodes; at most %d are supported", nrow(adj), max_nodes)
  }
}

refuse_entry <- function(adj, bad, call) {
  refuse(call, "'adj' must contain only 0 and 1, but adj[%d, %d] is %s",
         bad[[1L]], bad[[2L]], shortest_digits(adj[bad[[1L]], bad[[2L]]]))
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

# An igraph graph the package can read: igraph is there, and no two edges
# join the same nodes.
check_igraph <- function(g, call) {
  if (!requireNamespace("igraph", quietly = TRUE)) {
    refuse(call, "'adj' is an igraph graph, but the igraph package is not installed")
  }
  if (igraph::any_multiple(g)) {
    refuse(call, "'adj' has multiple edges between the same nodes; igraph::simplify() merges them")
  }
}

# An igraph graph's edges as 1-based ends, both ways for an undirected graph
# (a loop once), and its weight attribute beside each.
igraph_edges <- function(g, call) {
  check_igraph(g, call)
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

# The graph of an unweighted measure, as a dense matrix.
graph_input <- function(adj, call) {
  adj <- base_dense(adj)
  if (is_tl_graph(adj)) {
    check_graph_fields(adj, call)
    return(densify(adj, 4, call))
  }
  if (is_igraph(adj)) return(adjacency_from_igraph(adj, call))
  if (is_sparse_matrix(adj)) return(adjacency_from_sparse(adj, call))
  check_dense_adjacency(adj, call)
  list(adj = adj, n = nrow(adj), names = node_names(dimnames(adj)))
}

# The graph of a hop or node measure that has a sparse form: a dense matrix
# as graph_input() gives it, or, for a tl_graph, a sparse matrix, an igraph
# graph or an edge list, the tl_graph of it (tl_graph.R), whose fields n,
# from, to (0-based, also read to -> from when symmetric), symmetric and
# names are the edges beside the number of nodes and their names, never an
# n x n matrix.
measure_input <- function(adj, nodes, call) {
  if (is_sparse_input(adj) || !is.null(nodes)) return(graph_of(adj, NULL, nodes, NULL, call))
  graph_input(adj, call)
}

# The edges of a sparse matrix, an igraph graph or an edge list, as
# new_graph() takes them.
sparse_input <- function(adj, nodes, call) {
  if (is_igraph(adj)) return(sparse_from_igraph(adj, call))
  if (is_sparse_matrix(adj)) return(sparse_from_matrix(adj, call))
  sparse_from_edge_list(adj, nodes, call)
}

is_sparse_form <- function(graph) !is.null(graph$from)

# A data frame, or a matrix of two columns (or three, the third holding
# weights) that is not square (that one is an adjacency matrix).
is_edge_list <- function(x) {
  is.data.frame(x) || (is.matrix(x) && (ncol(x) == 2L || ncol(x) == 3L) && nrow(x) != ncol(x))
}

sparse_form <- function(n, from, to, symmetric, names) {
  list(n = n, from = from, to = to, symmetric = symmetric, names = names)
}

# Stored entries equal to 1 are edges, those equal to 0 are not, anything
# else is refused.
sparse_from_matrix <- function(adj, call) {
  if (nrow(adj) != ncol(adj)) refuse(call, "'adj' must be square, not %d x %d", nrow(adj), ncol(adj))
  n <- nrow(adj)
  if (!methods::is(adj, "CsparseMatrix") || !methods::is(adj, "generalMatrix")) {
    adj <- methods::as(methods::as(adj, "CsparseMatrix"), "generalMatrix")
  }
  to <- rep.int(seq_len(n) - 1L, diff(adj@p))
  from <- adj@i
  if (methods::.hasSlot(adj, "x")) {
    x <- adj@x
    bad <- which(is.na(x) | (x != 0 & x != 1))
    if (length(bad)) {
      k <- bad[[1L]]
      refuse(call, "'adj' must contain only 0 and 1, but adj[%d, %d] is %s",
             from[[k]] + 1L, to[[k]] + 1L, shortest_digits(x[[k]]))
    }
    if (!all(x == 1)) {
      edge <- x == 1
      from <- from[edge]
      to <- to[edge]
    }
  }
  sparse_form(n, from, to, FALSE, node_names(dimnames(adj)))
}

# An undirected graph's edges once each, read both ways.
sparse_from_igraph <- function(g, call) {
  check_igraph(g, call)
  ends <- igraph::as_edgelist(g, names = FALSE)
  storage.mode(ends) <- "integer"
  sparse_form(igraph::vcount(g), ends[, 1L] - 1L, ends[, 2L] - 1L, !igraph::is_directed(g),
              igraph::vertex_attr(g, "name"))
}

# A two-column edge list of 1-based node numbers, each row an undirected
# edge; a repeated edge counts once. There are 'nodes' nodes, or as many as
# the largest node number.
sparse_from_edge_list <- function(adj, nodes, call) {
  if (ncol(adj) != 2L) {
    refuse(call, "'adj' as an edge list must have two columns, not %d", ncol(adj))
  }
  ends <- list(adj[, 1L, drop = TRUE], adj[, 2L, drop = TRUE])
  most <- 0
  for (side in 1:2) {
    x <- ends[[side]]
    if (!(is.integer(x) || is.double(x))) {
      refuse(call, "'adj' as an edge list must hold node numbers, not %s", class(x)[[1L]])
    }
    # Checked against the limit before anything is allocated for the nodes.
    bad <- which(is.na(x) | x < 1 | x > max_listed_nodes | x != trunc(x))
    if (length(bad)) {
      refuse(call, "'adj' as an edge list must hold whole node numbers from 1 to %d, but adj[%d, %d] is %s",
             max_listed_nodes, bad[[1L]], side, shortest_digits(x[[bad[[1L]]]]))
    }
    if (length(x)) most <- max(most, x)
  }
  if (is.null(nodes)) {
    nodes <- most
  } else {
    nodes <- check_count(nodes, "nodes", 0, max_listed_nodes, call)
    if (nodes < most) {
      refuse(call, "'adj' as an edge list names node %.0f, but 'nodes' is %d", most, nodes)
    }
  }
  sparse_form(as.integer(nodes), as.integer(ends[[1L]]) - 1L, as.integer(ends[[2L]]) - 1L, TRUE, NULL)
}

# The dense matrix of a sparse form, where its size allows.
densify <- function(graph, bytes_per_entry, call) {
  check_dense_size(graph$n, bytes_per_entry, "this graph", call)
  tail <- graph$from + 1L
  head <- graph$to + 1L
  if (graph$symmetric) {
    back <- tail != head
    tail <- c(tail, head[back])
    head <- c(head, graph$from[back] + 1L)
  }
  list(adj = dense_adjacency(graph$n, tail, head), n = graph$n, names = graph$names)
}

# A hop or node measure of a graph of graph_of(), on its native form, built
# once; a sparse form that is not a tl_graph (a reference graph's edges) is
# made one first.
graph_measure <- function(graph, measure, node = NA_integer_, loops = FALSE, threads = 1L) {
  pointer <- graph$pointer
  if (is.null(pointer)) {
    if (!is_tl_graph(graph)) graph <- new_graph(graph$n, graph$from, graph$to, graph$symmetric, graph$names, NULL)
    pointer <- graph_pointer(graph)
  }
  .Call(C_graph_measure, pointer, measure, node, loops, threads)
}
