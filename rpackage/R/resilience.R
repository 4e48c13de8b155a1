# How a network withstands the removal of its nodes or its edges: the
# largest component and the global efficiency after each removal, in random
# orders (from R's generator), by degree (of a node, or the product of an
# edge's end degrees) and by that degree recomputed after each removal. The
# orders by degree and every curve are native (src/resilience); this layer
# draws the random orders and tidies the curves. The attacks by betweenness
# (once, and recomputed after each removal) remove nodes only.

rs_attacks <- c("random", "degree", "recomputed", "betweenness", "recomputed_betweenness")
rs_node_attacks <- c("betweenness", "recomputed_betweenness")

tl_resilience <- function(network, attack = c("random", "degree", "recomputed"), nrep = 20,
                          efficiency = TRUE, normalise = c("original", "remaining"), seed = NULL,
                          threads = tl_threads(), remove = c("nodes", "edges")) {
  call <- sys.call()
  graph <- network_graph(network, call)
  n <- graph$n
  if (n == 0L) refuse(call, "'network' must have at least one node")
  if (n > max_nodes) refuse(call, "'network' has %d nodes; the removal curves take at most %d", n, max_nodes)
  if (graph$directed) refuse_directed(graph, call)
  native <- graph_pointer(graph)
  if (!is.character(attack) || length(attack) == 0L || anyNA(attack) || !all(attack %in% rs_attacks)) {
    refuse(call, paste("'attack' must name one or more of \"random\", \"degree\", \"recomputed\",",
                       "\"betweenness\" and \"recomputed_betweenness\""))
  }
  attack <- rs_attacks[rs_attacks %in% attack]
  nrep <- check_count(nrep, "nrep", 1L, 1e6, call)
  efficiency <- check_flag(efficiency, "efficiency", call)
  if (!is.character(normalise) || anyNA(normalise) || !all(normalise %in% c("original", "remaining"))) {
    refuse(call, "'normalise' must be \"original\" or \"remaining\"")
  }
  normalise <- normalise[[1L]]
  if (!is.character(remove) || length(remove) == 0L || anyNA(remove) || !all(remove %in% c("nodes", "edges"))) {
    refuse(call, "'remove' must be \"nodes\" or \"edges\"")
  }
  remove <- remove[[1L]]
  if (remove == "edges" && any(attack %in% rs_node_attacks)) {
    refuse(call, "attack = \"%s\" removes nodes; remove = \"edges\" takes \"random\", \"degree\" and \"recomputed\"",
           attack[attack %in% rs_node_attacks][[1L]])
  }
  threads <- check_threads(threads, call)
  # The random orders come from the session's generator, after set.seed(seed)
  # when a seed is given (sw_seed() only checks it and hands it back).
  if (!is.null(seed)) set.seed(sw_seed(seed, call))

  # What is removed: the n nodes, or the edges in the numbering of the
  # native edge list (ascending (low, high)). The random orders are drawn
  # first, from R's generator, then the native orders.
  edges <- NULL
  if (remove == "nodes") {
    count <- n
  } else {
    by_product <- .Call(C_edge_orders, native)
    edges <- by_product[[1L]]
    count <- nrow(edges)
  }
  orders <- list()
  if ("random" %in% attack) {
    orders$random <- matrix(vapply(seq_len(nrep), function(r) sample.int(count), integer(count)), count, nrep)
  }
  if (any(c("degree", "recomputed") %in% attack)) {
    by_degree <- if (remove == "nodes") .Call(C_degree_orders, native) else by_product[-1L]
    if ("degree" %in% attack) orders$degree <- matrix(by_degree[[1L]], count, 1L)
    if ("recomputed" %in% attack) orders$recomputed <- matrix(by_degree[[2L]], count, 1L)
  }
  if (any(rs_node_attacks %in% attack)) {
    by_betweenness <- .Call(C_betweenness_orders, native, threads)
    if ("betweenness" %in% attack) orders$betweenness <- matrix(by_betweenness[[1L]], count, 1L)
    if ("recomputed_betweenness" %in% attack) {
      orders$recomputed_betweenness <- matrix(by_betweenness[[2L]], count, 1L)
    }
  }
  all_orders <- do.call(cbind, orders)
  curves <- if (remove == "nodes") {
    .Call(C_resilience, native, all_orders, efficiency, normalise == "remaining", threads)
  } else {
    .Call(C_edge_resilience, native, all_orders, efficiency, threads)
  }
  reps <- vapply(orders, ncol, 0L)
  steps <- 0:count
  e <- curves[[2L]]
  e[is.nan(e)] <- NA_real_
  table <- data.frame(
    order = factor(rep(rep(names(orders), reps), each = count + 1L), levels = rs_attacks),
    repetition = rep(unlist(lapply(reps, seq_len), use.names = FALSE), each = count + 1L),
    step = rep(steps, sum(reps)),
    fraction = rep(if (count == 0L) 0 else steps / count, sum(reps)),
    largest = as.vector(curves[[1L]]),
    efficiency = as.vector(e)
  )
  node_ids <- function(o) if (is.null(graph$names)) o else matrix(graph$names[o], nrow(o), ncol(o))
  if (remove == "edges") {
    edges <- node_ids(edges)
    colnames(edges) <- c("from", "to")
  } else {
    orders <- lapply(orders, node_ids)
  }
  structure(list(steps = table, orders = orders, edges = edges, remove = remove, n = n,
                 m = if (remove == "edges") count else .Call(C_resilience_edges, native), nrep = nrep,
                 normalise = normalise, efficiency = efficiency),
            class = "tl_resilience")
}

