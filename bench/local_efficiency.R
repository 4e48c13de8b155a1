# Local efficiency against its peers, on one graph in one run:
#
#   Rscript bench/local_efficiency.R [n] [p]
#
# needs the package installed (R CMD INSTALL rpackage, or R_LIBS pointing at
# a library that holds it), igraph, and /usr/bin/python3 with networkx (the
# NetworkX row is left out without it). The graph is G(n, p), by default
# G(2000, 0.05), from R's generator with seed 1; the lengths are uniform in
# (0, 1], the same both ways. Every graph is built before the clock starts.
# - tessaline: tl_local_efficiency at 1 and 4 threads, hop counts and
#   lengths, median of 3 after one warm-up;
# - igraph: igraph::local_efficiency (libigraph 0.10's
#   igraph_local_efficiency), hop counts and lengths, one run each (it takes
#   minutes). It measures another thing: the distances between a node's
#   neighbours through the rest of the network, the node alone removed, not
#   within the subgraph the neighbours induce; so it searches the whole
#   graph from every neighbour, and its values are higher (the last column);
#   it is the nearest peer there is to time. With lengths it runs only when
#   IGRAPH_LENGTHS=1 is set: on G(2000, 0.05) it takes well over ten
#   minutes;
# - NetworkX: nx.local_efficiency (hop counts only; it has no lengths), one
#   run, timed inside Python.
# Prints each time as a ratio to tessaline's at 1 thread on the same kind
# of distance, and the largest difference from tessaline's values.

args <- commandArgs(trailingOnly = TRUE)
n <- if (length(args) >= 1L) as.integer(args[[1L]]) else 2000L
p <- if (length(args) >= 2L) as.double(args[[2L]]) else 0.05

suppressPackageStartupMessages({
  library(tessaline)
  library(igraph)
})

set.seed(1)
upper <- matrix(runif(n * n) < p, n, n) & upper.tri(matrix(0, n, n))
adj <- upper | t(upper)
storage.mode(adj) <- "integer"
lengths <- matrix(runif(n * n), n, n)
lengths <- (1 - pmin(lengths, t(lengths))) * adj
g <- graph_from_adjacency_matrix(adj, mode = "undirected")
edges <- as_edgelist(g)
E(g)$weight <- lengths[edges]

median_seconds <- function(f, runs = 3) {
  f()
  median(vapply(seq_len(runs), function(i) system.time(f())[["elapsed"]], 0))
}

rows <- list()
add <- function(tool, kind, seconds, values) rows[[length(rows) + 1L]] <<- list(tool, kind, seconds, values)

ours <- list(hops = tl_local_efficiency(adj, threads = 1), lengths = tl_local_efficiency(adj, lengths, threads = 1))
for (threads in c(1, 4)) {
  add(sprintf("tessaline, %d thread%s", threads, if (threads > 1) "s" else ""), "hops",
      median_seconds(function() tl_local_efficiency(adj, threads = threads)), ours$hops)
  add(sprintf("tessaline, %d thread%s", threads, if (threads > 1) "s" else ""), "lengths",
      median_seconds(function() tl_local_efficiency(adj, lengths, threads = threads)), ours$lengths)
}
once <- function(f) {
  seconds <- system.time(value <- f())[["elapsed"]]
  list(seconds, value)
}
theirs <- once(function() local_efficiency(g, weights = NA))
add("igraph", "hops", theirs[[1L]], theirs[[2L]])
if (nzchar(Sys.getenv("IGRAPH_LENGTHS"))) {
  theirs <- once(function() local_efficiency(g))
  add("igraph", "lengths", theirs[[1L]], theirs[[2L]])
}

python3 <- "/usr/bin/python3"
if (file.exists(python3) &&
    system2(python3, c("-c", shQuote("import networkx")), stdout = FALSE, stderr = FALSE) == 0L) {
  file <- tempfile(fileext = ".txt")
  write.table(edges - 1L, file, row.names = FALSE, col.names = FALSE)
  script <- paste(
    "import sys, time, networkx as nx",
    "G = nx.Graph(); G.add_nodes_from(range(int(sys.argv[2])))",
    "G.add_edges_from(tuple(map(int, l.split())) for l in open(sys.argv[1]))",
    "start = time.perf_counter(); mean = nx.local_efficiency(G)",
    "print(time.perf_counter() - start, repr(mean))", sep = "\n")
  out <- strsplit(system2(python3, c("-c", shQuote(script), file, n), stdout = TRUE), " ")[[1L]]
  add("NetworkX", "hops (mean only)", as.double(out[[1L]]), as.double(out[[2L]]))
  unlink(file)
}

cat(sprintf("Local efficiency on G(%d, %g): %d edges; mean %.6f (hops), %.6f (lengths)\n\n", n, p,
            length(edges) / 2, attr(ours$hops, "mean"), attr(ours$lengths, "mean")))
cat(sprintf("%-22s %-17s %12s %14s\n", "", "distances", "time ratio", "largest diff"))
for (r in rows) {
  kind <- r[[2L]]
  base <- rows[[if (startsWith(kind, "lengths")) 2L else 1L]][[3L]]
  want <- if (startsWith(kind, "hops (mean")) attr(ours$hops, "mean") else
    as.vector(ours[[if (startsWith(kind, "lengths")) "lengths" else "hops"]])
  cat(sprintf("%-22s %-17s %12.2f %14.2g\n", r[[1L]], kind, r[[3L]] / base, max(abs(as.vector(r[[4L]]) - want))))
}
