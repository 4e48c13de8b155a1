# Is a network a small world? Compares its clustering and path length with a
# ring lattice and with random graphs of the same size, all computed by the
# tessaline module through .C.
#
#   Rscript examples/small_world.R [network.csv [figure.png]]
#
# network.csv is a square matrix with a header row of node names; a non-zero
# entry is an edge and its value the edge's length. By default the script
# reads examples/data/karate.csv: Zachary's karate club (W. W. Zachary, "An
# information flow model for conflict and fission in small groups", Journal
# of Anthropological Research 33, 1977), as distributed with NetworkX
# (karate_club_graph(), its 'weight' attribute as the entries). The module is
# build/tessaline.so next to this script's folder, or $TESSALINE_MODULE; the
# figure goes to build/small_world.png unless a second argument names it.

RANDOM_GRAPHS <- 20L

script_path <- function() {
  file <- sub("^--file=", "", grep("^--file=", commandArgs(FALSE), value = TRUE))
  if (length(file) != 1L) stop("run this script with Rscript")
  normalizePath(file)
}
here <- dirname(script_path())
root <- dirname(here)
args <- commandArgs(trailingOnly = TRUE)
csv_path <- if (length(args) >= 1L) args[[1L]] else file.path(here, "data", "karate.csv")
png_path <- if (length(args) >= 2L) args[[2L]] else file.path(root, "build", "small_world.png")
module <- Sys.getenv("TESSALINE_MODULE", file.path(root, "build", "tessaline.so"))
if (!file.exists(module)) stop("no module at ", module, ": run `make build` first")
dyn.load(module)

# The network as a numeric matrix; anything that is not a square, symmetric
# matrix of numbers is refused with a message rather than half-analysed.
read_network <- function(path) {
  values <- as.matrix(read.csv(path, check.names = FALSE))
  if (!is.numeric(values) || anyNA(values)) stop(path, ": every entry must be a number")
  if (nrow(values) != ncol(values)) stop(path, ": ", nrow(values), " rows under ", ncol(values), " names")
  if (!isSymmetric(unname(values))) stop(path, ": the matrix must be symmetric (an undirected network)")
  if (any(diag(values) != 0)) {
    message("Self-loops on the diagonal are left out.")
    diag(values) <- 0
  }
  if (nrow(values) < 2L || nrow(values) > 32767L) stop(path, ": the random graphs need 2 to 32767 nodes")
  values
}

# Every measure of one graph, from its adjacency vector (column-major, 1 for
# an edge) and, optionally, the lengths of its edges.
measure <- function(n, adjacency, lengths = NULL) {
  n <- as.integer(n)
  cc <- .C("Rconnex_components", n, adjacency, result = double(n + 3L))$result
  largest <- as.integer(cc[n + 1L])
  size <- as.integer(cc[n + 2L])
  # A component of one node has no path length; the library marks it -1.
  L <- if (size >= 2L) {
    .C("Rcharac_path_length", largest, n, size, adjacency, result = double(1L))$result
  } else NA_real_
  clustering <- .C("Rcpfun", n, adjacency, clustering = double(n))$clustering
  degree <- .C("Rkfun", n, adjacency, degree = double(n))$degree
  efficiency <- function(weights) {
    .C("Refficiencyfun", n, adjacency, weights, mean_path_length = double(n), efficiency = double(1L),
       distances = double(n * n))$efficiency
  }
  defined <- clustering[clustering != -1]
  list(components = as.integer(cc[n + 3L]), largest = size, L = L,
       C = if (length(defined) > 0L) mean(defined) else NA_real_,
       E = efficiency(rep(1, n * n)),
       E_weighted = if (is.null(lengths)) NA_real_ else efficiency(as.double(lengths)),
       degree = degree)
}

generate <- function(entry, n, m) {
  .C(entry, as.integer(n), as.integer(m), adjacency = integer(n * n))$adjacency
}

values <- read_network(csv_path)
n <- nrow(values)
adjacency <- as.integer(values != 0)
m <- sum(values[upper.tri(values)] != 0)
weighted <- any(values != 0 & values != 1)
cat(sprintf("Network %s: %d nodes, %d edges%s\n", basename(csv_path), n, m,
            if (weighted) ", weighted (entries read as edge lengths)" else ""))

network <- measure(n, adjacency, if (weighted) values else NULL)
lattice <- measure(n, generate("Rregsim", n, m))

cat(sprintf("Measuring %d random graphs of %d nodes and %d edges\n", RANDOM_GRAPHS, n, m), file = stderr())
# A bar redrawn in place on a terminal; one short line per graph in a log.
on_terminal <- isatty(stderr())
if (on_terminal) progress <- txtProgressBar(min = 0, max = RANDOM_GRAPHS, style = 3, file = stderr())
randoms <- vector("list", RANDOM_GRAPHS)
for (k in seq_len(RANDOM_GRAPHS)) {
  randoms[[k]] <- measure(n, generate("Rrandsim", n, m))
  if (on_terminal) setTxtProgressBar(progress, k) else cat(sprintf("  random graph %d of %d\n", k, RANDOM_GRAPHS), file = stderr())
}
if (on_terminal) close(progress)

