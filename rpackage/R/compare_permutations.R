# The relabellings behind tl_compare()'s p-values and their counts.
#
# A relabelling acts on subjects, never on rows: a subject's values at every
# density (and its area) move together, since they are one subject's. Two
# groups: a relabelling is the set of subjects called group 1 (the rest are
# group 2), and the statistic is the difference of the group means. Paired:
# a relabelling swaps the conditions of some subjects, flipping the sign of
# their within-subject difference, and the statistic is the mean
# difference. Every test of a call is counted over the same relabellings.
#
# When the distinct relabellings (choose(n, n1), or 2^n paired) number at
# most nperm (and at most compare_exact_limit), all of them are enumerated
# and p is the share at least as extreme as the observed one, which is
# among them. Otherwise nperm are drawn at random and p = (b + 1) /
# (nperm + 1), b counting those at least as extreme. Both are two-sided on
# the absolute statistic.
#
# Random relabellings come in blocks of compare_block: block j is drawn
# from the j-th stream of the seed (sw_rng_streams in
# small_world_streams.R), so the draws depend on the seed and nperm alone.
# The blocks go to the futures in chunks; a chunk returns integer counts,
# whose sum is the same in any grouping, so the p-values are the same on
# any plan, chunking and thread count.

compare_block <- 1000L
compare_exact_limit <- 2^20

# Whether to enumerate, and how many relabellings the p-values count.
compare_relabellings <- function(n, paired, nperm) {
  distinct <- if (paired) 2^n[[1L]] else choose(sum(n), n[[1L]])
  exact <- distinct <= nperm && distinct <= compare_exact_limit
  list(exact = exact, total = if (exact) distinct else nperm)
}

# The observed labelling in the form the statistics take: the positions
# of group 1's subjects as a one-column matrix, or paired one column of +1.
compare_observed_labelling <- function(design, paired) {
  if (paired) return(matrix(1, design$n[[1L]], 1L))
  matrix(which(design$group_of == 1L), ncol = 1L)
}

# The statistic of every test (columns of values) under every relabelling
# (columns of labelling): a relabellings x tests matrix. Each is a column
# sum in one fixed order, the same for the observed labelling as for any
# other.
compare_statistics <- function(values, labelling, design, paired) {
  out <- matrix(NA_real_, ncol(labelling), ncol(values))
  if (paired) {
    n <- nrow(values)
    for (t in seq_len(ncol(values))) out[, t] <- colSums(labelling * values[, t]) / n
    return(out)
  }
  n1 <- nrow(labelling)
  n2 <- nrow(values) - n1
  for (t in seq_len(ncol(values))) {
    total <- sum(values[, t])
    first <- .colSums(values[labelling, t], n1, ncol(labelling))
    out[, t] <- (total - first) / n2 - first / n1
  }
  out
}

# Every distinct relabelling: all subsets of n1 of the n subjects, or every
# pattern of sign flips.
compare_all_labellings <- function(design, paired) {
  if (!paired) return(utils::combn(sum(design$n), design$n[[1L]]))
  n <- design$n[[1L]]
  k <- seq_len(2^n) - 1
  t(vapply(seq_len(n), function(i) ifelse(bitwAnd(k, 2^(i - 1)) > 0, -1, 1), double(length(k))))
}

# count relabellings drawn from stream (a .Random.seed of L'Ecuyer-CMRG
# with its normal and sample kinds); the caller's generator is left as it
# was.
compare_draw_labellings <- function(stream, count, design, paired) {
  state <- sw_rng_state()
  on.exit(sw_restore_rng(state))
  assign(".Random.seed", stream, envir = globalenv())
  if (paired) {
    n <- design$n[[1L]]
    return(matrix(2 * sample.int(2L, n * count, replace = TRUE) - 3, n))
  }
  n <- sum(design$n)
  n1 <- design$n[[1L]]
  matrix(vapply(seq_len(count), function(i) sample.int(n, n1), integer(n1)), n1)
}

# Per test, the relabellings of a task whose statistic is at least as
# extreme as the observed one. Ties within rounding count: a relabelling
# whose statistic equals the observed one in exact arithmetic may differ
# from it in the last bits when its sums run over other subjects, so the
# comparison allows 1e-10 of the largest value, far below any difference a
# measure can mean.
compare_task <- function(task, values, observed, tolerance, design, paired) {
  labelling <- if (is.null(task$labelling)) compare_draw_labellings(task$stream, task$count, design, paired) else
    task$labelling
  stats <- compare_statistics(values, labelling, design, paired)
  counts <- integer(ncol(values))
  for (t in which(is.finite(observed))) {
    counts[[t]] <- sum(abs(stats[, t]) >= abs(observed[[t]]) - tolerance[[t]])
  }
  counts
}

# The counts over all relabellings of the call, NA for a test without an
# observed statistic.
compare_count <- function(values, observed, design, paired, relabel, seed, future_args) {
  tasks <- if (relabel$exact) {
    all <- compare_all_labellings(design, paired)
    starts <- seq(1L, ncol(all), by = compare_block)
    lapply(starts, function(s) list(labelling = all[, s:min(ncol(all), s + compare_block - 1L), drop = FALSE]))
  } else {
    blocks <- ceiling(relabel$total / compare_block)
    streams <- sw_rng_streams(seed, blocks)
    lapply(seq_len(blocks), function(j) {
      list(stream = streams[[j]], count = min(compare_block, relabel$total - (j - 1L) * compare_block))
    })
  }
  if (is.null(future_args$future.chunk.size) && is.null(future_args$future.scheduling)) {
    future_args$future.scheduling <- 1
  }
  tolerance <- 1e-10 * apply(abs(values), 2L, function(v) max(v[is.finite(v)], 0))
  counts <- sw_future_lapply(tasks, compare_task, list(values = values, observed = observed, tolerance = tolerance,
                                                       design = design[c("n", "group_of")], paired = paired),
                             future_args)
  out <- Reduce(`+`, counts)
  out[!is.finite(observed)] <- NA_integer_
  out
}
