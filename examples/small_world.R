# Is a network a small world? Compares its clustering C and path length L
# with degree-preserving random and lattice reference graphs through the
# tessaline package's tl_small_world(), and prints sigma and omega.
#
#   Rscript examples/small_world.R [network.csv [figure.png]]
#
# network.csv is a square symmetric matrix with a header row of node names;
# a non-zero entry is an edge and its value the edge's strength (a count, a
# rate, a correlation). The weighted efficiency reads a strength s as the
# length 1/s (weights = "inverse"). By default the script reads the
# package's extdata/karate.csv (system.file("extdata", "karate.csv",
# package = "tessaline"); rpackage/inst/extdata in the repository):
# Zachary's karate club (W. W. Zachary, "An
# information flow model for conflict and fission in small groups", Journal
# of Anthropological Research 33, 1977), as distributed with NetworkX
# (karate_club_graph(), its 'weight' attribute, the number of contexts in
# which two members met, as the entries). The figure goes to
# build/small_world.png unless a second argument names it.
#
# The package is loaded from $TESSALINE_RLIB, else from build/rlib (where
# `make demo` installs it), else from R's default libraries. A file that
# cannot be analysed ends the script with one line saying why, and exit
# status 1.

RANDOM_GRAPHS <- 50L
SEED <- 2024L

script_path <- function() {
  file <- sub("^--file=", "", grep("^--file=", commandArgs(FALSE), value = TRUE))
  if (length(file) != 1L) stop("run this script with Rscript")
  normalizePath(file)
}
here <- dirname(script_path())
root <- dirname(here)
args <- commandArgs(trailingOnly = TRUE)
png_path <- if (length(args) >= 2L) args[[2L]] else file.path(root, "build", "small_world.png")

# Ends the run with one clear line on stderr.
give_up <- function(...) {
  message("small_world.R: ", ...)
  quit(save = "no", status = 1L)
}

rlib <- Sys.getenv("TESSALINE_RLIB", file.path(root, "build", "rlib"))
loaded <- suppressWarnings(suppressPackageStartupMessages(
  library(tessaline, lib.loc = if (dir.exists(file.path(rlib, "tessaline"))) rlib, logical.return = TRUE)))
if (!loaded) give_up("the tessaline package is not installed (looked in ", rlib, "): run `make demo`")
csv_path <- if (length(args) >= 1L) args[[1L]] else system.file("extdata", "karate.csv", package = "tessaline")

# The network as a numeric matrix. Anything that is not a square, symmetric
# matrix of finite, non-negative numbers is refused with the first entry at
# fault, in full precision, rather than half-analysed.
read_network <- function(path) {
  where <- basename(path)
  if (!file.exists(path)) give_up(where, ": no such file")
  if (file.info(path)$size == 0) give_up(where, ": the file is empty")
  if (any(readBin(path, "raw", n = 65536L) == as.raw(0L))) give_up(where, ": not a text file (it holds binary data)")
  # Every cell is read as text and checked below, so read.csv's warnings
  # (a missing final newline, say) add nothing.
  table <- tryCatch(suppressWarnings(utils::read.csv(path, check.names = FALSE, colClasses = "character",
                                                     na.strings = character())),
                    error = function(e) give_up(where, ": not a readable CSV file (", conditionMessage(e), ")"))
  if (ncol(table) == 0L) give_up(where, ": the file is empty")
  if (nrow(table) == 0L) give_up(where, ": only a header row, no matrix under it")
  if (nrow(table) != ncol(table)) {
    give_up(where, ": ", nrow(table), " row", if (nrow(table) == 1L) "" else "s", " under ", ncol(table), " name",
            if (ncol(table) == 1L) "" else "s", "; expected a square matrix with a header row of node names",
            if (ncol(table) == 1L && grepl("[;\t ]", names(table))) " separated by commas")
  }
  cells <- trimws(as.matrix(table))
  values <- suppressWarnings(matrix(as.numeric(cells), nrow(cells), dimnames = list(names(table), names(table))))
  cell <- function(i, j) sprintf("row %d, column '%s' is '%s'", i, names(table)[[j]], cells[i, j])
  at <- function(bad) {
    first <- which(bad, arr.ind = TRUE)[1L, ]
    cell(first[[1L]], first[[2L]])
  }
  missing <- cells == "" | toupper(cells) %in% c("NA", "NAN")
  if (any(missing)) give_up(where, ": every entry must be a number, but ", at(missing))
  if (anyNA(values)) give_up(where, ": every entry must be a number, but ", at(is.na(values)))
  if (any(is.infinite(values))) give_up(where, ": strengths must be finite, but ", at(is.infinite(values)))
  if (any(values < 0)) give_up(where, ": strengths must not be negative, but ", at(values < 0))
  if (!isSymmetric(unname(values))) {
    first <- which(values != t(values), arr.ind = TRUE)[1L, ]
    give_up(where, ": the matrix must be symmetric (an undirected network), but ", cell(first[[1L]], first[[2L]]),
            " and ", cell(first[[2L]], first[[1L]]))
  }
  if (any(diag(values) != 0)) {
    message("Self-loops on the diagonal are left out.")
    diag(values) <- 0
  }
  values
}

