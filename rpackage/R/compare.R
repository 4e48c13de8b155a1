# tl_compare(): two groups of subjects (or two conditions of the same
# subjects) compared measure by measure, at each density and over the
# density range, with permutation p-values over subjects. This file reads
# and checks the frame and builds the table of tests; the relabellings and
# their counts are in compare_permutations.R, the methods in
# compare_methods.R.

# The measures compared when none are named, in this order, those of them
# that the frame has and that are not all NA.
compare_default_measures <- c("C", "L", "E", "E_loc", "C_norm", "L_norm", "E_norm", "E_loc_norm", "sigma", "omega",
                              "propensity", "phi")

# A single string naming a column of the frame.
compare_column <- function(x, arg, frame, call) {
  if (!is.character(x) || length(x) != 1L || is.na(x) || !x %in% names(frame)) {
    refuse(call, "'%s' must name a column of the frame (%s)", arg, paste(sQuote(names(frame), FALSE), collapse = ", "))
  }
  x
}

# The measure columns: those named (each a numeric column), or the default
# ones present and computed.
compare_measures <- function(measures, frame, reserved, call) {
  if (is.null(measures)) {
    measures <- Filter(function(m) is.numeric(frame[[m]]) && !all(is.na(frame[[m]])),
                       intersect(compare_default_measures, names(frame)))
    if (length(measures) == 0L) {
      refuse(call, "the frame has none of the measures compared by default (%s): name its columns in 'measures'",
             paste(compare_default_measures, collapse = ", "))
    }
    return(measures)
  }
  if (!is.character(measures) || length(measures) == 0L || anyNA(measures) || anyDuplicated(measures)) {
    refuse(call, "'measures' must be NULL or distinct names of numeric columns of the frame")
  }
  for (m in measures) {
    if (!m %in% names(frame) || !is.numeric(frame[[m]])) {
      refuse(call, "'measures' must name numeric columns of the frame: %s is %s", sQuote(m, FALSE),
             if (m %in% names(frame)) sprintf("of class %s", dQuote(class(frame[[m]])[[1L]], FALSE)) else "no column")
    }
    if (m %in% reserved) refuse(call, "'measures' must not name the column %s, which labels the rows", sQuote(m, FALSE))
  }
  measures
}

# The two groups in order: a factor's levels that occur, or the sorted
# distinct values. The difference is the second group's mean less the
# first's.
compare_groups <- function(values, column, call) {
  levels <- if (is.factor(values)) levels(droplevels(values)) else sort(unique(as.character(values)))
  if (length(levels) != 2L) {
    refuse(call, "the group column %s must hold two groups, not %d (%s)", sQuote(column, FALSE), length(levels),
           paste(utils::head(levels, 5L), collapse = ", "))
  }
  levels
}

# Hedges' g: Cohen's d on the pooled sd, times the exact small-sample
# correction J(df) = Gamma(df/2) / (sqrt(df/2) Gamma((df - 1)/2)); NA below
# two degrees of freedom, where J is 0 or undefined.
compare_hedges_j <- function(df) {
  if (df < 2) return(NA_real_)
  exp(lgamma(df / 2) - lgamma((df - 1) / 2)) / sqrt(df / 2)
}

# The trapezoidal area of each column of values (one row per density, in
# increasing density) over density.
compare_area <- function(values, density) {
  steps <- diff(density)
  colSums(steps * (values[-1L, , drop = FALSE] + values[-nrow(values), , drop = FALSE]) / 2)
}

