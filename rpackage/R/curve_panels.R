# Figures of group curves over density, shared by the cohort's plot() and
# tl_compare()'s: panels in a grid, each a measure's group means with a band
# and a marker at every density, and one legend for the whole figure in a
# strip below the panels, where it covers no curve.

# Axis labels of the measures, as a figure shows them.
curve_labels <- list(C = quote(C), L = quote(L), E = quote(E), E_loc = quote(E[loc]),
                     C_norm = quote(C / C[rand]), L_norm = quote(L / L[rand]), E_norm = quote(E / E[rand]),
                     E_loc_norm = quote(E[loc] / E[loc * "," * rand]), sigma = quote(sigma), omega = quote(omega),
                     propensity = quote(phi), phi = quote(phi))

# The label of each measure: the one given in labels (a named character
# vector or list), else the table's, else the column name.
curve_label <- function(measure, labels) {
  if (!is.null(labels[[measure]])) return(labels[[measure]])
  if (!is.null(curve_labels[[measure]])) return(as.expression(curve_labels[[measure]]))
  measure
}

curve_check_labels <- function(labels, call) {
  if (is.null(labels)) return(list())
  if (!(is.character(labels) || is.list(labels) || is.expression(labels)) || is.null(names(labels)) ||
      any(names(labels) == "")) {
    refuse(call, "'labels' must be NULL or a named character vector (or list) of axis labels by measure")
  }
  as.list(labels)
}

# The half-width of the band around a mean of count values with standard
# deviation sd, and how the figure names it: one sd, one standard error,
# or the half-width of the 95% t confidence interval of the mean.
curve_band <- function(band, sd, count) {
  sd[is.na(sd)] <- 0
  switch(band, sd = sd, se = sd / sqrt(count),
         ci = ifelse(count > 1, stats::qt(0.975, pmax(count - 1, 1)) * sd / sqrt(count), 0))
}
curve_band_name <- function(band) {
  switch(band, sd = "band: mean \u00b1 1 sd", se = "band: mean \u00b1 1 standard error",
         ci = "band: 95% confidence interval of the mean (t)")
}

# Starts a figure of count panels in rows of ncol, with a strip at the
# bottom for a legend of the given number of entries (up to
# curve_legend_columns a line); returns the graphics state to restore.
curve_legend_columns <- 6L
curve_figure <- function(count, ncol, entries, call) {
  ncol <- if (is.null(ncol)) min(count, 3L) else check_count(ncol, "ncol", 1L, 100L, call)
  ncol <- min(ncol, count)
  lines <- ceiling(entries / curve_legend_columns)
  graphics::par(mfrow = c(ceiling(count / ncol), ncol), oma = c(1.5 + 1.2 * lines, 0, 0, 0), mar = c(4, 4.2, 3, 1))
}

# One panel: per group, the band and the mean's line with a marker at each
# density. curves is a list of data frames (at, mean, half) in the order of
# colours; level is a reference line (NULL for none); extra y values (such
# as marks) are kept in range; note is a line under the title.
curve_panel <- function(curves, colours, x_label, y_label, title, level = NULL, extra = NULL, note = NULL, ...) {
  ys <- unlist(lapply(curves, function(k) c(k$mean - k$half, k$mean + k$half)))
  span <- range(c(ys[is.finite(ys)], level, extra))
  at <- range(unlist(lapply(curves, `[[`, "at")))
  # The caller's graphical parameters go to plot(), and may replace the
  # axis labels and the title.
  dots <- list(...)
  if (!is.null(dots$main)) title <- dots$main
  dots$main <- NULL
  do.call(graphics::plot, utils::modifyList(list(x = at, y = span, type = "n", xlab = x_label, ylab = y_label), dots))
  # The title above the note, each on lines of its own.
  graphics::title(main = title, line = if (is.null(note)) NA else 1.3)
  if (!is.null(note)) graphics::mtext(note, side = 3, line = 0.2, cex = 0.85 * graphics::par("cex"))
  if (!is.null(level)) graphics::abline(h = level, lty = 3, col = "grey50")
  for (k in seq_along(curves)) {
    curve <- curves[[k]][order(curves[[k]]$at), ]
    graphics::polygon(c(curve$at, rev(curve$at)), c(curve$mean - curve$half, rev(curve$mean + curve$half)),
                      col = grDevices::adjustcolor(colours[[k]], 0.25), border = NA)
    graphics::lines(curve$at, curve$mean, col = colours[[k]], lwd = 2)
    graphics::points(curve$at, curve$mean, col = colours[[k]], pch = 19, cex = 0.8)
  }
}

# The figure's one legend, in the strip below the panels: the groups, the
# band, and any further entries, curve_legend_columns a line.
curve_legend <- function(groups, colours, band, more = character()) {
  graphics::par(fig = c(0, 1, 0, 1), oma = c(0, 0, 0, 0), mar = c(0, 0, 0, 0), new = TRUE)
  graphics::plot.new()
  entries <- c(groups, curve_band_name(band), more)
  columns <- min(length(entries), curve_legend_columns)
  # Each column as wide as its widest text (and a gap), not as the longest
  # of all.
  widths <- graphics::strwidth(entries, cex = 0.85) + graphics::strwidth("MM", cex = 0.85)
  widths <- vapply(seq_len(columns), function(k) max(widths[seq(k, length(entries), by = columns)]), 0)
  # legend() fills by columns; the entries go by rows, as they are read.
  lines <- ceiling(length(entries) / columns)
  at <- c(matrix(c(seq_along(entries), rep(NA, lines * columns - length(entries))), lines, byrow = TRUE))
  pick <- function(v) v[at]
  kinds <- c(rep("group", length(groups)), "band", rep("more", length(more)))
  text <- pick(entries)
  text[is.na(text)] <- ""
  graphics::legend("bottom", text, ncol = columns, bty = "n", xpd = NA, cex = 0.85, text.width = widths,
                   col = pick(c(colours, "grey40", rep("black", length(more)))),
                   lwd = pick(ifelse(kinds == "group", 2, NA)), pch = pick(c(rep(19, length(groups)), 15,
                                                                           rep(8, length(more)))),
                   pt.cex = pick(ifelse(kinds == "band", 1.6, ifelse(kinds == "group", 0.8, 1))))
}

curve_colours <- function(count) grDevices::hcl.colors(max(2L, count), "Dark 3")[seq_len(count)]
