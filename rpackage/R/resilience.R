# How a network withstands the removal of its nodes: the largest component
# and the global efficiency after each removal, in random orders (from R's
# generator), by degree and by degree recomputed after each removal. The
# orders by degree and every curve are native (src/resilience); this layer
# draws the random orders and tidies the curves.

rs_attacks <- c("random", "degree", "recomputed")

tl_resilience <- function(network, attack = c("random", "degree", "recomputed"), nrep = 20,
                          efficiency = TRUE, normalise = c("original", "remaining"), seed = NULL,
                          threads = tl_threads()) {
  call <- sys.call()
  net <- sw_network(network, NULL, call)
  n <- nrow(net$adjacency)
  if (n == 0L) refuse(call, "'network' must have at least one node")
  if (!is.character(attack) || length(attack) == 0L || anyNA(attack) || !all(attack %in% rs_attacks)) {
    refuse(call, "'attack' must name one or more of \"random\", \"degree\" and \"recomputed\"")
  }
  attack <- rs_attacks[rs_attacks %in% attack]
  nrep <- check_count(nrep, "nrep", 1L, 1e6, call)
  efficiency <- check_flag(efficiency, "efficiency", call)
  if (!is.character(normalise) || anyNA(normalise) || !all(normalise %in% c("original", "remaining"))) {
    refuse(call, "'normalise' must be \"original\" or \"remaining\"")
  }
  normalise <- normalise[[1L]]
  threads <- check_threads(threads, call)
  if (!is.null(seed)) set.seed(sw_seed(seed, call))

  orders <- list()
  if ("random" %in% attack) orders$random <- matrix(replicate(nrep, sample.int(n)), n, nrep)
  if (any(c("degree", "recomputed") %in% attack)) {
    by_degree <- .Call(C_degree_orders, net$adjacency)
    if ("degree" %in% attack) orders$degree <- matrix(by_degree[[1L]], n, 1L)
    if ("recomputed" %in% attack) orders$recomputed <- matrix(by_degree[[2L]], n, 1L)
  }
  all_orders <- do.call(cbind, orders)
  curves <- .Call(C_resilience, net$adjacency, all_orders, efficiency, normalise == "remaining", threads)
  reps <- vapply(orders, ncol, 0L)
  steps <- 0:n
  e <- curves[[2L]]
  e[is.nan(e)] <- NA_real_
  table <- data.frame(
    order = factor(rep(rep(names(orders), reps), each = n + 1L), levels = rs_attacks),
    repetition = rep(unlist(lapply(reps, seq_len), use.names = FALSE), each = n + 1L),
    step = rep(steps, sum(reps)),
    fraction = rep(steps / n, sum(reps)),
    largest = as.vector(curves[[1L]]),
    efficiency = as.vector(e)
  )
  node_ids <- function(o) if (is.null(net$names)) o else matrix(net$names[o], nrow(o), ncol(o))
  structure(list(steps = table, orders = lapply(orders, node_ids), n = n, nrep = nrep,
                 normalise = normalise, efficiency = efficiency),
            class = "tl_resilience")
}

as.data.frame.tl_resilience <- function(x, ...) x$steps

print.tl_resilience <- function(x, ...) {
  cat(sprintf("Node removal from a network of %d nodes (efficiency over %s nodes)\n", x$n,
              if (x$normalise == "original") "all the original" else "the remaining"))
  d <- x$steps
  half <- d[d$step == ceiling(x$n / 2), ]
  summary <- stats::aggregate(half[c("largest", "efficiency")], list(order = half$order), mean)
  cat(sprintf("After removing %d of %d nodes (mean over repetitions):\n", ceiling(x$n / 2), x$n))
  print(summary, row.names = FALSE)
  invisible(x)
}

# The largest component's share of the nodes and the efficiency against the
# fraction of nodes removed, one line per order (the mean of the random
# repetitions).
plot.tl_resilience <- function(x, ...) {
  d <- x$steps
  means <- stats::aggregate(d[c("largest", "efficiency")], list(order = d$order, fraction = d$fraction),
                            mean)
  present <- levels(droplevels(means$order))
  colours <- c(random = "grey40", degree = "firebrick", recomputed = "steelblue")[present]
  old <- graphics::par(mfrow = c(1L, if (x$efficiency) 2L else 1L))
  on.exit(graphics::par(old))
  panel <- function(column, label) {
    y <- if (column == "largest") means$largest / x$n else means$efficiency
    graphics::plot(range(means$fraction), range(c(0, y), na.rm = TRUE), type = "n",
                   xlab = "fraction of nodes removed", ylab = label, ...)
    for (o in present) {
      at <- means$order == o
      graphics::lines(means$fraction[at], y[at], col = colours[[o]], lwd = 2)
    }
    graphics::legend("topright", legend = present, col = colours, lwd = 2, bty = "n")
  }
  panel("largest", "largest component / n")
  if (x$efficiency) panel("efficiency", "global efficiency")
  invisible(x)
}