values <- read_network(csv_path)
n <- nrow(values)
m <- sum(values[upper.tri(values)] != 0)
weighted <- any(values != 0 & values != 1)
cat(sprintf("Network %s: %d node%s, %d edge%s%s\n", basename(csv_path), n, if (n == 1L) "" else "s", m,
            if (m == 1L) "" else "s", if (weighted) ", weighted (entries read as strengths)" else ""))
if (m == 0L) give_up(basename(csv_path), ": the network has no edges, so it has no path length to compare")

# A bar on stderr, redrawn in place, one step per reference graph.
options(progressr.enable = TRUE)
progressr::handlers(progressr::handler_txtprogressbar(file = stderr(), style = 3L))
cat(sprintf("Measuring %d degree-preserving random and %d latticized graphs (set.seed(%d))\n", RANDOM_GRAPHS,
            RANDOM_GRAPHS, SEED), file = stderr())
analyse <- function(strengths) {
  set.seed(SEED)
  progressr::with_progress(
    tl_small_world(if (strengths) values else values != 0, nrand = RANDOM_GRAPHS,
                   weights = if (strengths) "inverse", efficiency = TRUE))
}
failed <- function(e) give_up(basename(csv_path), ": ", conditionMessage(e))
# Strengths the weighted efficiency cannot use (so weak that their lengths
# pass the most a path can add up, say) leave the rest of the analysis
# standing.
result <- tryCatch(analyse(weighted), error = function(e) {
  if (!weighted) failed(e)
  message("The weighted efficiency is left out: ", conditionMessage(e))
  tryCatch(analyse(FALSE), error = failed)
})
cat("\n")
print(result)
cat(if (is.finite(result$sigma) && result$sigma > 1) {
  "sigma > 1: clustered like a lattice, short paths like a random graph.\n"
} else {
  "sigma is not above 1: no small-world signature.\n"
})

# The figure: the network's C and L beside the reference means (with their
# sd), and the reference distributions of C and L.
show <- function(x) formatC(x, digits = 3L, format = "g", flag = "#")
bars <- function(field, title) {
  heights <- c(result$network[[field]], result$lattice$mean[[field]], result$random$mean[[field]])
  spread <- c(0, result$lattice$sd[[field]], result$random$sd[[field]])
  spread[!is.finite(spread)] <- 0
  drawn <- ifelse(is.finite(heights), heights, 0)
  top <- max(drawn + spread)
  top <- if (is.finite(top) && top > 0) top * 1.2 else 1
  mid <- barplot(drawn, names.arg = c("network", "lattice", "random"), col = c("#1b6ca8", "#e0a030", "#8a8a8a"),
                 ylim = c(0, top), main = title)
  whisker <- spread > 0
  arrows(mid[whisker], (drawn - spread)[whisker], mid[whisker], (drawn + spread)[whisker], angle = 90, code = 3,
         length = 0.05)
  text(mid, drawn + spread, show(heights), pos = 3, cex = 0.9)
}
tryCatch({
  dir.create(dirname(png_path), showWarnings = FALSE, recursive = TRUE)
  png(png_path, width = 1400, height = 1000, res = 110, type = if (capabilities("cairo")) "cairo" else "Xlib")
  par(mfrow = c(2L, 2L), mar = c(4.5, 4.5, 3, 1), oma = c(0, 0, 2, 0))
  bars("C", "Clustering C (mean, sd)")
  bars("L", "Path length L (mean, sd)")
  plot(result, which = c("C", "L"), layout = FALSE)
  mtext(sprintf("%s: %d nodes, %d edges; sigma = %s, omega = %s", basename(csv_path), n, m, show(result$sigma),
                show(result$omega)), outer = TRUE, font = 2)
  invisible(dev.off())
}, error = function(e) give_up("could not write the figure to ", png_path, ": ", conditionMessage(e)))
cat(sprintf("\nFigure written to %s\n", normalizePath(png_path)))