tl_compare <- function(x, group, subject = "subject", measures = NULL, paired = FALSE, nperm = 10000, seed = NULL,
                       adjust = "BH", ..., by = NULL) {
  call <- sys.call()
  frame <- if (inherits(x, "tl_small_world_cohort")) as.data.frame(x) else x
  if (!is.data.frame(frame)) {
    refuse(call, "'x' must be a cohort's result (a \"tl_small_world_cohort\") or a data frame, not an object of class %s",
           dQuote(class(x)[[1L]], FALSE))
  }
  if (missing(group)) refuse(call, "'group' must name the column of the groups (or, paired, of the conditions)")
  group <- compare_column(group, "group", frame, call)
  subject <- compare_column(subject, "subject", frame, call)
  if (identical(group, subject)) refuse(call, "'group' and 'subject' must name different columns")
  if (!is.null(by)) {
    if (!is.character(by) || anyNA(by) || !all(by %in% names(frame))) {
      refuse(call, "'by' must be NULL or names of columns of the frame")
    }
  }
  paired <- check_flag(paired, "paired", call)
  nperm <- check_count(nperm, "nperm", 1L, 1e8, call)
  adjust <- check_choice(adjust, "adjust", stats::p.adjust.methods, call)
  future_args <- list(...)
  check_future_args(future_args, c("future.seed", "future.packages"), call)
  has_density <- "density" %in% names(frame)
  reserved <- c(group, subject, by, if (has_density) "density")
  measures <- compare_measures(measures, frame, reserved, call)
  for (column in c(subject, group, by)) {
    if (anyNA(frame[[column]])) {
      refuse(call, "the column %s has NA in row %d: every row compared needs its %s", sQuote(column, FALSE),
             which(is.na(frame[[column]]))[[1L]], column)
    }
  }
  if (has_density && (!is.numeric(frame$density) || anyNA(frame$density))) {
    refuse(call, "the column 'density' must be numeric with no NA, not %s",
           if (is.numeric(frame$density)) sprintf("NA in row %d", which(is.na(frame$density))[[1L]]) else
             sprintf("of class %s", dQuote(class(frame$density)[[1L]], FALSE)))
  }
  levels <- compare_groups(frame[[group]], group, call)
  design <- compare_design(frame, group, subject, by, has_density, levels, paired, call)
  tests <- compare_tests(frame, design, measures, by, has_density, levels, paired)
  seed <- sw_seed(seed, call)
  relabel <- compare_relabellings(design$n, paired, nperm)
  counts <- compare_count(tests$values, tests$observed, design, paired, relabel, seed, future_args)
  p <- if (relabel$exact) counts / relabel$total else (counts + 1) / (relabel$total + 1)
  table <- tests$table
  table$p <- p
  table$p_adjusted <- stats::p.adjust(p, adjust)
  unpermuted <- which(!is.finite(tests$observed))
  if (length(unpermuted)) {
    warning(simpleWarning(sprintf("no p for %s, where some subject's value is NA or infinite: %s",
                                  count_of(length(unpermuted), "test"),
                                  paste(utils::head(tests$label[unpermuted], 5L), collapse = "; ")), call))
  }
  rownames(table) <- NULL
  structure(list(table = table, groups = levels, sizes = design$sizes, paired = paired, subject = subject,
                 group = group, by = by, densities = tests$densities, dropped = design$dropped,
                 exact = relabel$exact, relabellings = relabel$total, seed = seed, adjust = adjust, call = call),
            class = "tl_compare")
}

# Which rows make each subject's value in each cell (a density, and the
# levels of 'by'): the cells every subject has (in each condition, paired),
# with the others dropped and named; each subject's group; the subjects in
# their order in the frame.
compare_design <- function(frame, group, subject, by, has_density, levels, paired, call) {
  keys <- c(by, if (has_density) "density")
  cell <- if (length(keys)) interaction(frame[keys], drop = TRUE, lex.order = TRUE) else factor(rep(1L, nrow(frame)))
  subjects <- unique(as.character(frame[[subject]]))
  who <- match(as.character(frame[[subject]]), subjects)
  side <- match(as.character(frame[[group]]), levels)
  if (!paired) {
    first <- tapply(side, who, function(s) s[[1L]])
    mixed <- tapply(side, who, function(s) length(unique(s)) > 1L)
    if (any(mixed)) {
      refuse(call, "subject %s is in both groups: each subject is in one group (or give paired = TRUE)",
             dQuote(subjects[which(mixed)[[1L]]], FALSE))
    }
  }
  unit <- if (paired) paste(who, side) else as.character(who)
  duplicated_at <- which(duplicated(data.frame(unit, cell)))
  if (length(duplicated_at)) {
    row <- duplicated_at[[1L]]
    refuse(call, "subject %s has more than one row%s%s: give the columns that tell them apart in 'by'",
           dQuote(subjects[who[[row]]], FALSE), if (paired) sprintf(" in %s", dQuote(levels[side[[row]]], FALSE)) else "",
           if (length(keys)) sprintf(" at %s", paste(sprintf("%s = %s", keys, vapply(frame[row, keys, drop = FALSE],
                                                                                      as.character, "")), collapse = ", ")) else "")
  }
  units <- length(unique(unit))
  complete <- tapply(unit, cell, function(u) length(unique(u)) == units)
  if (paired) {
    missing_condition <- tapply(side, who, function(s) length(unique(s)) < 2L)
    if (any(missing_condition)) {
      refuse(call, "paired: subject %s has rows in one condition only; each subject needs both",
             dQuote(subjects[which(missing_condition)[[1L]]], FALSE))
    }
  }
  kept <- names(complete)[complete]
  if (length(kept) == 0L) refuse(call, "no density (or cell of 'by') has a row for every subject")
  dropped <- names(complete)[!complete]
  if (length(dropped)) {
    warning(simpleWarning(sprintf("left out, not every subject has a row there: %s",
                                  paste(utils::head(dropped, 5L), collapse = ", ")), call))
  }
  group_of <- if (paired) NULL else as.integer(first)
  sizes <- if (paired) c(length(subjects), length(subjects)) else tabulate(group_of, 2L)
  if (!paired && any(sizes < 1L)) refuse(call, "each group needs a subject")
  list(subjects = subjects, who = who, side = side, cell = cell, kept = kept, dropped = dropped, keys = keys,
       group_of = group_of, sizes = stats::setNames(sizes, levels), n = if (paired) c(length(subjects), 0L) else sizes)
}

