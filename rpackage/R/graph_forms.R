# Every form of graph an R user has, read into the one form the native layer
# takes, and every check of a graph, of the values beside its edges, and
# their messages. The forms: a dense matrix (base or of the Matrix package),
# a sparse matrix of the Matrix package, an igraph graph, an edge list (a
# data frame or a two- or three-column matrix, tl_threshold(form = "edges")
# included). The form read: list(n, from, to, symmetric, names, values) of
# n nodes, 0-based arcs from -> to (each also read to -> from when symmetric:
# an undirected edge list or igraph graph lists each edge once), the node
# names or NULL, and one value beside each arc (a length or a strength;
# NULL for 1 on every edge). tl_graph.R makes a tl_graph of it.
#
# Messages name the graph 'adj', the first argument of the measures; the
# functions whose argument is 'network' read it through as_network_error().

# The dense forms that some results take (as.matrix() of a graph, the
# distance matrix, the weighted small-world measures): no more than this many
# bytes unless the user says otherwise.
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

# A refusal of reading 'adj' (expr) given again naming the argument
# 'network', for the functions that call it so.
as_network_error <- function(expr, call) {
  tryCatch(expr, error = function(e) {
    refuse(call, "%s", gsub("\\badj\\b", "network", conditionMessage(e)))
  })
}

is_sparse_matrix <- function(x) isS4(x) && methods::is(x, "sparseMatrix")

# A dense matrix of the Matrix package is read as the base matrix it holds.
base_dense <- function(x) if (isS4(x) && methods::is(x, "denseMatrix")) as.matrix(x) else x
is_igraph <- function(x) inherits(x, "igraph")

# A data frame, or a matrix of two columns (or three, the third holding
# weights) that is not square (that one is an adjacency matrix).
is_edge_list <- function(x) {
  is.data.frame(x) || (is.matrix(x) && (ncol(x) == 2L || ncol(x) == 3L) && nrow(x) != ncol(x))
}

# A square matrix read as an adjacency: a base matrix (or a dense one of the
# Matrix package) that is not an edge list.
is_adjacency_matrix <- function(x) is.matrix(base_dense(x)) && !is_edge_list(base_dense(x))

# tl_threshold(form = "edges"): its nodes (a count or the names) are an
# attribute beside its edges and strengths.
is_threshold_frame <- function(x) is.data.frame(x) && ncol(x) == 3L && !is.null(attr(x, "nodes"))

threshold_nodes <- function(x) {
  listed <- attr(x, "nodes")
  if (is.character(listed)) length(listed) else listed
}

node_names <- function(dimnames) {
  if (is.null(dimnames[[1L]])) dimnames[[2L]] else dimnames[[1L]]
}