pick <- function(graphs, field) vapply(graphs, function(g) as.double(g[[field]]), 0)
random_mean <- function(field) mean(pick(randoms, field), na.rm = TRUE)
random_sd <- function(field) sd(pick(randoms, field), na.rm = TRUE)

# Counts print as whole numbers for one graph; means and spreads of the
# random graphs, and every measure, with fixed decimals.
counts <- c("components", "largest")
measures <- c("L", "C", "E", "E_weighted")
if (!weighted) measures <- setdiff(measures, "E_weighted")
cells <- function(values, count_format) {
  c(sprintf(count_format, values[counts]), ifelse(is.na(values[measures]), "", sprintf("%.4f", values[measures])))
}
one_graph <- function(g) vapply(c(counts, measures), function(f) as.double(g[[f]]), 0)
over_randoms <- function(summarise) {
  vapply(c(counts, measures), function(f) if (f == "E_weighted") NA_real_ else summarise(f), 0)
}
summary_table <- rbind(network = cells(one_graph(network), "%.0f"), `ring lattice` = cells(one_graph(lattice), "%.0f"),
                       `random, mean` = cells(over_randoms(random_mean), "%.2f"),
                       `random, sd` = cells(over_randoms(random_sd), "%.2f"))
colnames(summary_table) <- c("components", "largest", "L", "C", "E (unit)", if (weighted) "E (lengths)")
cat("\nL: characteristic path length of the largest component; C: mean clustering\n",
    "coefficient over nodes with two or more neighbours; E: global efficiency.\n\n", sep = "")
print(noquote(summary_table), right = TRUE)
split <- sum(pick(randoms, "components") > 1)
if (split > 0L) {
  cat(sprintf("\n%d of the %d random graphs fell apart; their L is that of the largest component.\n",
              split, RANDOM_GRAPHS))
}

sigma <- (network$C / random_mean("C")) / (network$L / random_mean("L"))
cat(sprintf("\nsmall-world coefficient sigma = (C / C_random) / (L / L_random) = %.4f\n", sigma))
cat(if (is.finite(sigma) && sigma > 1) "sigma > 1: clustered like a lattice, short paths like a random graph.\n"
    else "sigma <= 1: no small-world signature.\n")

dir.create(dirname(png_path), showWarnings = FALSE, recursive = TRUE)
png(png_path, width = 1500, height = 500, res = 110, type = if (capabilities("cairo")) "cairo" else "Xlib")
par(mfrow = c(1L, 3L), mar = c(4.5, 4.5, 3, 1), oma = c(0, 0, 2, 0))
colours <- c(network = "#1b6ca8", lattice = "#e0a030", random = "#8a8a8a")
bars <- function(field, title, ylab) {
  heights <- c(network[[field]], lattice[[field]], random_mean(field))
  spread <- random_sd(field)
  top <- max(heights + c(0, 0, spread), na.rm = TRUE) * 1.15
  mid <- barplot(heights, names.arg = c("network", "ring lattice", "random"), col = colours,
                 ylim = c(0, top), main = title, ylab = ylab)
  arrows(mid[3L], heights[3L] - spread, mid[3L], heights[3L] + spread, angle = 90, code = 3, length = 0.06)
  text(mid, heights + c(0, 0, spread), sprintf("%.3f", heights), pos = 3, cex = 0.9)
}
bars("C", "Clustering C", "mean clustering coefficient")
bars("L", "Path length L", "characteristic path length")
random_degrees <- unlist(lapply(randoms, `[[`, "degree"))
degrees <- 0:max(c(network$degree, lattice$degree, random_degrees))
share <- function(d) as.double(table(factor(d, levels = degrees))) / length(d)
shares <- list(share(network$degree), share(lattice$degree), share(random_degrees))
plot(degrees, shares[[1L]], type = "b", pch = 19, col = colours[["network"]], ylim = c(0, max(unlist(shares)) * 1.1),
     xlab = "degree", ylab = "share of nodes", main = "Degree distribution")
lines(degrees, shares[[2L]], type = "b", pch = 17, col = colours[["lattice"]])
lines(degrees, shares[[3L]], type = "b", pch = 15, col = colours[["random"]])
legend("topright", c("network", "ring lattice", sprintf("random (%d pooled)", RANDOM_GRAPHS)),
       col = colours, pch = c(19, 17, 15), lty = 1, bty = "n")
mtext(sprintf("%s: %d nodes, %d edges; sigma = %.2f", basename(csv_path), n, m, sigma), outer = TRUE, font = 2)
invisible(dev.off())
cat(sprintf("\nFigure written to %s\n", normalizePath(png_path)))
