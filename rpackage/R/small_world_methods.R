# Methods of the "tl_small_world" result: format (the lines that print
# shows), print, summary and plot. Numbers print with a fixed count of
# significant digits, so a huge or tiny value stays one short cell.

sw_number <- function(x, digits) {
  out <- trimws(formatC(x, digits = digits, format = "g", flag = "#"))
  out[is.na(x)] <- "NA"
  out
}

sw_model_label <- function(model) {
  switch(model, rewire = "degree-preserving rewiring", gnm = "G(n, m) random graphs",
         latticize = "degree-preserving latticization", ring = "ring lattice of the same size",
         given = "reference graphs given")
}

sw_reference_lines <- function(ref, settings, m, role) {
  if (is.null(ref)) return(character())
  graphs <- ref$graphs
  label <- if (ref$model == "given") sprintf("%s %s", role, sw_model_label(ref$model)) else sw_model_label(ref$model)
  what <- sprintf("%s (%d graph%s", label, nrow(graphs), if (nrow(graphs) == 1L) "" else "s")
  if (ref$model %in% c("rewire", "latticize")) {
    share <- sum(graphs$accepted) / max(sum(graphs$attempted), 1)
    effort <- if (ref$model == "rewire") {
      sprintf("%s swaps per edge", format(settings$swaps))
    } else {
      sprintf("%s ring, %.0f tries/edge, %d converged", settings$ring, mean(graphs$attempted) / m,
              sum(graphs$converged))
    }
    what <- sprintf("%s, %s, %.1f%% accepted%s", what, effort, 100 * share,
                    if (settings$connected) ", kept connected" else "")
  }
  split <- sum(graphs$components > 1L)
  if (split > 0L) {
    what <- sprintf("%s; %d fell apart, their L is that of their largest component", what, split)
  }
  paste0("  ", what, ")")
}

format.tl_small_world <- function(x, digits = 4L, ...) {
  net <- x$network
  shown <- if (isTRUE(x$settings$local_efficiency)) sw_measures else c("C", "L", "E")
  rows <- list(network = unlist(net[shown]))
  add <- function(ref, label) {
    if (is.null(ref)) return()
    rows[[paste0(label, ", mean")]] <<- ref$mean[shown]
    if (nrow(ref$graphs) > 1L) rows[[paste0(label, ", sd")]] <<- ref$sd[shown]
  }
  add(x$random, "random")
  add(x$lattice, "lattice")
  cells <- t(vapply(rows, sw_number, character(length(shown)), digits = digits))
  cells[cells == "NA"] <- ""
  colnames(cells) <- shown
  table <- cbind(format(c("", rownames(cells))),
                 apply(rbind(colnames(cells), cells), 2L, format, justify = "right"))
  component <- x$component
  head <- sprintf("Small-world analysis of a network of %s and %s", count_of(component$n, "node"),
                  count_of(component$m, "edge"))
  if (!component$whole) {
    head <- c(head, sprintf("  It has %d components; its largest (%s, %s) is analysed.",
                            component$components, count_of(net[["n"]], "node"), count_of(net[["m"]], "edge")))
  } else if (component$components > 1L) {
    head <- c(head, sprintf("  It has %d components, all analysed; L is that of the largest.", component$components))
  }
  weighted <- if (!is.na(net[["E_weighted"]])) {
    sprintf("E with edge lengths (weights = %s): %s", x$settings$weights, sw_number(net[["E_weighted"]], digits))
  }
  c(head, "", apply(table, 1L, paste, collapse = "  "), "",
    sw_clustering_line(x$settings),
    "L: characteristic path length; E: global efficiency (unit lengths).",
    if (isTRUE(x$settings$local_efficiency)) "E_loc: mean local efficiency (unit lengths, 0 below two neighbours).",
    weighted, "References:", sw_reference_lines(x$random, x$settings, net[["m"]], "random"),
    sw_reference_lines(x$lattice, x$settings, net[["m"]], "lattice"), "",
    sprintf("small-world sigma = (C / C_random) / (L / L_random) = %s", sw_number(x$sigma, digits)),
    sprintf("small-world omega = L_random / L - C / C_lattice = %s", sw_number(x$omega, digits)),
    if (!is.null(x$lattice)) {
      sprintf("  C_lattice = %s, the %s", sw_number(x$lattice_C, digits),
              if (isTRUE(x$lattice_floored)) {
                "network's C: no lattice reference reached it, so omega has no clustering term"
              } else if (x$settings$omega_rule == "max") {
                "largest over the lattice references (Telesford et al.)"
              } else {
                "mean over the lattice references"
              })
    },
    sw_weighted_lines(x$weighted, x$settings$weights, digits))
}

# The weighted analysis: the network's and the references' mean C_w, L_w,
# E_w, then sigma_w and omega_w.
sw_weighted_lines <- function(w, weights, digits) {
  if (is.null(w)) return()
  values <- function(label, v) {
    sprintf("  %-16s C_w = %s, L_w = %s, E_w = %s", label, sw_number(v[["C_w"]], digits),
            sw_number(v[["L_w"]], digits), sw_number(v[["E_w"]], digits))
  }
  c("", sprintf("Weighted (weights = %s; C_w: Onnela's clustering, L_w and E_w over the lengths):", weights),
    values("network", w$network), values("random, mean", w$random$mean),
    if (!is.null(w$lattice)) values("lattice, mean", w$lattice$mean),
    sprintf("weighted sigma_w = %s, omega_w = %s%s", sw_number(w$sigma, digits), sw_number(w$omega, digits),
            if (isTRUE(w$lattice_floored)) " (C_w_lattice floored at the network's C_w)" else ""))
}

