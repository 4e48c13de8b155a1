# The rich club of a network beside that of its degree-preserving rewired
# references: the very references tl_small_world() draws for the same seed
# and settings (it draws them here, with keep = TRUE and no lattice), or
# those it kept (references = sw$references), so that one set of
# references serves sigma, omega and the rich club.

# phi(k), k = 0..largest degree, of the 0-based edges of n nodes; NaN where
# fewer than two nodes have degree above k.
rich_club_of <- function(n, from, to, symmetric, call) {
  if (n == 0L) return(NaN)
  out <- .Call(C_rich_club, n, from, to, symmetric)
  if (is.integer(out)) refuse_asymmetry(out, NULL, call, NULL, "'network'")
  out[[1L]][seq_len(out[[2L]])]
}

# A kept reference graph: a two-column matrix of 1-based ends, each edge once.
rich_club_of_reference <- function(ends, n, call) {
  rich_club_of(n, as.integer(ends[, 1L]) - 1L, as.integer(ends[, 2L]) - 1L, TRUE, call)
}

tl_rich_club <- function(network, nrand = 20, references = NULL, seed = NULL, ...) {
  call <- sys.call()
  graph <- as_network_error(graph_of(network, NULL, NULL, NULL, call), call)
  sw <- tl_small_world(network, nrand = nrand, lattice = "none", keep = TRUE, seed = seed,
                       references = references, ...)
  # The nodes the references were built on: all, or the largest component
  # of a disconnected network (tl_small_world() has warned of it).
  n <- graph$n
  if (!sw$component$whole) {
    nodes <- sw$component$nodes
    kept <- if (is.null(graph$names)) nodes else match(nodes, graph$names)
    inside <- (graph$from + 1L) %in% kept & (graph$to + 1L) %in% kept
    renumber <- integer(n)
    renumber[kept] <- seq_along(kept)
    graph$from <- renumber[graph$from[inside] + 1L] - 1L
    graph$to <- renumber[graph$to[inside] + 1L] - 1L
    n <- length(kept)
  }
  phi <- rich_club_of(n, graph$from, graph$to, graph$symmetric, call)
  refs <- sw$references$random
  k <- seq_along(phi) - 1L
  per_reference <- vapply(refs, function(ends) {
    values <- rich_club_of_reference(ends, n, call)
    length(values) <- length(phi)
    values
  }, double(length(phi)))
  per_reference <- matrix(per_reference, nrow = length(phi))
  phi_random <- apply(per_reference, 1L, mean)
  defined <- function(x) ifelse(is.nan(x), NA_real_, x)
  data.frame(k = k, phi = defined(phi), phi_random = defined(phi_random), phi_norm = defined(phi / phi_random))
}