# The tests: one per measure and kept cell, and one per measure (and level
# of 'by') over the density range, the area over the densities every
# subject has. For each, the subjects' values (a column of 'values': a
# subject's value, or paired the second condition's less the first's), the
# table's descriptive columns and the observed statistic.
compare_tests <- function(frame, design, measures, by, has_density, levels, paired) {
  subjects <- length(design$subjects)
  cells <- design$kept
  rows_of <- lapply(cells, function(k) which(design$cell == k))
  # value[[side]] is a subjects x cells matrix of one measure.
  values_of <- function(m, side) {
    out <- matrix(NA_real_, subjects, length(cells))
    for (j in seq_along(cells)) {
      rows <- rows_of[[j]]
      if (paired) rows <- rows[design$side[rows] == side]
      out[design$who[rows], j] <- as.double(frame[[m]][rows])
    }
    out
  }
  first <- frame[vapply(rows_of, `[[`, 1L, 1L), c(by, if (has_density) "density"), drop = FALSE]
  strata <- if (length(by)) interaction(first[by], drop = TRUE, lex.order = TRUE) else factor(rep(1L, length(cells)))
  densities <- if (has_density) sort(unique(first$density)) else numeric(0)
  with_area <- has_density && length(densities) >= 2L
  blocks <- list()
  for (m in measures) {
    a <- values_of(m, 1L)
    b <- if (paired) values_of(m, 2L) else a
    block <- list(measure = m, cells = first, a = a, b = b)
    if (with_area) {
      areas <- lapply(levels(strata), function(s) {
        at <- which(strata == s)
        at <- at[order(first$density[at])]
        if (length(at) < 2L) return(NULL)
        list(desc = first[at[[1L]], by, drop = FALSE],
             a = compare_area(t(a[, at, drop = FALSE]), first$density[at]),
             b = compare_area(t(b[, at, drop = FALSE]), first$density[at]))
      })
      block$areas <- Filter(Negate(is.null), areas)
    }
    blocks[[length(blocks) + 1L]] <- block
  }
  tests <- compare_table(blocks, design, by, has_density, levels, paired)
  tests$densities <- densities
  tests
}

# The descriptive columns of each test and the matrix of values the
# relabellings act on.
compare_table <- function(blocks, design, by, has_density, levels, paired) {
  value_columns <- list()
  numbers <- list()
  measure <- character(0)
  density <- double(0)
  desc <- list()
  one <- function(m, cell, at, a, b) {
    if (paired) {
      x1 <- a
      x2 <- b
      v <- b - a
    } else {
      x1 <- a[design$group_of == 1L]
      x2 <- a[design$group_of == 2L]
      v <- a
    }
    n1 <- length(x1)
    n2 <- length(x2)
    difference <- mean(x2) - mean(x1)
    g <- if (paired) {
      compare_hedges_j(n1 - 1) * mean(v) / stats::sd(v)
    } else {
      pooled <- sqrt(((n1 - 1) * stats::var(x1) + (n2 - 1) * stats::var(x2)) / (n1 + n2 - 2))
      compare_hedges_j(n1 + n2 - 2) * difference / pooled
    }
    numbers[[length(numbers) + 1L]] <<- c(mean(x1), if (n1 > 1L) stats::sd(x1) else NA_real_, mean(x2),
                                          if (n2 > 1L) stats::sd(x2) else NA_real_, difference,
                                          if (is.nan(g)) NA_real_ else g)
    measure[[length(measure) + 1L]] <<- m
    density[[length(density) + 1L]] <<- at
    if (length(by)) desc[[length(desc) + 1L]] <<- cell
    value_columns[[length(value_columns) + 1L]] <<- v
  }
  for (block in blocks) {
    for (j in seq_len(nrow(block$cells))) {
      one(block$measure, block$cells[j, by, drop = FALSE],
          if (has_density) block$cells$density[[j]] else NA_real_, block$a[, j], block$b[, j])
    }
    for (area in block$areas) one(block$measure, area$desc, NA_real_, area$a, area$b)
  }
  numbers <- matrix(unlist(numbers), ncol = 6L, byrow = TRUE,
                    dimnames = list(NULL, c(paste0(c("mean_", "sd_"), levels[[1L]]), paste0(c("mean_", "sd_"),
                                                                                             levels[[2L]]),
                                            "difference", "g")))
  table <- data.frame(measure = measure, stringsAsFactors = FALSE)
  if (length(by)) table <- cbind(table, do.call(rbind, desc))
  table$density <- density
  table <- cbind(table, as.data.frame(numbers, check.names = FALSE))
  values <- do.call(cbind, value_columns)
  # Measure by measure, each level of 'by' with its densities, then its area.
  order <- do.call(order, c(list(match(table$measure, unique(table$measure))), unname(as.list(table[by])),
                            list(is.na(table$density), table$density)))
  table <- table[order, , drop = FALSE]
  values <- values[, order, drop = FALSE]
  observed <- compare_statistics(values, compare_observed_labelling(design, paired), design, paired)[1L, ]
  observed[!is.finite(colSums(values))] <- NA_real_
  density_label <- ifelse(is.na(table$density), "area", sprintf("density %s", format(table$density)))
  list(table = table, values = values, observed = observed, label = paste(table$measure, density_label))
}