sw_clustering_line <- function(settings) {
  if (identical(settings$clustering, "transitivity")) {
    return("C: transitivity, 3 x triangles / connected triples (as NetworkX's sigma takes it);")
  }
  sprintf("C: mean local clustering (%s);",
          if (settings$defined_only) {
            "nodes of two or more neighbours only, as igraph's transitivity(type = \"localaverage\")"
          } else {
            "all nodes, 0 below two neighbours, as NetworkX's average_clustering"
          })
}

print.tl_small_world <- function(x, digits = 4L, ...) {
  cat(format(x, digits = digits), sep = "\n")
  invisible(x)
}

summary.tl_small_world <- function(object, ...) {
  spread <- function(ref) {
    if (is.null(ref)) return(NULL)
    vapply(ref$graphs[intersect(sw_measures, names(ref$graphs))], function(v) {
      if (all(is.na(v))) rep(NA_real_, 5L) else stats::quantile(v, names = FALSE, na.rm = TRUE)
    }, double(5L))
  }
  quantiles <- Filter(Negate(is.null), list(random = spread(object$random), lattice = spread(object$lattice)))
  for (q in names(quantiles)) rownames(quantiles[[q]]) <- c("min", "25%", "median", "75%", "max")
  structure(list(result = object, quantiles = quantiles), class = "summary.tl_small_world")
}

print.summary.tl_small_world <- function(x, digits = 4L, ...) {
  print(x$result, digits = digits)
  for (q in names(x$quantiles)) {
    cat(sprintf("\nDistribution over the %s reference graphs:\n", q))
    print(noquote(apply(x$quantiles[[q]], 2L, sw_number, digits = digits)), right = TRUE)
  }
  s <- x$result$settings
  cat(sprintf("\nSettings: nrand = %d, random = \"%s\", lattice = \"%s\", swaps = %s per edge (%s per graph), connected = %s, clustering = \"%s\", defined_only = %s, omega_rule = \"%s\", disconnected = \"%s\", threads = %d, seed = %s\n",
              s$nrand, s$random, s$lattice, format(s$swaps), format(s$swaps_per_graph, scientific = FALSE),
              s$connected, s$clustering, s$defined_only, s$omega_rule, s$disconnected, s$threads,
              if (is.null(s$seed)) "none (see $settings$random_seed)" else s$seed))
  invisible(x)
}

# One panel: the reference distributions of one measure as histograms on
# common breaks, and the network's value as a vertical line. Any mix of
# missing, equal or infinite values still gives a panel with finite limits.
sw_panel <- function(x, measure, colours) {
  values <- list(random = x$random$graphs[[measure]], lattice = x$lattice$graphs[[measure]])
  values <- lapply(values, function(v) v[is.finite(v)])
  target <- x$network[[measure]]
  all <- c(unlist(values), target[is.finite(target)])
  title <- c(C = "Clustering C", L = "Path length L", E = "Efficiency E", E_loc = "Local efficiency E_loc")[[measure]]
  if (length(all) == 0L) {
    graphics::plot.new()
    graphics::title(main = title)
    graphics::text(0.5, 0.5, "no finite values")
    return(invisible())
  }
  span <- range(all)
  pad <- if (diff(span) > 0) diff(span) * 0.05 else max(abs(span[[1L]]) * 0.05, 0.05)
  breaks <- pretty(span + c(-pad, pad), n = 30L)
  counts <- lapply(values, function(v) if (length(v) > 0L) graphics::hist(v, breaks = breaks, plot = FALSE)$counts)
  top <- max(1, unlist(counts))
  graphics::plot(range(breaks), c(0, top * 1.15), type = "n", main = title, xlab = measure,
                 ylab = "reference graphs")
  shade <- c(random = grDevices::adjustcolor(colours[["random"]], 0.6),
             lattice = grDevices::adjustcolor(colours[["lattice"]], 0.6))
  for (model in names(counts)) {
    if (is.null(counts[[model]])) next
    graphics::rect(utils::head(breaks, -1L), 0, utils::tail(breaks, -1L), counts[[model]], col = shade[[model]],
                   border = NA)
  }
  if (is.finite(target)) graphics::abline(v = target, col = colours[["network"]], lwd = 2)
  shown <- c(network = is.finite(target), random = length(values$random) > 0L,
             lattice = length(values$lattice) > 0L)
  labels <- c(network = "network", random = sprintf("random (%s)", x$settings$random),
              lattice = sprintf("lattice (%s)", x$settings$lattice))
  graphics::legend("topright", labels[shown], col = c(colours[["network"]], shade)[shown],
                   lwd = c(2, NA, NA)[shown], pch = c(NA, 15, 15)[shown], pt.cex = 2, bty = "n")
}

plot.tl_small_world <- function(x, which = c("C", "L"), layout = TRUE, ...) {
  which <- match.arg(which, sw_measures, several.ok = TRUE)
  colours <- c(network = "#1b6ca8", lattice = "#e0a030", random = "#8a8a8a")
  if (!isFALSE(layout)) {
    old <- graphics::par(mfrow = c(1L, length(which)))
    on.exit(graphics::par(old))
  }
  for (measure in which) sw_panel(x, measure, colours)
  invisible(x)
}
