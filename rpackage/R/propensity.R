# The small-world propensity (Muldoon, Bridgeford and Bassett 2016) of a
# network or a list of networks. The regular reference (the ring lattice
# with the network's weights dealt ring by ring) and every C and L are
# native (src/propensity, through the small-world analysis's measures);
# this layer draws the random reference's shuffle from R's generator and
# forms delta_C, delta_L and phi.

pp_columns <- c("phi", "delta_C", "delta_L", "C", "C_lattice", "C_random", "L", "L_lattice", "L_random")

tl_propensity <- function(network, weights = NULL, seed = NULL, labels = NULL, threads = tl_threads()) {
  call <- sys.call()
  if (!is.null(weights) && !identical(weights, "inverse")) {
    refuse(call, "'weights' must be NULL (binary) or \"inverse\" (the entries are strengths w, lengths 1/w)")
  }
  threads <- check_threads(threads, call)
  listed <- sw_is_network_list(network)
  networks <- if (listed) network else list(network)
  if (listed && length(networks) == 0L) refuse(call, "'network' must hold at least one network")
  if (!listed && !is.null(labels)) refuse(call, "'labels' labels the networks of a list; 'network' is one network")
  # Every network is read first, so that a refusal comes before any draw.
  entries <- lapply(seq_along(networks), function(i) {
    tryCatch(pp_entries(networks[[i]], weights, call), error = function(e) {
      if (!listed) stop(e)
      refuse(call, "network %d of the list: %s", i, conditionMessage(e))
    })
  })
  if (!is.null(seed)) {
    seed <- sw_seed(seed, call)
    state <- sw_rng_state()
    on.exit(sw_restore_rng(state))
    set.seed(seed, kind = "Mersenne-Twister", normal.kind = "Inversion", sample.kind = "Rejection")
  }
  rows <- lapply(entries, function(e) {
    random <- e$upper[sample.int(length(e$upper))]
    m <- .Call(C_propensity, e$n, e$upper, random, !is.null(weights), threads)
    pp_row(m)
  })
  frame <- do.call(rbind, rows)
  if (!listed) {
    return(structure(c(as.list(frame), list(weighted = !is.null(weights), n = entries[[1L]]$n,
                                             names = entries[[1L]]$names)),
                     class = "tl_propensity"))
  }
  labels <- sw_cohort_labels(labels, networks, call)
  clash <- intersect(names(labels), pp_columns)
  if (length(clash)) {
    refuse(call, "'labels' must not have a column named as a result column: %s", paste(sQuote(clash, FALSE), collapse = ", "))
  }
  cbind(labels, frame)
}

# A network's n, node names and upper-triangle entries (upper.tri() order):
# 0 off its edges, 1 on them, or with weights its strengths there.
pp_entries <- function(network, weights, call) {
  net <- sw_read(network, weights, call, lengths = !is.null(weights))
  n <- net$n
  if (n < 3L) refuse(call, "'network' must have at least 3 nodes, not %d", n)
  if (length(net$ends) == 0L) refuse(call, "'network' must have at least one edge")
  # The entries of the upper triangle, n (n - 1) / 2 doubles.
  check_dense_size(n, 4, "this network", call)
  at <- matrix(net$ends, nrow = 2L)
  index <- (at[2L, ] - 1) * (at[2L, ] - 2) / 2 + at[1L, ]
  values <- numeric(n * (n - 1) / 2)
  values[index] <- 1
  if (!is.null(weights)) {
    w <- net$strengths
    bad <- which(!is.finite(w) | w <= 0)
    if (length(bad)) refuse(call, "weights = \"inverse\" needs finite strengths above 0 on the edges, but 'network' has %s",
                            shortest_digits(w[[bad[[1L]]]]))
    values[index] <- w
  }
  list(n = n, upper = values, names = net$names)
}

# (network - from) / (to - from), clipped to [0, 1]; NA where a value is
# undefined (L of a network without two connected nodes) or the references
# agree. References that agree in exact arithmetic can differ in the last
# bits (the same L of two graphs of diameter 2, summed in other orders), so a
# difference within 1e-12 of their size counts as none: a ratio of rounding
# errors means nothing.
pp_delta <- function(network, from, to) {
  spread <- to - from
  if (anyNA(c(network, from, to)) || abs(spread) <= 1e-12 * max(abs(from), abs(to))) return(NA_real_)
  min(1, max(0, (network - from) / spread))
}

# One row of the result from the 2 x 3 measures (C and L of the network,
# the lattice and the random reference).
pp_row <- function(m) {
  C <- m[1L, ]
  L <- m[2L, ]
  delta_C <- pp_delta(C[[1L]], C[[2L]], C[[3L]])
  delta_L <- pp_delta(L[[1L]], L[[3L]], L[[2L]])
  phi <- 1 - sqrt((delta_C^2 + delta_L^2) / 2)
  data.frame(phi = phi, delta_C = delta_C, delta_L = delta_L, C = C[[1L]], C_lattice = C[[2L]], C_random = C[[3L]],
             L = L[[1L]], L_lattice = L[[2L]], L_random = L[[3L]])
}

as.data.frame.tl_propensity <- function(x, ...) as.data.frame(unclass(x)[pp_columns])

print.tl_propensity <- function(x, ...) {
  cat(sprintf("Small-world propensity of a %s network of %d nodes\n", if (x$weighted) "weighted" else "binary", x$n))
  cat(sprintf("phi = %.4g (delta_C = %.4g, delta_L = %.4g)\n", x$phi, x$delta_C, x$delta_L))
  table <- data.frame(network = c(x$C, x$L), lattice = c(x$C_lattice, x$L_lattice),
                      random = c(x$C_random, x$L_random), row.names = c("C", "L"))
  print(table, digits = 4)
  invisible(x)
}
