# A network as the small-world analysis, the propensity and the swaps read
# it: read as every measure reads a graph (graph_forms.R), then reduced to its
# n nodes and its undirected edges {i, j}, i < j, once each, as 1-based ends
# two per edge, ordered by j, then i (the column-major order of the upper
# triangle of its matrix), with a length and a strength beside each edge
# where it has them. The reference graphs are drawn from that order, so every
# form of one network gives the same references and the same bits. And back:
# a graph of such edges in the form the network came in.

# list(n, ends, names, lengths, strengths): lengths (NULL for 1 on every
# edge) from 'weights' as the weighted measures take it, when lengths is
# TRUE; strengths beside them for weights = "inverse" or "neglog". Loops are
# dropped; an arc without its reverse, or a length that differs both ways
# along an edge, is refused by name.
sw_read <- function(network, weights, call, lengths = TRUE) {
  graph <- as_network_error(if (lengths) {
    weighted_graph(network, weights, NULL, "lengths", call)
  } else {
    graph_of(network, NULL, NULL, NULL, call)
  }, call)
  n <- graph$n
  if (as.double(n)^2 > 2^52) {
    refuse(call, "'network' has %d nodes; the small-world analysis takes at most %d", n, as.integer(2^26))
  }
  from <- graph$from + 1
  to <- graph$to + 1
  values <- graph$values
  strengths <- graph$strengths
  loop <- from == to
  if (any(loop)) {
    from <- from[!loop]
    to <- to[!loop]
    if (!is.null(values)) values <- values[!loop]
    if (!is.null(strengths)) strengths <- strengths[!loop]
  }
  # Of several arcs at fault, the first in the matrix's column-major order
  # is named, as a reader of the matrix finds it.
  first_in_matrix <- function(at) at[order(to[at], from[at])[[1L]]]
  if (!graph$symmetric) {
    # Each arc's key i * n + j beside its reverse's: exact in doubles, as
    # n^2 < 2^52.
    back <- match((from - 1) * n + to, (to - 1) * n + from)
    lonely <- which(is.na(back))
    if (length(lonely)) {
      k <- first_in_matrix(lonely)
      refuse(call, "'network' must be undirected (a symmetric matrix), but it has the edge [%d, %d] without [%d, %d]",
             from[[k]], to[[k]], to[[k]], from[[k]])
    }
  }
  low <- pmin(from, to)
  high <- pmax(from, to)
  key <- (high - 1) * n + low
  if (!is.null(values)) {
    # Every arc of one edge (both ways, or a row listed twice) must carry the
    # same length: the references carry one per edge.
    same <- match(key, key)
    differ <- which(values != values[same])
    if (length(differ)) {
      k <- first_in_matrix(c(differ, same[differ]))
      other <- if (k %in% differ) same[[k]] else differ[match(k, same[differ])]
      what <- if (is_tl_graph(network) && is.null(weights)) {
        "the lengths of 'network'"
      } else if (is.character(weights)) {
        "the lengths made of the strengths of 'network'"
      } else {
        "'weights'"
      }
      refuse(call, "%s must be the same both ways along an edge, but [%d, %d] is %s and [%d, %d] is %s%s", what,
             from[[k]], to[[k]], shortest_digits(values[[k]]), from[[other]], to[[other]],
             shortest_digits(values[[other]]),
             if (is.character(weights)) "; (x + t(x)) / 2 is the symmetric part of a matrix x" else "")
    }
  }
  order <- order(key)
  order <- order[!duplicated(key[order])]
  list(n = n, ends = as.integer(rbind(low[order], high[order])), names = graph$names,
       lengths = if (!is.null(values)) values[order], strengths = if (!is.null(strengths)) strengths[order])
}

# The edges among the kept nodes (ascending), renumbered 1..length(kept):
# the order by higher end, then lower, survives the renumbering, as the
# matrix's rows and columns keep their order when it is subset. edges says
# which of the given edges they are.
sw_kept_ends <- function(ends, kept, n) {
  at <- matrix(ends, nrow = 2L)
  new <- integer(n)
  new[kept] <- seq_along(kept)
  both <- new[at[1L, ]] > 0L & new[at[2L, ]] > 0L
  list(nodes = kept, ends = as.vector(rbind(new[at[1L, both]], new[at[2L, both]])), edges = both)
}

# The network's weights on the analysed edges (edges: which of its edges
# those are), as the weighted references carry them: its lengths and, for
# "inverse" and "neglog", its strengths; NULL without lengths.
sw_edge_weights <- function(network, edges, nodes, call) {
  if (is.null(network$lengths)) return(NULL)
  lengths <- network$lengths[edges]
  strengths <- if (!is.null(network$strengths)) network$strengths[edges]
  if (!is.null(strengths) && !all(is.finite(strengths))) {
    refuse(call, "the weighted clustering needs finite strengths, but 'network' has one of %s on an edge",
           shortest_digits(strengths[!is.finite(strengths)][[1L]]))
  }
  # The weighted measures of each graph lay it out densely, 28 bytes an entry.
  check_dense_size(nodes, 28, "the weighted measures", call)
  list(strengths = strengths, lengths = as.double(lengths), limit = as.double(dense_limit(call)))
}

# The network's efficiency with its edge lengths, on n analysed nodes with
# their edges (ends) and weights.
sw_weighted_efficiency <- function(n, ends, weighted, threads) {
  if (is.null(weighted)) return(NA_real_)
  at <- matrix(ends, nrow = 2L)
  graph <- graph_form(n, at[1L, ] - 1L, at[2L, ] - 1L, TRUE, NULL, weighted$lengths)
  sparse_weighted(graph, "efficiency", threads)[[3L]]
}

# A graph of n nodes given by its edges (a two-column matrix, i < j) in the
# form the network came in: a matrix of its storage mode with its dimnames,
# a dgCMatrix with both entries of each edge, an igraph graph with the kept
# nodes' vertex attributes and the original's graph attributes (edge
# attributes do not follow a swap and are dropped), or, for a tl_graph or an
# edge list, a tl_graph.
sw_as_input_form <- function(edges, n, network, names, kept) {
  network <- base_dense(network)
  if (is_igraph(network)) {
    graph <- igraph::make_empty_graph(n, directed = FALSE)
    graph <- igraph::add_edges(graph, as.vector(t(edges)))
    for (a in igraph::vertex_attr_names(network)) {
      graph <- igraph::set_vertex_attr(graph, a, value = igraph::vertex_attr(network, a)[kept])
    }
    for (a in igraph::graph_attr_names(network)) {
      graph <- igraph::set_graph_attr(graph, a, igraph::graph_attr(network, a))
    }
    return(graph)
  }
  dimnames <- if (!is.null(names)) list(names, names)
  if (is_sparse_matrix(network)) {
    return(Matrix::sparseMatrix(i = c(edges[, 1L], edges[, 2L]), j = c(edges[, 2L], edges[, 1L]), x = 1,
                                dims = c(n, n), dimnames = dimnames))
  }
  if (is_adjacency_matrix(network)) {
    adjacency <- matrix(0L, n, n, dimnames = dimnames)
    adjacency[rbind(edges, edges[, 2:1, drop = FALSE])] <- 1L
    storage.mode(adjacency) <- storage.mode(network)
    return(adjacency)
  }
  new_graph(n, as.integer(edges[, 1L]) - 1L, as.integer(edges[, 2L]) - 1L, TRUE, names, NULL)
}
