# Timing of tl_resilience() (not a test) beside the plain igraph loop a user
# would write (for each removal: delete_vertices() or delete_edges(),
# components() and global_efficiency() of what remains), on the same graphs
# and the same removal orders: for nodes a degree order, a recomputed-degree
# order and 5 random ones, for edges the two orders by end-degree product
# and 1 random one, on thresholded correlation matrices of 90 and 300
# regions. Both give the curves of every step, with the efficiency over the
# remaining nodes (igraph's own convention). Every ratio comes from this
# one run.
#
#   Rscript bench/resilience.R [rlib]
#
# rlib is the library holding the installed package (default build/rlib).

source(file.path(dirname(sub("^--file=", "", grep("^--file=", commandArgs(FALSE), value = TRUE))),
                 "prologue.R"))

# The curves of each column of orders by the loop a user would write: for
# each step, the graph without the first s nodes (or edges, by igraph's edge
# ids) of the order, then components() and global_efficiency() of it.
igraph_loop <- function(g, orders, ids = NULL) {
  lapply(seq_len(ncol(orders)), function(k) {
    vapply(0:nrow(orders), function(s) {
      gone <- orders[seq_len(s), k]
      h <- if (is.null(ids)) delete_vertices(g, gone) else delete_edges(g, ids[gone])
      if (vcount(h) == 0) return(c(0, NA))
      c(max(components(h)$csize), if (vcount(h) < 2) NA else global_efficiency(h))
    }, c(0, 0))
  })
}

cases <- list(list(n = 90L, density = 0.15), list(n = 300L, density = 0.1))
cat(sprintf("%-22s %-6s %8s %14s %14s\n", "graph", "remove", "orders", "igraph/tl (1)", "igraph/tl (4)"))
for (case in cases) {
  set.seed(case$n)
  r <- cor(matrix(rnorm(4 * case$n * case$n), 4 * case$n, case$n))
  adj <- tl_threshold(r, density = case$density, backbone = TRUE)
  attributes(adj) <- list(dim = dim(adj))
  g <- graph_from_adjacency_matrix(adj, mode = "undirected")
  # Nodes: 5 random orders; edges, whose orders have m steps: 1.
  for (remove in c("nodes", "edges")) {
    ours <- function(threads) {
      tl_resilience(adj, nrep = if (remove == "nodes") 5 else 1, normalise = "remaining", seed = 1,
                    threads = threads, remove = remove)
    }
    result <- ours(1L)
    orders <- do.call(cbind, result$orders)
    ids <- if (remove == "edges") get.edge.ids(g, as.vector(t(result$edges)))
    t_igraph <- seconds(peer <- igraph_loop(g, orders, ids))
    t_one <- seconds(ours(1L))
    t_four <- seconds(ours(4L))
    # The same curves: component sizes exactly, efficiencies to 1e-12.
    d <- result$steps
    mine <- split(d[c("largest", "efficiency")],
                  interaction(d$repetition, d$order, drop = TRUE, lex.order = TRUE))
    mine <- mine[order(match(sub("^[0-9]+[.]", "", names(mine)), c("random", "degree", "recomputed")),
                       as.integer(sub("[.].*$", "", names(mine))))]
    for (k in seq_along(peer)) {
      stopifnot(identical(as.numeric(mine[[k]]$largest), peer[[k]][1, ]),
                max(abs(mine[[k]]$efficiency - peer[[k]][2, ]), na.rm = TRUE) <= 1e-12)
    }
    cat(sprintf("%-22s %-6s %8d %14.1f %14.1f\n", sprintf("n = %d, density %.2f", case$n, case$density),
                remove, ncol(orders), t_igraph / t_one, t_igraph / t_four))
  }
}
