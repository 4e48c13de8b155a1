# tl_louvain() against igraph's cluster_louvain() over 20 seeds on the same
# graphs: the mean, least and largest Q of each, and the time of the 20
# runs, igraph's over the package's:
#
#   Rscript bench/louvain.R [rlib] [large_n]
#
# Graphs: Zachary's karate club; Les Miserables with its weights (from
# NetworkX through /usr/bin/python3, left out without it); thresholded
# correlation networks of simulated series in 6 blocks at region scale (90
# and 400 regions, densities 0.1 and 0.25, the |r| as weights); and a
# planted partition of large_n nodes (default 10^5) in blocks of 100, mean
# degree 20, 60% of each node's edges within its block, unweighted. igraph
# gets its graph and weight vector built beforehand; the package's time
# includes reading its matrix (dense, or a dgCMatrix for the planted
# partition) into edges, as every call does.
# igraph draws its node orders from R's generator (set.seed(s)), the
# package from seed = s.

source(file.path(dirname(sub("^--file=", "", grep("^--file=", commandArgs(FALSE), value = TRUE))),
                 "prologue.R"))
suppressPackageStartupMessages(library(Matrix))
source(file.path(dirname(sub("^--file=", "", grep("^--file=", commandArgs(FALSE), value = TRUE))),
                 "louvain_graphs.R"))
large_n <- if (length(args) >= 1L) as.integer(args[[1L]]) else 100000L
seeds <- 1:20

correlation_network <- function(n, density, seed) {
  set.seed(seed)
  block <- rep(seq_len(6), length.out = n)
  series <- matrix(rnorm(200 * n), 200) + matrix(rnorm(200 * 6), 200)[, block] * 0.35
  r <- abs(cor(series))
  diag(r) <- 0
  cut <- sort(r[upper.tri(r)], decreasing = TRUE)[ceiling(density * n * (n - 1) / 2)]
  r * (r >= cut)
}

lesmis <- function() {
  python <- "/usr/bin/python3"
  if (!file.exists(python)) return(NULL)
  code <- paste("import networkx as nx", "G = nx.convert_node_labels_to_integers(nx.les_miserables_graph())",
                "print(len(G))", "[print(a, b, d['weight']) for a, b, d in G.edges(data=True)]", sep = "\n")
  out <- tryCatch(system2(python, c("-c", shQuote(code)), stdout = TRUE, stderr = FALSE), error = function(e) NULL)
  if (is.null(out) || length(out) < 2L) return(NULL)
  n <- as.integer(out[[1L]])
  e <- matrix(as.double(unlist(strsplit(out[-1L], " "))), ncol = 3L, byrow = TRUE)
  w <- matrix(0, n, n)
  w[rbind(e[, 1:2], e[, 2:1]) + 1] <- rep(e[, 3L], 2L)
  w
}

karate <- as.matrix(read.csv(system.file("extdata", "karate.csv", package = "tessaline"), check.names = FALSE)) > 0
graphs <- list(karate = list(network = karate * 1, weighted = FALSE))
w <- lesmis()
if (!is.null(w)) graphs$lesmis_weighted <- list(network = w, weighted = TRUE)
for (shape in list(c(90, 0.1), c(90, 0.25), c(400, 0.1), c(400, 0.25))) {
  graphs[[sprintf("correlation_%d_%g", shape[[1L]], shape[[2L]])]] <-
    list(network = correlation_network(shape[[1L]], shape[[2L]], 1), weighted = TRUE)
}
graphs[[sprintf("planted_%d", large_n)]] <- list(network = planted_partition(large_n, 1), weighted = FALSE)

rows <- list()
for (name in names(graphs)) {
  x <- graphs[[name]]$network
  weighted <- graphs[[name]]$weighted
  adjacency <- if (is(x, "sparseMatrix")) x else (x != 0) * 1
  weights <- if (weighted) x
  g <- graph_from_adjacency_matrix(x, mode = "undirected", weighted = if (weighted) TRUE else NULL, diag = FALSE)
  peer_weights <- if (weighted) E(g)$weight else NULL
  peer_q <- numeric(length(seeds))
  peer_time <- seconds(for (s in seeds) {
    set.seed(s)
    peer_q[[s]] <- modularity(cluster_louvain(g, weights = peer_weights), weights = peer_weights)
  })
  ours_q <- numeric(length(seeds))
  ours_time <- seconds(for (s in seeds) ours_q[[s]] <- tl_louvain(adjacency, seed = s, weights = weights)$Q)
  rows[[name]] <- data.frame(graph = name, n = vcount(g), m = ecount(g), Q_mean = mean(ours_q),
                             Q_min = min(ours_q), Q_max = max(ours_q), igraph_Q_mean = mean(peer_q),
                             igraph_Q_min = min(peer_q), igraph_Q_max = max(peer_q),
                             time_ratio = peer_time / ours_time)
}
out <- do.call(rbind, rows)
rownames(out) <- NULL
print(format(out, digits = 4), row.names = FALSE)
