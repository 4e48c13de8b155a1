# Modules of an undirected network: the modularity of a partition, Louvain's
# partition, and the participation coefficient and within-module z-score of
# every node. Each reads the network as its edges with their strengths
# (weighted_graph()), loops left out, and edges of weight 0 left out as they
# add nothing to any of these sums.

# The edges (0-based, from -> to, both ways when symmetric) with their
# weights (values, NULL for weight 1) of the network a module measure reads.
module_graph <- function(network, weights, call) {
  graph <- as_network_error(weighted_graph(network, weights, NULL, "strengths", call), call)
  keep <- graph$from != graph$to
  if (!is.null(graph$values)) keep <- keep & graph$values != 0
  if (!all(keep)) {
    graph <- graph_form(graph$n, graph$from[keep], graph$to[keep], graph$symmetric, graph$names,
                        if (!is.null(graph$values)) graph$values[keep])
  }
  graph
}

# A module measure of the graph; a network that is not undirected, or
# whose weights differ both ways, is refused naming the pair.
module_call <- function(graph, measure, membership, modules, resolution, seed, call) {
  out <- .Call(C_modules, measure, graph$n, graph$from, graph$to, graph$values, graph$symmetric,
               membership, modules, resolution, seed)
  if (is.integer(out)) refuse_asymmetry(out, graph, call, "'weights'", "'network'")
  out
}

# One module per node, of any atomic type without NA; the modules are
# numbered 0.. in order of first appearance for the native routine.
check_membership <- function(membership, n, call) {
  if (is.factor(membership)) membership <- as.character(membership)
  if (!is.atomic(membership) || !is.null(dim(membership)) || length(membership) != n) {
    refuse(call, "'membership' must be a vector of one module per node (%d), not of length %d",
           n, length(membership))
  }
  if (anyNA(membership)) {
    refuse(call, "'membership' must name a module for every node, but membership[%d] is NA",
           which(is.na(membership))[[1L]])
  }
  ids <- match(membership, unique(membership)) - 1L
  list(ids = ids, modules = if (n == 0L) 0L else max(ids) + 1L)
}

check_resolution <- function(resolution, call) {
  if (!is.numeric(resolution) || length(resolution) != 1L || !is.finite(resolution) || resolution < 0) {
    refuse(call, "'resolution' must be a single finite number of 0 or more")
  }
  as.double(resolution)
}

tl_modularity <- function(network, membership, resolution = 1, weights = NULL) {
  call <- sys.call()
  graph <- module_graph(network, weights, call)
  m <- check_membership(membership, graph$n, call)
  resolution <- check_resolution(resolution, call)
  if (graph$n == 0L) return(NA_real_)
  q <- module_call(graph, "modularity", m$ids, m$modules, resolution, NULL, call)
  if (is.nan(q)) NA_real_ else q
}

# The generator's 64-bit key from R: the seed given, or two 32-bit words
# drawn from R's generator (so set.seed() decides it).
louvain_key <- function(seed, call) {
  if (is.null(seed)) return(floor(stats::runif(2L) * 2^32))
  if (!is.numeric(seed) || length(seed) != 1L || !is.finite(seed) || seed != trunc(seed) ||
      abs(seed) > 2^52) {
    refuse(call, "'seed' must be NULL or a single whole number")
  }
  # The high and low words of the seed in two's complement, so that every
  # whole number is a key of its own (%% is never negative, and both words
  # are exact below 2^52).
  c(floor(seed / 2^32) %% 2^32, seed %% 2^32)
}

tl_louvain <- function(network, resolution = 1, seed = NULL, weights = NULL) {
  call <- sys.call()
  graph <- module_graph(network, weights, call)
  resolution <- check_resolution(resolution, call)
  key <- louvain_key(seed, call)
  if (graph$n == 0L) {
    out <- list(membership = integer(0), Q = NA_real_)
  } else {
    found <- module_call(graph, "louvain", NULL, NULL, resolution, key, call)
    out <- list(membership = per_node(found[[1L]], graph), Q = if (is.nan(found[[2L]])) NA_real_ else found[[2L]])
  }
  out$modules <- length(unique(out$membership))
  out$resolution <- resolution
  structure(out, class = "tl_louvain")
}

print.tl_louvain <- function(x, ...) {
  cat(sprintf("Louvain partition: %d module%s, Q = %.6g (resolution %g)\n", x$modules,
              if (x$modules == 1L) "" else "s", x$Q, x$resolution))
  sizes <- tabulate(x$membership, nbins = x$modules)
  cat("module sizes:", if (length(sizes) > 20L) c(sizes[1:20], "...") else sizes, "\n")
  invisible(x)
}

as.data.frame.tl_louvain <- function(x, row.names = NULL, optional = FALSE, ...) {
  nodes <- if (is.null(names(x$membership))) seq_along(x$membership) else names(x$membership)
  data.frame(node = nodes, module = unname(x$membership), row.names = row.names,
             stringsAsFactors = FALSE)
}

module_roles <- function(network, membership, weights, measure, call) {
  graph <- module_graph(network, weights, call)
  m <- check_membership(membership, graph$n, call)
  if (graph$n == 0L) return(per_node(numeric(0), graph))
  per_node(module_call(graph, measure, m$ids, m$modules, 1, NULL, call), graph)
}

tl_participation <- function(network, membership, weights = NULL) {
  module_roles(network, membership, weights, "participation", sys.call())
}

tl_module_z <- function(network, membership, weights = NULL) {
  module_roles(network, membership, weights, "module_z", sys.call())
}
