# A tl_graph: one graph, read and checked once, that every tl_* function
# takes. It is a list of n, the 0-based edges from -> to (read both ways when
# symmetric is TRUE: an undirected edge list or igraph graph lists each edge
# once), the node names (or NULL), the edges' lengths (or NULL), whether the
# graph is directed, and an environment that holds the native compressed
# rows behind an external pointer. The rows are built once, when the graph
# is made; saveRDS() and a future's worker get the pointer with its address
# cleared, and the first measure there builds it again from the edges.
#
# The list's fields n, from, to, symmetric and names are those of the form
# that graph_forms.R reads every input into, so code reading that form reads
# a tl_graph as it is.

tl_graph <- function(x, weights = NULL, nodes = NULL, names = NULL) {
  graph_of(x, weights, nodes, names, sys.call())
}

is_tl_graph <- function(x) inherits(x, "tl_graph")

# Whether a weighted measure runs with length 1 on every edge: weights NULL
# or NA, and, for NULL, a graph that is no tl_graph with lengths (whose
# lengths a measure reads when weights is NULL).
unit_lengths <- function(adj, weights) {
  if (identical(weights, NA)) return(TRUE)
  is.null(weights) && !(is_tl_graph(adj) && !is.null(adj$lengths))
}

graph_fields <- c("n", "from", "to", "symmetric", "names", "lengths", "directed", "native")

# The tl_graph of x, refusals naming the caller's call: the one road of
# every form (graph_forms.R reads them). A tl_graph passes as it is, once its
# fields are checked (a list can be edited by hand).
# With edges FALSE, a dense matrix of 0 and 1 gives the graph of one call
# instead: list(n, names, pointer), its native form read from the matrix
# with no edge list in R, for the hop and node measures, which read only
# that.
graph_of <- function(x, weights, nodes, names, call, edges = TRUE) {
  if (is_tl_graph(x)) {
    if (!is.null(weights) || !is.null(nodes)) {
      refuse(call, paste("'adj' is a tl_graph, whose weights and number of nodes are set:",
                         "give 'weights' and 'nodes' to tl_graph() with the graph it is made from"))
    }
    check_graph_fields(x, call)
    return(if (is.null(names)) x else name_graph(x, names, call))
  }
  if (is.list(x) && !is.data.frame(x) && !is_igraph(x)) {
    refuse(call, "'adj' is a list of %d objects; a graph is one of them: lapply(adj, tl_graph) makes each", length(x))
  }
  x <- base_dense(x)
  if (is_threshold_frame(x)) {
    # Its strengths are read only beside weights = "inverse" or "neglog".
    if (is.null(nodes)) nodes <- threshold_nodes(x)
    if (is.null(names) && is.character(attr(x, "nodes"))) names <- attr(x, "nodes")
    if (is.null(weights) || identical(weights, NA)) x <- x[, 1:2, drop = FALSE]
  }
  unit <- is.null(weights) || identical(weights, NA)
  if (unit && is.null(nodes) && is_adjacency_matrix(x)) return(graph_of_matrix(x, names, call, edges))
  form <- if (unit) read_arcs(x, nodes, call) else read_weighted(x, weights, nodes, "lengths", call)
  graph <- new_graph(form$n, form$from, form$to, form$symmetric, form$names, form$values, form$pointer)
  if (is.null(names)) graph else name_graph(graph, names, call)
}

# The graph a weighted measure reads: the form of graph_forms.R with its
# values, lengths (kind "lengths") or strengths ("strengths"), beside each
# arc, loops left out; with length 1 on every edge (weights NULL, or NA for
# lengths) the tl_graph itself, values NULL, whose native rows serve the
# measures that count hops. A tl_graph's own lengths are read where weights
# is NULL.
weighted_graph <- function(x, weights, nodes, kind, call) {
  if (is_tl_graph(x)) {
    graph <- graph_of(x, NULL, nodes, NULL, call)
    own <- kind == "lengths" && is.null(weights) && !is.null(graph$lengths)
    if (!own && (is.null(weights) || identical(weights, NA))) return(graph)
    return(tl_graph_weighted(graph, weights, kind, call))
  }
  if (is.null(weights) || (kind == "lengths" && identical(weights, NA)) ||
      (is.list(x) && !is.data.frame(x) && !is_igraph(x))) {
    return(graph_of(x, NULL, nodes, NULL, call))
  }
  read_weighted(x, weights, nodes, kind, call)
}

# The tl_graph of a dense matrix of 0 and 1 (or with edges FALSE the graph
# of one call), its arcs listed and its native form built in one call.
graph_of_matrix <- function(x, names, call, edges = TRUE) {
  check_matrix_form(x, call)
  if (!is.null(names)) check_names(names, nrow(x), call)
  form <- arcs_of_matrix(x, call, edges)
  if (is.null(names)) names <- form$names
  if (!edges && form$n > 0L) return(list(n = form$n, names = names, pointer = form$pointer))
  new_graph(form$n, form$from, form$to, FALSE, names, NULL, form$pointer)
}

