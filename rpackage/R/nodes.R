# One row per node of the nodal measures a study reports, and the hubs and
# roles of Guimera and Amaral (2005) from them. Every column comes from the
# package's own function for it, so each keeps that function's definition
# and conventions.

tl_nodes <- function(network, membership = NULL, weights = NULL, resolution = 1, seed = NULL,
                     threads = tl_threads(), labels = NULL) {
  call <- sys.call()
  if (is.list(network) && !is.data.frame(network) && !is_igraph(network)) {
    if (!is.null(labels) && (!is.data.frame(labels) || nrow(labels) != length(network))) {
      refuse(call, "'labels' must be a data frame of one row per network (%d)", length(network))
    }
    if (!is.null(membership) && !is.list(membership)) {
      refuse(call, "'membership' must be NULL or a list of one membership per network")
    }
    rows <- lapply(seq_along(network), function(k) {
      frame <- nodes_of(network[[k]], membership[[k]], weights, resolution, seed, threads, call)
      front <- if (is.null(labels)) data.frame(network = rep(k, nrow(frame))) else
        labels[rep(k, nrow(frame)), , drop = FALSE]
      cbind(front, frame, row.names = NULL)
    })
    return(do.call(rbind, rows))
  }
  if (!is.null(labels)) refuse(call, "'labels' describe a list of networks; 'network' is a single network")
  nodes_of(network, membership, weights, resolution, seed, threads, call)
}

# The frame of one network: modules from 'membership' or, when NULL, from
# tl_louvain() with the seed.
nodes_of <- function(network, membership, weights, resolution, seed, threads, call) {
  degree <- tl_degree(network)
  n <- length(degree)
  if (is.null(membership)) membership <- tl_louvain(network, resolution, seed = seed, weights = weights)$membership
  strength <- if (is.null(weights)) degree else {
    # The strengths of the same edges the module measures read.
    graph <- module_graph(network, weights, call)
    s <- tabulate_weights(graph$from + 1L, graph$values, n)
    if (graph$symmetric) s <- s + tabulate_weights(graph$to + 1L, graph$values, n)
    s
  }
  nodes <- if (is.null(names(degree))) seq_len(n) else names(degree)
  data.frame(node = nodes, degree = unname(degree), strength = unname(strength),
             clustering = unname(tl_clustering(network, threads = threads)),
             local_efficiency = as.vector(tl_local_efficiency(network, threads = threads)),
             betweenness = unname(tl_betweenness(network, threads = threads)),
             module = match(membership, unique(membership)),
             participation = unname(tl_participation(network, membership, weights = weights)),
             module_z = unname(tl_module_z(network, membership, weights = weights)),
             stringsAsFactors = FALSE)
}

tabulate_weights <- function(at, values, n) {
  out <- numeric(n)
  sums <- rowsum(values, at, reorder = TRUE)
  out[as.integer(rownames(sums))] <- sums[, 1L]
  out
}

# Guimera and Amaral's roles: hubs have z >= 2.5; R1 to R4 are the other
# nodes by P up to 0.05, 0.62, 0.80 and above; R5 to R7 the hubs by P up to
# 0.30, 0.75 and above.
gu_role_names <- c("R1 ultra-peripheral", "R2 peripheral", "R3 non-hub connector", "R4 non-hub kinless",
                   "R5 provincial hub", "R6 connector hub", "R7 kinless hub")

tl_hubs <- function(nodes, z_hub = 2.5, ...) {
  call <- sys.call()
  if (!(is.data.frame(nodes) && all(c("participation", "module_z") %in% names(nodes)))) {
    nodes <- tl_nodes(nodes, ...)
  }
  if (!is.numeric(z_hub) || length(z_hub) != 1L || is.na(z_hub)) {
    refuse(call, "'z_hub' must be a single number")
  }
  P <- nodes$participation
  hub <- nodes$module_z >= z_hub
  role <- ifelse(hub, 4L + findInterval(P, c(0.30, 0.75), left.open = TRUE) + 1L,
                 findInterval(P, c(0.05, 0.62, 0.80), left.open = TRUE) + 1L)
  nodes$hub <- hub
  nodes$role <- factor(gu_role_names[role], levels = gu_role_names)
  nodes
}
