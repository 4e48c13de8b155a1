# The tidy form of small-world results (one row per network) and the
# methods of a cohort's result: as.data.frame, summary, plot and print.

# The measures whose reference means, normalised values and areas the tidy
# form has, and the columns it adds after the labels, in order.
sw_normalised_measures <- c("C_norm", "L_norm", "E_norm", "E_loc_norm")
sw_auc_measures <- c("sigma", "omega", "C", "L", "E", "E_loc", "C_norm", "L_norm", "E_norm", "E_loc_norm")
sw_frame_columns <- function() {
  c("n", "m", sw_measures, paste0(sw_measures, "_rand"), paste0(sw_measures, "_latt"), sw_normalised_measures,
    "sigma", "omega", "lattice_floored", "fell_apart", "whole", paste0("auc_", sw_auc_measures))
}

# One network's row: its measures, the reference means (NA for a model not
# drawn), the network over the random means, sigma, omega and the flags.
sw_row <- function(x) {
  net <- unlist(x$network)
  means <- function(ref) if (is.null(ref)) rep(NA_real_, length(sw_measures)) else unname(ref$mean[sw_measures])
  rand <- means(x$random)
  latt <- means(x$lattice)
  values <- c(as.list(c(n = net[["n"]], m = net[["m"]], net[sw_measures])),
              stats::setNames(as.list(rand), paste0(sw_measures, "_rand")),
              stats::setNames(as.list(latt), paste0(sw_measures, "_latt")),
              stats::setNames(as.list(unname(net[sw_measures]) / rand), sw_normalised_measures),
              list(sigma = x$sigma, omega = x$omega, lattice_floored = isTRUE(x$lattice_floored),
                   fell_apart = as.integer(sum(x$random$fell_apart, x$lattice$fell_apart)),
                   whole = x$component$whole))
  values[paste0("auc_", sw_auc_measures)] <- NA_real_
  as.data.frame(values)
}

as.data.frame.tl_small_world <- function(x, row.names = NULL, optional = FALSE, ...) {
  sw_row(x)
}

# The trapezoidal area of y over density within each group of rows sharing
# every label but density: the same value on each row of the group; NA for
# a group of fewer than two densities.
sw_auc <- function(y, density, group) {
  out <- rep(NA_real_, length(y))
  for (rows in split(seq_along(y), group, drop = TRUE)) {
    if (length(unique(density[rows])) < 2L) next
    rows <- rows[order(density[rows])]
    d <- density[rows]
    v <- y[rows]
    out[rows] <- sum(diff(d) * (v[-1L] + v[-length(v)]) / 2)
  }
  out
}

# The group of each row by the given label columns (one group without any).
sw_groups <- function(labels, columns) {
  if (length(columns) == 0L) return(rep(1L, nrow(labels)))
  interaction(labels[columns], drop = TRUE, lex.order = TRUE)
}

as.data.frame.tl_small_world_cohort <- function(x, row.names = NULL, optional = FALSE, ...) {
  rows <- do.call(rbind, lapply(x$networks, sw_row))
  labels <- x$labels
  if ("density" %in% names(labels)) {
    group <- sw_groups(labels, setdiff(names(labels), "density"))
    for (m in sw_auc_measures) rows[[paste0("auc_", m)]] <- sw_auc(rows[[m]], labels$density, group)
  }
  out <- cbind(labels, rows)
  rownames(out) <- NULL
  cbind(out, sw_warning_frame(x$warnings, nrow(out)))
}

# The networks' warnings, one column per kind (warn_disconnected, ...):
# each network's messages of that kind, NA for none.
sw_warning_frame <- function(warnings, count) {
  columns <- lapply(c(names(sw_warning_kinds), "other"), function(kind) {
    column <- rep(NA_character_, count)
    rows <- if (is.null(warnings)) integer(0) else which(warnings$kind == kind)
    if (length(rows)) {
      joined <- tapply(warnings$message[rows], warnings$network[rows], paste, collapse = "; ")
      column[as.integer(names(joined))] <- unname(joined)
    }
    column
  })
  stats::setNames(as.data.frame(columns, stringsAsFactors = FALSE), sw_warning_columns())
}

# The grouping columns of summary() and plot(): those given, or "group"
# when the labels have it.
sw_by <- function(by, labels, call) {
  if (is.null(by)) {
    by <- intersect("group", names(labels))
  } else if (!is.character(by) || anyNA(by) || !all(by %in% names(labels))) {
    refuse(call, "'by' must name columns of the labels (%s)", paste(sQuote(names(labels), FALSE), collapse = ", "))
  }
  by <- setdiff(by, "density")
  for (column in by) {
    if (anyNA(labels[[column]])) {
      refuse(call, "the labels column '%s' is NA in row %d: every network needs a group to be summarised in",
             column, which(is.na(labels[[column]]))[[1L]])
    }
  }
  by
}