new_graph <- function(n, from, to, symmetric, names, lengths, pointer = NULL) {
  n <- as.integer(n)
  native <- new.env(parent = emptyenv())
  graph <- structure(list(n = n, from = from, to = to, symmetric = symmetric, names = names, lengths = lengths,
                          directed = FALSE, native = native), class = "tl_graph")
  if (n > 0L) {
    if (is.null(pointer)) pointer <- graph_pointer(graph) else native$pointer <- pointer
    info <- .Call(C_graph_info, pointer)
    graph$directed <- info[[1L]] == 0 || !lengths_symmetric(graph)
  }
  graph
}

# Whether the lengths of an undirected pattern are the same both ways along
# each edge (an edge list read both ways has one length per edge); a
# pattern with lengths that differ is a directed graph, as the searches
# read it. Each arc's key from * n + to is exact in a double, as n^2 < 2^53
# for every n up to max_listed_nodes.
lengths_symmetric <- function(graph) {
  if (is.null(graph$lengths) || graph$symmetric) return(TRUE)
  n <- as.double(graph$n)
  back <- match(graph$to * n + graph$from, graph$from * n + graph$to)
  all(graph$lengths == graph$lengths[back])
}

name_graph <- function(graph, names, call) {
  check_names(names, graph$n, call)
  graph$names <- names
  graph
}

check_names <- function(names, n, call) {
  if (!is.character(names) || length(names) != n || anyNA(names)) {
    refuse(call, "'names' must be a character vector of one name per node (%d), without NA", n)
  }
}

# A tl_graph edited by hand is refused where its fields are not of their
# types and lengths. This costs no pass over the edges, so that a measure of
# a large graph pays nothing per call for it: the native layer checks every
# edge it is given (edges out of range are an R error there), and the rows
# behind the pointer are those of the edges they were built from (see
# graph_pointer).
check_graph_fields <- function(graph, call) {
  ok <- is.list(graph) && all(graph_fields %in% names(graph)) && is.integer(graph$n) && length(graph$n) == 1L &&
    !is.na(graph$n) && graph$n >= 0L && graph$n <= max_listed_nodes && is.integer(graph$from) &&
    is.integer(graph$to) && length(graph$from) == length(graph$to) && is.logical(graph$symmetric) &&
    length(graph$symmetric) == 1L && !is.na(graph$symmetric) && is.environment(graph$native) &&
    (is.null(graph$lengths) || (is.double(graph$lengths) && length(graph$lengths) == length(graph$from))) &&
    (is.null(graph$names) || (is.character(graph$names) && length(graph$names) == graph$n))
  if (!ok) refuse(call, "'adj' is a tl_graph whose fields have been changed; make it again with tl_graph()")
}

# The native rows of a graph of n >= 1 nodes: those built before, or, after
# saveRDS() and readRDS() or in another process (where R clears the
# pointer's address), rows built again from the edges, kept for the next
# call. The environment is shared by every copy of the graph, so the rows
# are built once however often the list is copied.
# The rows are built again, too, for a graph whose n, symmetric flag or edge
# vectors are not those the rows were built from (a list edited by hand):
# the pointer keeps the vectors it was built from, compared by identity, not
# by content, so the check costs nothing.
graph_pointer <- function(graph) {
  native <- graph$native
  pointer <- native$pointer
  if (is.null(pointer) || !.Call(C_graph_live, pointer, graph$n, graph$from, graph$to, graph$symmetric)) {
    pointer <- .Call(C_graph_build, graph$n, graph$from, graph$to, graph$symmetric)
    assign("pointer", pointer, envir = native)
  }
  pointer
}

# A hop or node measure of a graph of graph_of(), on its native rows, built
# once; a form that is no tl_graph (a reference graph's edges) is made one
# first.
graph_measure <- function(graph, measure, node = NA_integer_, loops = FALSE, threads = 1L) {
  pointer <- graph$pointer
  if (is.null(pointer)) {
    if (!is_tl_graph(graph)) graph <- new_graph(graph$n, graph$from, graph$to, graph$symmetric, graph$names, NULL)
    pointer <- graph_pointer(graph)
  }
  .Call(C_graph_measure, pointer, measure, node, loops, threads)
}

# A weighted measure of the graph of weighted_graph(); an undirected
# measure's refusal of an edge without its reverse, or of values that differ
# both ways, names what the user passed.
sparse_weighted <- function(graph, measure, threads, distances = FALSE, call = NULL, what = "'weights'") {
  out <- .Call(C_sparse_weighted, measure, graph$n, graph$from, graph$to, graph$values, graph$symmetric,
               threads, distances)
  if (!is.integer(out)) return(out)
  refuse_asymmetry(out, graph, call, what)
}