graph_form <- function(n, from, to, symmetric, names, values = NULL) {
  list(n = as.integer(n), from = from, to = to, symmetric = symmetric, names = names, values = values)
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

# The arcs of a dense matrix of 0 and 1 (every entry equal to 1, loops
# included), read natively in one pass, nothing of n x n size beyond the
# matrix itself, beside the native rows built in the same call (pointer;
# NULL for no nodes). With edges FALSE the arcs are not listed in R (from
# and to NULL), for a call that reads only the native rows.
arcs_of_matrix <- function(adj, call, edges = TRUE) {
  check_matrix_form(adj, call)
  n <- nrow(adj)
  names <- node_names(dimnames(adj))
  if (n == 0L) return(graph_form(0L, integer(0), integer(0), FALSE, names))
  built <- .Call(C_graph_of_matrix, adj, edges)
  if (is.integer(built)) refuse_entry(adj, built, call)
  form <- graph_form(n, built[[1L]], built[[2L]], FALSE, names)
  form$pointer <- built[[3L]]
  form
}

# Stored entries equal to 1 are edges, those equal to 0 are not, anything
# else is refused.
arcs_of_sparse_matrix <- function(adj, call) {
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
  graph_form(n, from, to, FALSE, node_names(dimnames(adj)))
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

# An undirected graph's edges once each, read both ways.
arcs_of_igraph <- function(g, call) {
  check_igraph(g, call)
  ends <- igraph::as_edgelist(g, names = FALSE)
  storage.mode(ends) <- "integer"
  graph_form(igraph::vcount(g), ends[, 1L] - 1L, ends[, 2L] - 1L, !igraph::is_directed(g),
             igraph::vertex_attr(g, "name"))
}

# A two-column edge list of 1-based node numbers, each row an undirected
# edge; a repeated edge counts once. There are 'nodes' nodes, or as many as
# the largest node number.
arcs_of_edge_list <- function(adj, nodes, call) {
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
  graph_form(nodes, as.integer(ends[[1L]]) - 1L, as.integer(ends[[2L]]) - 1L, TRUE, NULL)
}

# The arcs of any form but a tl_graph, with no values.
read_arcs <- function(x, nodes, call) {
  x <- base_dense(x)
  if (!is.null(nodes) && !is_edge_list(x)) {
    refuse(call, "'nodes' is the number of nodes of an edge list; 'adj' is not one")
  }
  if (is_igraph(x)) return(arcs_of_igraph(x, call))
  if (is_sparse_matrix(x)) return(arcs_of_sparse_matrix(x, call))
  if (is_edge_list(x)) return(arcs_of_edge_list(x, nodes, call))
  arcs_of_matrix(x, call)
}

# The arcs of a matrix of strengths, dense or sparse: every entry that is
# not 0 (a NA included, which the rule then refuses), with its strength.
strengths_of_matrix <- function(adj, rule, call) {
  if (is_sparse_matrix(adj)) {
    if (nrow(adj) != ncol(adj)) refuse(call, "'adj' must be square, not %d x %d", nrow(adj), ncol(adj))
    n <- nrow(adj)
    adj <- methods::as(methods::as(adj, "CsparseMatrix"), "generalMatrix")
    to <- rep.int(seq_len(n) - 1L, diff(adj@p))
    from <- adj@i
    x <- if (methods::.hasSlot(adj, "x")) as.double(adj@x) else rep(1, length(from))
    edge <- is.na(x) | x != 0
    return(graph_form(n, from[edge], to[edge], FALSE, node_names(dimnames(adj)), x[edge]))
  }
  if (!is.matrix(adj) || nrow(adj) != ncol(adj) || !(is.numeric(adj) || is.logical(adj))) {
    refuse(call, "weights = \"%s\" needs 'adj' to be a square numeric matrix of strengths", rule)
  }
  n <- nrow(adj)
  if (n > max_nodes) refuse(call, "'adj' has %d nodes; at most %d are supported", n, max_nodes)
  at <- which(is.na(adj) | adj != 0)
  graph_form(n, as.integer((at - 1) %% n), as.integer((at - 1) %/% n), FALSE, node_names(dimnames(adj)),
             as.double(adj[at]))
}

# The native search runs without a cut-off: every path of finite length
# counts, and a length is lost only if a sum overflows. A path has at most
# n - 1 < 2^26 links and a node's mean sums at most n - 1 paths, so with every
# finite length at most 2^992 each sum stays below (n - 1)^2 * 2^992 < 2^1023.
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

# What 'weights' may be, for a measure of lengths or of strengths.
weights_forms <- c(lengths = "a numeric matrix of lengths, \"inverse\" or \"neglog\", NULL or NA",
                   strengths = "NULL, a numeric matrix of strengths or the name of an edge attribute")

# The graph of any form but a tl_graph, with values beside its arcs: lengths
# (kind "lengths") or strengths ("strengths"), loops left out, which no
# weighted measure reads. Lengths come from a matrix beside the graph, one
# value per listed edge, or strengths by a rule (weights = "inverse" or
# "neglog": those of a matrix, of a third column of an edge list or of an
# igraph graph's edge attribute 'weight'); strengths from a matrix, one value
# per listed edge or an igraph graph's edge attribute named by weights.
read_weighted <- function(adj, weights, nodes, kind, call) {
  adj <- base_dense(adj)
  if (!is.null(nodes) && !is_edge_list(adj)) {
    refuse(call, "'nodes' is the number of nodes of an edge list; 'adj' is not one")
  }
  rule <- if (is.character(weights) && is.null(dim(weights)) && kind == "lengths") weights
  if (!is.null(rule) && (length(rule) != 1L || !(rule %in% names(strength_rules)))) {
    refuse(call, "'weights' given as a string must be \"inverse\" or \"neglog\"")
  }
  attribute <- if (is.character(weights) && kind == "strengths") weights
  if (!is.null(attribute) && !is_igraph(adj)) {
    refuse(call, "'weights' names an edge attribute only when 'adj' is an igraph graph")
  }
  if (is_threshold_frame(adj) && is.null(nodes)) nodes <- threshold_nodes(adj)
  if (is_edge_list(adj)) {
    third <- ncol(adj) == 3L
    graph <- arcs_of_edge_list(if (third) adj[, 1:2, drop = FALSE] else adj, nodes, call)
    if (is_threshold_frame(adj) && is.character(attr(adj, "nodes"))) graph$names <- attr(adj, "nodes")
    if (third && is.null(rule)) {
      refuse(call, paste("'adj' has a third column: weights = \"inverse\" or \"neglog\" reads it as strengths,",
                         "a vector of one value per row gives the edges' values"))
    }
    if (!is.null(rule) && !third) {
      refuse(call, "weights = \"%s\" reads strengths from a third column of 'adj', which it lacks", rule)
    }
    values <- if (third) adj[, 3L, drop = TRUE] else edge_values(weights, length(graph$from), "rows of 'adj'", kind, call)
    where <- if (third) function(k) sprintf("adj[%d, 3]", k) else function(k) sprintf("weights[%d]", k)
  } else if (is_igraph(adj)) {
    graph <- arcs_of_igraph(adj, call)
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
      values <- values_at_edges(weights, graph, kind, call)
      where <- function(k) sprintf("weights[%d, %d]", graph$from[[k]] + 1L, graph$to[[k]] + 1L)
    } else {
      values <- edge_values(weights, length(graph$from), "edges of 'adj'", kind, call)
      where <- function(k) sprintf("weights[%d]", k)
    }
  } else if (!is.null(rule)) {
    graph <- strengths_of_matrix(adj, rule, call)
    values <- graph$values
    where <- function(k) sprintf("adj[%d, %d]", graph$from[[k]] + 1L, graph$to[[k]] + 1L)
  } else {
    graph <- if (is_sparse_matrix(adj)) arcs_of_sparse_matrix(adj, call) else arcs_of_matrix(adj, call)
    graph$pointer <- NULL
    values <- values_at_edges(weights, graph, kind, call)
    where <- function(k) sprintf("weights[%d, %d]", graph$from[[k]] + 1L, graph$to[[k]] + 1L)
  }
  checked_edge_values(graph, values, rule, kind, where, call)
}

# The graph with values beside its arcs, loops left out: lengths from
# strengths by the rule, or lengths or strengths (kind) as given, each
# refused where it cannot be one, named by where(k).
checked_edge_values <- function(graph, values, rule, kind, where, call) {
  keep <- graph$from != graph$to
  values <- as.double(values)
  if ((!is.null(rule) || kind == "strengths") && !graph$symmetric) values <- upper_within_ulps(graph, values)
  strengths <- NULL
  if (!is.null(rule)) {
    strengths <- values[keep]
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
  if (!all(keep)) {
    graph$from <- graph$from[keep]
    graph$to <- graph$to[keep]
    values <- values[keep]
  }
  graph$values <- values
  # The strengths a rule read, beside the lengths it made of them, for the
  # weighted clustering of the small-world analysis.
  graph$strengths <- strengths
  graph
}

# The relative asymmetry accepted in a matrix of similarities, in units of
# .Machine$double.eps.
symmetry_ulps <- 4L

# A matrix of similarities formed by another tool in another order of
# operations (numpy.corrcoef, crossprod(X) / n) is symmetric only to its
# last few bits, as tl_threshold() takes it: where an arc's strength and its
# reverse's differ by at most symmetry_ulps * .Machine$double.eps of the
# larger, both read the upper triangle's, x[i, j] with i < j. A larger
# difference is left for the measure that needs the two to agree to refuse.
upper_within_ulps <- function(graph, values) {
  lower <- which(graph$from > graph$to)
  if (length(lower) == 0L) return(values)
  n <- as.double(graph$n)
  back <- match(graph$to[lower] * n + graph$from[lower], graph$from * n + graph$to)
  there <- !is.na(back)
  lower <- lower[there]
  back <- back[there]
  a <- values[lower]
  b <- values[back]
  close <- which(a != b & abs(a - b) <= symmetry_ulps * .Machine$double.eps * pmax(abs(a), abs(b)))
  values[lower[close]] <- b[close]
  values
}

# One value per edge, in the order of the edges.
edge_values <- function(weights, count, what, kind, call) {
  if (!is.numeric(weights) || !is.null(dim(weights)) || length(weights) != count) {
    refuse(call, "'weights' must be a numeric vector of one value per %s (%d), or %s", what, count,
           weights_forms[[kind]])
  }
  weights
}

# The values of a matrix, dense or sparse, at the arcs of the graph; 0 where
# a sparse matrix stores nothing.
values_at_edges <- function(weights, graph, kind, call) {
  n <- graph$n
  numeric <- function(w) is.integer(w) || is.double(w) || (kind == "strengths" && is.logical(w))
  if (!(is_sparse_matrix(weights) || (is.matrix(weights) && numeric(weights)))) {
    refuse(call, "'weights' must be %s", weights_forms[[kind]])
  }
  if (!identical(as.integer(dim(weights)), c(n, n))) {
    refuse(call, "'weights' must have the dimensions of 'adj' (%d x %d), not %d x %d",
           n, n, nrow(weights), ncol(weights))
  }
  if (is.matrix(weights)) return(as.double(weights[graph$from + graph$to * as.double(n) + 1]))
  w <- methods::as(methods::as(weights, "CsparseMatrix"), "generalMatrix")
  stored <- if (methods::.hasSlot(w, "x")) as.double(w@x) else rep(1, length(w@i))
  at <- match(graph$from + as.double(graph$to) * n, w@i + rep.int(seq_len(n) - 1, diff(w@p)) * as.double(n))
  values <- stored[at]
  values[is.na(at)] <- 0
  values
}

# The weighted form of a tl_graph: its own lengths (weights NULL), or
# length 1 (NA), or, for a tl_graph without lengths, a matrix of values or
# one value per listed edge, as for an igraph graph.
tl_graph_weighted <- function(graph, weights, kind, call) {
  unit <- is.null(weights) || identical(weights, NA)
  if (!unit && !is.null(graph$lengths)) {
    refuse(call, "'adj' is a tl_graph with lengths: 'weights' must be NULL (its lengths) or NA (length 1 on every edge)")
  }
  form <- graph_form(graph$n, graph$from, graph$to, graph$symmetric, graph$names)
  if (unit) {
    form$values <- if (is.null(weights)) graph$lengths
    return(form)
  }
  if (is.character(weights)) {
    refuse(call, paste("'adj' is a tl_graph, which carries no strengths: 'weights' must be a matrix or one value",
                       "per edge; tl_graph(x, weights = \"inverse\") makes lengths of the strengths of x"))
  }
  if (is.matrix(weights) || is_sparse_matrix(weights)) {
    values <- values_at_edges(weights, form, kind, call)
    where <- function(k) sprintf("weights[%d, %d]", form$from[[k]] + 1L, form$to[[k]] + 1L)
  } else {
    values <- edge_values(weights, length(form$from), "edges of 'adj'", kind, call)
    where <- function(k) sprintf("weights[%d]", k)
  }
  checked_edge_values(form, values, NULL, kind, where, call)
}

# The refusal of a native routine's fault (kind, i, j) in an undirected
# measure's edge list: kind 1 an edge without its reverse (in 'network',
# named as the user passed it), 2 values that differ both ways (in what).
refuse_asymmetry <- function(fault, graph, call, what, network = "'adj'") {
  i <- fault[[2L]]
  j <- fault[[3L]]
  if (!graph$symmetric) {
    # Of several arcs at fault, the first in the matrix's column-major order
    # is named, as a reader of the matrix finds it.
    n <- as.double(graph$n)
    back <- match(graph$to * n + graph$from, graph$from * n + graph$to)
    bad <- if (fault[[1L]] == 1L) {
      which(is.na(back) & graph$from != graph$to)
    } else {
      which(!is.na(back) & graph$values != graph$values[back])
    }
    if (length(bad)) {
      k <- bad[order(graph$to[bad], graph$from[bad])[[1L]]]
      i <- graph$from[[k]] + 1L
      j <- graph$to[[k]] + 1L
    }
  }
  if (fault[[1L]] == 1L) {
    refuse(call, "%s must be undirected (a symmetric matrix), but it has the edge [%d, %d] without [%d, %d]",
           network, i, j, j, i)
  }
  value <- function(a, b) graph$values[which(graph$from == a - 1L & graph$to == b - 1L)[[1L]]]
  refuse(call, "%s must be the same both ways along an edge, but [%d, %d] is %s and [%d, %d] is %s",
         what, i, j, shortest_digits(value(i, j)), j, i, shortest_digits(value(j, i)))
}
