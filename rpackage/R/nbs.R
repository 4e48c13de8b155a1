# The network-based statistic (Zalesky, Fornito and Bullmore 2010) of two
# groups of weighted networks. This layer reads the groups into one column
# of upper-triangle values per subject and draws the relabellings from R's
# generator; the edge statistics, the components and the permutation
# distribution of the largest extent are native (src/inference).

# One group of n x n matrices (a list of them, or an n x n x subjects
# array) as list(values = the upper triangles, one column per subject, n,
# names), refused naming arg.
nbs_group <- function(x, arg, call) {
  if (is.array(x) && length(dim(x)) == 3L) {
    d <- dim(x)
    if (d[[1L]] != d[[2L]]) refuse(call, "'%s' must hold square matrices, not %d x %d", arg, d[[1L]], d[[2L]])
    names <- node_names(dimnames(x)[1:2])
    x <- lapply(seq_len(d[[3L]]), function(s) matrix(x[, , s], d[[1L]], d[[2L]]))
  } else if (is.list(x) && !is.data.frame(x)) {
    names <- if (length(x)) node_names(dimnames(x[[1L]])) else NULL
  } else {
    refuse(call, "'%s' must be a list of square numeric matrices or an n x n x subjects array", arg)
  }
  if (length(x) == 0L) refuse(call, "'%s' must hold at least one subject's matrix", arg)
  n <- NULL
  for (s in seq_along(x)) {
    m <- x[[s]]
    if (!is.matrix(m) || !is.numeric(m) || nrow(m) != ncol(m)) {
      refuse(call, "'%s' must hold square numeric matrices: subject %d's is not", arg, s)
    }
    if (is.null(n)) n <- nrow(m)
    if (nrow(m) != n) refuse(call, "'%s' must hold matrices of one size: subject %d's is %d x %d, not %d x %d",
                             arg, s, nrow(m), nrow(m), n, n)
  }
  if (n < 2L || n > max_nodes) refuse(call, "'%s' must hold matrices of 2 to %d nodes, not %d", arg, max_nodes, n)
  upper <- upper.tri(matrix(FALSE, n, n))
  values <- vapply(x, function(m) as.double(m[upper]), double(sum(upper)))
  values <- matrix(values, ncol = length(x))
  bad <- which(!is.finite(values), arr.ind = TRUE)
  if (nrow(bad)) {
    refuse(call, "'%s' must hold finite values: subject %d has %s", arg, bad[1L, 2L],
           shortest_digits(values[bad[1L, , drop = FALSE]]))
  }
  list(values = values, n = n, names = names)
}

tl_nbs <- function(x, y, threshold, nperm = 5000, tail = c("both", "right", "left"), paired = FALSE,
                   seed = NULL, threads = tl_threads()) {
  call <- sys.call()
  paired <- check_flag(paired, "paired", call)
  gx <- nbs_group(x, "x", call)
  gy <- nbs_group(y, "y", call)
  if (gy$n != gx$n) refuse(call, "'y' must hold %d x %d matrices, as 'x' does, not %d x %d", gx$n, gx$n, gy$n, gy$n)
  n1 <- ncol(gx$values)
  n2 <- ncol(gy$values)
  if (paired && n1 != n2) {
    refuse(call, "'y' must hold as many subjects as 'x' when paired (the same subjects in the same order): %d, not %d",
           n1, n2)
  }
  if (paired && n1 < 2L) refuse(call, "'x' and 'y' must hold at least 2 subjects each when paired")
  if (!paired && n1 + n2 < 3L) refuse(call, "'x' and 'y' must hold at least 3 subjects between them")
  if (!is.numeric(threshold) || length(threshold) != 1L || !is.finite(threshold) || threshold < 0) {
    refuse(call, "'threshold' must be a single finite number of 0 or more")
  }
  nperm <- check_count(nperm, "nperm", 1L, 1e6, call)
  tail <- check_choice(tail, "tail", c("both", "right", "left"), call)
  threads <- check_threads(threads, call)
  subjects <- if (paired) n1 else n1 + n2

  # The relabellings: unpaired, n2 of the pooled subjects drawn into the
  # second group; paired, each subject's difference flipped or not.
  if (!is.null(seed)) {
    seed <- sw_seed(seed, call)
    state <- sw_rng_state()
    on.exit(sw_restore_rng(state))
    set.seed(seed, kind = "Mersenne-Twister", normal.kind = "Inversion", sample.kind = "Rejection")
  }
  labels <- if (paired) {
    matrix(sample.int(2L, subjects * nperm, replace = TRUE) - 1L, subjects, nperm)
  } else {
    vapply(seq_len(nperm), function(k) {
      l <- integer(subjects)
      l[sample.int(subjects, n2)] <- 1L
      l
    }, integer(subjects))
  }
  labels <- matrix(labels, subjects, nperm)

  r <- .Call(C_nbs, gx$values, gy$values, gx$n, as.double(threshold), tail, paired, labels, threads)
  count <- r[[6L]]
  extents <- r[[3L]][seq_len(count)]
  null <- r[[5L]]
  # The FWER p of a component: the share of the nperm relabellings and the
  # observed one whose largest extent reaches its extent.
  p <- (vapply(extents, function(e) sum(null >= e), 0) + 1) / (nperm + 1)
  components <- data.frame(component = seq_len(count), nodes = r[[4L]][seq_len(count)], edges = extents, p = p)

  n <- gx$n
  ids <- if (is.null(gx$names)) seq_len(n) else gx$names
  pairs <- which(upper.tri(matrix(FALSE, n, n)), arr.ind = TRUE)
  kept <- which(r[[2L]] > 0L)
  kept <- kept[order(r[[2L]][kept])]
  edges <- data.frame(from = ids[pairs[kept, 1L]], to = ids[pairs[kept, 2L]], t = r[[1L]][kept],
                      component = r[[2L]][kept])
  statistic <- matrix(NA_real_, n, n, dimnames = if (is.null(gx$names)) NULL else list(gx$names, gx$names))
  statistic[upper.tri(statistic)] <- r[[1L]]
  statistic[lower.tri(statistic)] <- t(statistic)[lower.tri(statistic)]
  structure(list(components = components, edges = edges, null = null, statistic = statistic,
                 threshold = as.double(threshold), tail = tail, paired = paired, nperm = nperm, n = n,
                 subjects = c(x = n1, y = n2)),
            class = "tl_nbs")
}

as.data.frame.tl_nbs <- function(x, ...) x$components

print.tl_nbs <- function(x, ...) {
  test <- if (x$paired) sprintf("paired t over %d subjects", x$subjects[[1L]]) else
    sprintf("two-sample t, %d + %d subjects", x$subjects[[1L]], x$subjects[[2L]])
  side <- c(both = "|t| > %s", right = "t > %s", left = "t < -%s")[[x$tail]]
  cat(sprintf("Network-based statistic on %d nodes: %s, edges with %s, %d permutations\n", x$n, test,
              sprintf(side, format(x$threshold)), x$nperm))
  if (nrow(x$components) == 0L) {
    cat("No edge passes the threshold.\n")
  } else {
    cat(sprintf("%s (extent = edges; p = FWER from the largest extent under permutation):\n",
                count_of(nrow(x$components), "component")))
    print(utils::head(x$components, 10L), row.names = FALSE)
    if (nrow(x$components) > 10L) cat(sprintf("... and %d more\n", nrow(x$components) - 10L))
  }
  invisible(x)
}