# The number of edges: each undirected edge once (a loop once), each arc of
# a directed graph once.
graph_edges <- function(graph) nrow(edge_frame(graph))

# The edges as 1-based from and to (from <= to for an undirected graph),
# once each, ordered by from, then to, with their lengths.
edge_frame <- function(graph) {
  from <- graph$from + 1L
  to <- graph$to + 1L
  lengths <- graph$lengths
  if (!graph$directed) {
    low <- pmin(from, to)
    to <- pmax(from, to)
    from <- low
  }
  n <- as.double(graph$n)
  key <- (from - 1) * n + to
  order <- if (is.null(lengths)) order(key) else order(key, lengths)
  order <- order[!duplicated(key[order])]
  frame <- data.frame(from = from[order], to = to[order])
  if (!is.null(lengths)) frame$weight <- lengths[order]
  frame
}

tl_as_edges <- function(graph) {
  edge_frame(graph_of(graph, NULL, NULL, NULL, sys.call()))
}

as.data.frame.tl_graph <- function(x, row.names = NULL, optional = FALSE, ...) {
  frame <- edge_frame(x)
  if (!is.null(row.names)) row.names(frame) <- row.names
  frame
}

as.matrix.tl_graph <- function(x, weights = FALSE, ...) {
  call <- sys.call()
  weights <- check_flag(weights, "weights", call)
  if (weights && is.null(x$lengths)) refuse(call, "weights = TRUE asks for the lengths of a graph that has none")
  check_dense_size(x$n, if (weights) 8 else 4, "this graph", call)
  e <- edge_frame(x)
  m <- matrix(if (weights) 0 else 0L, x$n, x$n)
  value <- if (weights) e$weight else 1L
  m[cbind(e$from, e$to)] <- value
  if (!x$directed) m[cbind(e$to, e$from)] <- value
  if (!is.null(x$names)) dimnames(m) <- list(x$names, x$names)
  m
}

tl_as_igraph <- function(graph) {
  call <- sys.call()
  graph <- graph_of(graph, NULL, NULL, NULL, call)
  if (!requireNamespace("igraph", quietly = TRUE)) {
    refuse(call, "tl_as_igraph() needs the igraph package, which is not installed")
  }
  e <- edge_frame(graph)
  g <- igraph::make_graph(as.vector(rbind(e$from, e$to)), n = graph$n, directed = graph$directed)
  if (!is.null(graph$names)) g <- igraph::set_vertex_attr(g, "name", value = graph$names)
  if (!is.null(graph$lengths)) g <- igraph::set_edge_attr(g, "weight", value = e$weight)
  g
}

format.tl_graph <- function(x, ...) {
  sprintf("A tl_graph of %s and %s, %s%s%s", count_of(x$n, "node"), count_of(graph_edges(x), "edge"),
          if (x$directed) "directed" else "undirected", if (!is.null(x$lengths)) ", with lengths" else "",
          if (!is.null(x$names)) ", named" else "")
}

print.tl_graph <- function(x, ...) {
  cat(format(x), "\n", sep = "")
  invisible(x)
}

summary.tl_graph <- function(object, ...) {
  e <- edge_frame(object)
  n <- object$n
  degree <- if (n > 0L) tl_degree(object) else numeric(0)
  components <- tl_components(object)
  pairs <- if (object$directed) n * (n - 1) else n * (n - 1) / 2
  structure(list(nodes = n, edges = nrow(e), directed = object$directed, loops = sum(e$from == e$to),
                 density = if (pairs > 0) sum(e$from != e$to) / pairs else NA_real_,
                 degree = if (n > 0L) c(min = min(degree), mean = mean(degree), max = max(degree)),
                 components = components$count, largest = components$largest_size,
                 lengths = if (!is.null(e$weight)) summary(e$weight)),
            class = "summary.tl_graph")
}

print.summary.tl_graph <- function(x, ...) {
  cat(sprintf("%s graph: %s, %s (%s loops), density %s\n", if (x$directed) "Directed" else "Undirected",
              count_of(x$nodes, "node"), count_of(x$edges, "edge"), format(x$loops), format(x$density, digits = 4)))
  if (!is.null(x$degree)) {
    cat(sprintf("Degree (loops left out): min %s, mean %s, max %s\n", format(x$degree[["min"]]),
                format(x$degree[["mean"]], digits = 4), format(x$degree[["max"]])))
  }
  cat(sprintf("%s; the largest has %s\n", count_of(x$components, "component"), count_of(x$largest, "node")))
  if (!is.null(x$lengths)) {
    cat("Edge lengths:\n")
    print(x$lengths)
  }
  invisible(x)
}