# The graph of any form a measure takes, its refusals naming 'network', the
# argument's name here, where the input checks name it 'adj'.
network_graph <- function(network, call) {
  tryCatch(graph_of(network, NULL, NULL, NULL, call), error = function(e) {
    refuse(call, "%s", gsub("\\badj\\b", "network", conditionMessage(e)))
  })
}

# The refusal of a directed graph, naming an arc whose reverse is missing:
# of the positions where the matrix differs from its transpose, the first
# in column-major order, given as the arc that is there. A graph whose every
# arc has its reverse is directed only by lengths that differ along an edge.
refuse_directed <- function(graph, call) {
  from <- graph$from
  to <- graph$to
  n <- as.double(graph$n)
  # Each arc's key from + to * n, exact in a double as n^2 < 2^53. An edge
  # list read both ways has no arc without its reverse.
  lonely <- if (graph$symmetric) integer(0) else which(!((to + from * n) %in% (from + to * n)))
  if (length(lonely) == 0L) {
    refuse(call, "'network' must be undirected, but its lengths differ between the two ways along an edge")
  }
  first <- lonely[which.min(pmin(from[lonely] + to[lonely] * n, to[lonely] + from[lonely] * n))]
  refuse(call, "'network' must be undirected (a symmetric matrix), but it has the edge [%d, %d] without [%d, %d]",
         from[[first]] + 1L, to[[first]] + 1L, to[[first]] + 1L, from[[first]] + 1L)
}

as.data.frame.tl_resilience <- function(x, ...) x$steps

print.tl_resilience <- function(x, ...) {
  items <- if (identical(x$remove, "edges")) "edges" else "nodes"
  count <- if (items == "edges") x$m else x$n
  if (items == "edges") {
    cat(sprintf("Edge removal from a network of %d nodes and %d edges\n", x$n, x$m))
  } else {
    cat(sprintf("Node removal from a network of %d nodes (efficiency over %s nodes)\n", x$n,
                if (x$normalise == "original") "all the original" else "the remaining"))
  }
  d <- x$steps
  half <- d[d$step == ceiling(count / 2), ]
  summary <- stats::aggregate(half[c("largest", "efficiency")], list(order = half$order), mean)
  cat(sprintf("After removing %d of %d %s (mean over repetitions):\n", ceiling(count / 2), count, items))
  print(summary, row.names = FALSE)
  invisible(x)
}

# The largest component's share of the nodes and the efficiency against the
# fraction of nodes (or edges) removed, one line per order (the mean of the
# random repetitions).
plot.tl_resilience <- function(x, ...) {
  d <- x$steps
  means <- stats::aggregate(d[c("largest", "efficiency")], list(order = d$order, fraction = d$fraction),
                            mean)
  present <- levels(droplevels(means$order))
  colours <- c(random = "grey40", degree = "firebrick", recomputed = "steelblue", betweenness = "darkorange",
               recomputed_betweenness = "darkgreen")[present]
  old <- graphics::par(mfrow = c(1L, if (x$efficiency) 2L else 1L))
  on.exit(graphics::par(old))
  xlab <- sprintf("fraction of %s removed", if (identical(x$remove, "edges")) "edges" else "nodes")
  panel <- function(column, label) {
    y <- if (column == "largest") means$largest / x$n else means$efficiency
    graphics::plot(range(means$fraction), range(c(0, y), na.rm = TRUE), type = "n",
                   xlab = xlab, ylab = label, ...)
    for (o in present) {
      at <- means$order == o
      graphics::lines(means$fraction[at], y[at], col = colours[[o]], lwd = 2)
    }
    # The curves fall from the top left, so the bottom left is clear.
    graphics::legend("bottomleft", legend = present, col = colours, lwd = 2, bty = "n")
  }
  panel("largest", "largest component / n")
  if (x$efficiency) panel("efficiency", "global efficiency")
  invisible(x)
}
