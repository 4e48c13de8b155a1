# Methods of tl_compare()'s result: the tidy table, a print that says what
# each p-value is, and a figure of the group curves with the densities
# where the adjusted p falls below a level marked.

as.data.frame.tl_compare <- function(x, row.names = NULL, optional = FALSE, ...) {
  x$table
}

# How the p-values of x were formed, in a sentence or two.
compare_method_lines <- function(x) {
  who <- if (x$paired) "conditions within each subject (sign flips of the paired differences)" else
    "group labels over subjects (all densities of a subject together)"
  how <- if (x$exact) {
    sprintf("p: exact, the share of all %.0f relabellings of the %s at least as extreme as observed", x$relabellings,
            who)
  } else {
    sprintf("p: (b + 1) / (%.0f + 1), b of %.0f random relabellings of the %s at least as extreme (seed = %s)",
            x$relabellings, x$relabellings, who, format(x$seed))
  }
  c(paste0(how, "; two-sided on |difference|."),
    sprintf("p_adjusted: p.adjust(p, \"%s\") over the %s of this table.", x$adjust,
            count_of(sum(!is.na(x$table$p)), "test")))
}

print.tl_compare <- function(x, digits = 3L, ...) {
  groups <- x$groups
  sizes <- x$sizes
  head <- if (x$paired) {
    sprintf("Paired comparison of %s and %s in %s", groups[[1L]], groups[[2L]], count_of(sizes[[1L]], "subject"))
  } else {
    sprintf("Comparison of %s (%s) and %s (%s)", groups[[1L]], count_of(sizes[[1L]], "subject"), groups[[2L]],
            count_of(sizes[[2L]], "subject"))
  }
  cat(head, "\n", sep = "")
  cat(sprintf("difference = mean(%s) - mean(%s)%s; g: Hedges' g\n", groups[[2L]], groups[[1L]],
              if (x$paired) " (the mean within-subject difference)" else ""))
  if (length(x$densities) >= 2L) {
    cat(sprintf("density NA: the area over density %s to %s (%d densities every subject has)\n",
                format(min(x$densities)), format(max(x$densities)), length(x$densities)))
  }
  cat(paste(strwrap(compare_method_lines(x), exdent = 2L), collapse = "\n"), "\n\n", sep = "")
  print(x$table, digits = digits, row.names = FALSE)
  invisible(x)
}

# One panel per measure: each group's mean against density with a band,
# and a star above each density whose adjusted p is below alpha; the
# panel's title gives the area's adjusted p.
plot.tl_compare <- function(x, measures = NULL, alpha = 0.05, band = c("sd", "se", "ci"), ncol = NULL,
                            labels = NULL, ...) {
  call <- sys.call()
  table <- x$table
  if (length(x$by)) refuse(call, "plot() draws a comparison without 'by'; plot a subset of as.data.frame() instead")
  at_density <- table[!is.na(table$density), ]
  if (nrow(at_density) == 0L) refuse(call, "the comparison has no density column to plot against")
  shown <- unique(at_density$measure)
  if (!is.null(measures)) {
    if (!is.character(measures) || !all(measures %in% shown)) {
      refuse(call, "'measures' must be measures of the comparison: %s", paste(shown, collapse = ", "))
    }
    shown <- measures
  }
  if (!is.numeric(alpha) || length(alpha) != 1L || is.na(alpha) || alpha <= 0 || alpha >= 1) {
    refuse(call, "'alpha' must be a single number between 0 and 1")
  }
  band <- check_choice(band, "band", c("sd", "se", "ci"), call)
  labels <- curve_check_labels(labels, call)
  colours <- curve_colours(2L)
  old <- curve_figure(length(shown), ncol, 4L, call)
  on.exit(graphics::par(old))
  for (m in shown) {
    rows <- at_density[at_density$measure == m, ]
    curves <- lapply(1:2, function(k) {
      g <- x$groups[[k]]
      data.frame(at = rows$density, mean = rows[[paste0("mean_", g)]],
                 half = curve_band(band, rows[[paste0("sd_", g)]], x$sizes[[k]]))
    })
    top <- max(unlist(lapply(curves, function(k) k$mean + k$half)), na.rm = TRUE)
    bottom <- min(unlist(lapply(curves, function(k) k$mean - k$half)), na.rm = TRUE)
    mark <- top + 0.08 * max(top - bottom, abs(top) * 1e-3, 1e-12)
    area <- table[table$measure == m & is.na(table$density), ]
    note <- if (nrow(area) == 1L) sprintf("area: p_adjusted = %s", format(signif(area$p_adjusted, 2L)))
    label <- curve_label(m, labels)
    curve_panel(curves, colours, x_label = "density", y_label = label, title = label, extra = mark, note = note, ...)
    hits <- which(rows$p_adjusted < alpha)
    if (length(hits)) graphics::points(rows$density[hits], rep(mark, length(hits)), pch = 8)
  }
  curve_legend(x$groups, colours, band, sprintf("p_adjusted < %s", format(alpha)))
  invisible(x)
}