summary.tl_small_world_cohort <- function(object, by = NULL, ...) {
  by <- sw_by(by, object$labels, sys.call())
  frame <- as.data.frame(object)
  keys <- c(by, intersect("density", names(frame)))
  group <- sw_groups(frame, keys)
  measures <- sw_auc_measures
  parts <- lapply(split(seq_len(nrow(frame)), group, drop = TRUE), function(rows) {
    stats_of <- lapply(measures, function(m) {
      v <- frame[[m]][rows]
      stats::setNames(list(mean(v), if (length(v) > 1L) stats::sd(v) else NA_real_), paste0(m, c("_mean", "_sd")))
    })
    cbind(frame[rows[[1L]], keys, drop = FALSE], networks = length(rows), as.data.frame(do.call(c, stats_of)))
  })
  out <- do.call(rbind, parts)
  rownames(out) <- NULL
  structure(out, class = c("summary.tl_small_world_cohort", "data.frame"))
}

# Columns of measures not computed (all NA) are left out of the print.
print.summary.tl_small_world_cohort <- function(x, digits = 4L, ...) {
  frame <- structure(x, class = "data.frame")
  shown <- vapply(frame, function(v) !all(is.na(v)) || !is.numeric(v), TRUE)
  cat("Mean and sd over the networks of each group:\n")
  print(frame[shown], digits = digits, row.names = FALSE)
  invisible(x)
}

print.tl_small_world_cohort <- function(x, digits = 4L, ...) {
  s <- x$settings
  cat(sprintf("Small-world analysis of %s (labels: %s)\n", count_of(length(x$networks), "network"),
              paste(names(x$labels), collapse = ", ")))
  cat(sprintf("References per network: %d %s, lattice \"%s\"; seed = %s\n\n", s$nrand, s$random, s$lattice,
              format(s$seed)))
  brief <- summary(x)
  keep <- c(setdiff(names(brief), grep("_(mean|sd)$", names(brief), value = TRUE)),
            "sigma_mean", "sigma_sd", "omega_mean", "omega_sd")
  print(structure(brief[keep], class = class(brief)), digits = digits)
  cat("summary() adds the raw and normalised measures; as.data.frame() gives one row per network.\n")
  warned <- if (is.null(x$warnings)) 0L else length(unique(x$warnings$network))
  if (warned > 0L) cat(sprintf("%s warned: see the warn_ columns of as.data.frame().\n", count_of(warned, "network")))
  invisible(x)
}

# One panel per measure against density (or the network's place in the
# list without a density column): per group, its mean as a line with a
# marker at each density and a band (see curve_panels.R), one legend for
# the figure.
plot.tl_small_world_cohort <- function(x, measures = c("sigma", "omega", "C_norm", "L_norm"), by = NULL,
                                       band = c("sd", "se", "ci"), ncol = NULL, labels = NULL, ...) {
  call <- sys.call()
  if (!is.character(measures) || length(measures) == 0L || !all(measures %in% sw_auc_measures)) {
    refuse(call, "'measures' must be some of %s", paste(sw_auc_measures, collapse = ", "))
  }
  band <- check_choice(band, "band", c("sd", "se", "ci"), call)
  labels <- curve_check_labels(labels, call)
  summary <- summary(x, by = by)
  by <- sw_by(by, x$labels, call)
  has_density <- "density" %in% names(summary)
  at <- if (has_density) summary$density else seq_len(nrow(summary))
  group <- sw_groups(summary, by)
  levels <- unique(as.character(group))
  colours <- curve_colours(length(levels))
  old <- curve_figure(length(measures), ncol, max(1L, length(levels)) + 1L, call)
  on.exit(graphics::par(old))
  for (m in measures) {
    curves <- lapply(levels, function(level) {
      rows <- which(as.character(group) == level)
      data.frame(at = at[rows], mean = summary[[paste0(m, "_mean")]][rows],
                 half = curve_band(band, summary[[paste0(m, "_sd")]][rows], summary$networks[rows]))
    })
    # The value of a network no different from its random references: 1,
    # and for omega 0 (between the lattice's -1 and the random graph's 1).
    level <- if (m == "omega") 0 else if (m %in% c("sigma", sw_normalised_measures)) 1
    label <- curve_label(m, labels)
    curve_panel(curves, colours, x_label = if (has_density) "density" else "network", y_label = label,
                title = label, level = level, ...)
  }
  curve_legend(if (length(by)) levels else "all networks", colours, band)
  invisible(x)
}
