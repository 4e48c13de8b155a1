\name{tessaline-package}
\alias{tessaline-package}
\alias{tessaline}
\docType{package}
\title{Graph Measures and Generators, Reproducible to the Last Bit}
\description{
  Measures of networks and generators of graphs. Every floating-point result
  is formed in one fixed order of operations, so it is the same to the last
  bit on every run and at every number of threads.
}
\section{Functions}{
  All exported names start with \code{tl_}, so that none masks a function
  of \pkg{igraph}, \pkg{sna}, \pkg{network}, \pkg{tidygraph} or base R.
  \itemize{
    \item Hop distances: \code{\link{tl_reachable}},
      \code{\link{tl_components}}, \code{\link{tl_path_length}}.
    \item Local measures: \code{\link{tl_degree}},
      \code{\link{tl_clustering}}.
    \item Weighted shortest paths: \code{\link{tl_mean_path_length}},
      \code{\link{tl_efficiency}}, \code{\link{tl_local_efficiency}}.
    \item Centrality: \code{\link{tl_betweenness}} (of nodes and edges, by
      hops or lengths).
    \item Generators: \code{\link{tl_ring_lattice}},
      \code{\link{tl_random_graph}}.
    \item Threads: \code{\link{tl_threads}}.
    \item Cohort analyses: \code{\link{tl_threshold}} (graphs from a
      correlation matrix at exact densities), \code{\link{tl_resilience}}
      (random failure and degree attacks, on nodes or edges, and attacks
      by betweenness on nodes).
    \item Group comparisons: \code{\link{tl_compare}} (two groups or
      conditions compared measure by measure, per density and over the
      density range, by permutation of subjects), \code{\link{tl_nbs}} (the network-based
      statistic), \code{\link{tl_propensity}} (the small-world
      propensity of Muldoon et al.).
    \item Modules and the rich club: \code{\link{tl_modularity}},
      \code{\link{tl_louvain}}, \code{\link{tl_participation}},
      \code{\link{tl_module_z}}, \code{\link{tl_rich_club}}; nodal
      tables and hubs: \code{\link{tl_nodes}}, \code{\link{tl_hubs}}.
  }
  \code{vignette("cohort", package = "tessaline")} takes a simulated cohort
  from correlation matrices to small-world measures per subject and
  density, their summary and curves per group, resilience, and a
  comparison of the groups.
}
\section{Graphs}{
  A graph of \eqn{n} nodes may be given as
  \itemize{
    \item a \code{\link{tl_graph}}: any of the forms below read and
      checked once, with its native rows built once, which every
      \code{tl_*} function takes as it is. Each function turns any other
      form into one (a dense matrix keeps its own fast path) and gives the
      same bits for every form of the same graph, so a graph measured many
      times is best made a \code{tl_graph} first.
    \item an \eqn{n \times n}{n x n} matrix of 0 and 1 (logical, integer or
      numeric): \code{adj[i, j] == 1} is an edge from node \code{i} to node
      \code{j}. Any other value, \code{NA} included, is refused with a
      message that names the first such entry and prints it in full
      precision. The measures follow edges along the rows and do not require
      the matrix to be symmetric.
    \item a sparse matrix of the \pkg{Matrix} package (\code{dgCMatrix},
      \code{ngCMatrix}, \code{dsCMatrix} and the like), whose stored entries
      must be 0 or 1.
    \item an \pkg{igraph} graph, directed or not; its edge attribute
      \code{weight}, where it has one, gives the strengths from which
      \code{weights = "inverse"} or \code{"neglog"} make lengths. A graph
      with multiple edges between two nodes is refused.
    \item an edge list: a data frame or an integer or
      numeric matrix of two columns whose rows are the undirected edges, by
      node numbers from 1 to 67108864 (\eqn{2^{26}}{2^26}), checked
      before anything is allocated; an edge given twice counts once (with the least
      of its lengths or strengths), a row \code{c(i, i)} is a loop. A third
      column may hold strengths, which \code{weights = "inverse"} or
      \code{"neglog"} read. There are as many nodes as the argument
      \code{nodes} says, by default as many as the largest node number. A
      \eqn{2 \times 2}{2 x 2} matrix is an adjacency matrix: give an edge
      list of two edges as a data frame.
  }
  Every form takes one road: it is read into its edges, with one length or
  strength beside each where \code{weights} gives them (a matrix the size
  of the graph, one value per listed edge, an \pkg{igraph} edge attribute,
  or strengths by \code{weights = "inverse"} or \code{"neglog"}), and
  measured from them, in memory in proportion to its nodes and edges, with
  no \eqn{n \times n}{n x n} matrix and no limit of 46340 nodes, except
  where a measure needs one: the distance matrix of
  \code{\link{tl_efficiency}}, made only when asked for (by default for a
  graph given as a matrix; 8 bytes per entry), the unweighted clustering of
  an asymmetric graph (its row bits, \eqn{n^2/8}{n^2 / 8} bytes), the
  weighted measures of the small-world analysis (28 bytes per pair of
  nodes), the propensity (8 bytes per pair) and the resilience curves. The
  package refuses a dense form that would need more than
  \code{getOption("tessaline.dense_limit")} bytes, 4 GiB by default, with a
  message giving the size, and one of more than 46340 nodes. Every form of
  one graph gives the same bits. Nodes are numbered from 1; where a graph
  names them (row or column names, or the vertex attribute \code{name}),
  every per-node result carries the names.

  A measure that reads an undirected graph (local efficiency, the weighted
  clustering, modules, the small-world analysis) refuses an edge without
  its reverse and lengths or strengths that differ both ways along an
  edge, naming the first such entry in the matrix's column-major order.
  Strengths of a matrix of similarities (\code{weights} a matrix of
  strengths, or \code{"inverse"} and \code{"neglog"}) that differ both
  ways by at most 4 \code{.Machine$double.eps} of the larger, as a matrix
  formed by another tool in another order of operations does
  (\code{numpy.corrcoef}, \code{crossprod(X) / n}), are read from the
  upper triangle, \code{x[i, j]} with \eqn{i < j}{i < j}, as
  \code{\link{tl_threshold}} reads them; a larger difference is refused.
  A matrix of lengths must be symmetric exactly where a measure needs it.

  The diagonal is ignored unless \code{loops = TRUE} in
  \code{\link{tl_degree}} and \code{\link{tl_clustering}}, the only
  measures it could change.
}
\section{Small-world conventions}{
  \code{\link{tl_small_world}} states each of its conventions beside the
  one it can switch to. \eqn{C} is the mean local clustering over all
  nodes, a node of fewer than two neighbours counting 0, as NetworkX's
  \code{average_clustering} and the example below take it
  (\code{defined_only = TRUE} leaves such nodes out, as
  \code{mean(tl_clustering(x), na.rm = TRUE)} and \pkg{igraph}'s
  \code{transitivity(type = "localaverage")} do; \code{clustering =
  "transitivity"} takes the global clustering, as NetworkX's \code{sigma}
  does). Sigma is Humphries and Gurney's (2008). Omega's lattice clustering
  is, by Telesford et al. (2011), the largest over the lattice references
  (\code{omega_rule = "mean"} takes their mean) and never below \eqn{C};
  when \eqn{C} stands in, the result says so and warns. A disconnected
  network is analysed on its largest component with a warning
  (\code{disconnected = "refuse"} refuses it, \code{"whole"} keeps every
  node), alike in \code{\link{tl_rewire}} and \code{\link{tl_latticize}}.
  \code{local_efficiency = TRUE} adds Latora and Marchiori's mean local
  efficiency, and \code{keep = TRUE} returns the reference graphs, which
  \code{references} takes back. A list of networks (subjects, densities)
  gives a \code{\link{tl_small_world_cohort}} with a tidy data frame of one
  row per network; \code{seed} fixes every reference of every network, so
  the result is the same on any \code{future::plan()}.
}
\section{Marks}{
  A mean that is undefined, as that of a node that reaches nothing, is
  \code{NA}; an unreached pair is \code{Inf} apart; the efficiency of fewer
  than two nodes is \code{NA}. Lengths are never cut off: see
  \code{\link{tl_mean_path_length}}.
}
\section{Nodes of fewer than two neighbours}{
  The neighbourhood measures differ, each as its definition and its usual
  peer have it, and each says so on its page:
  \itemize{
    \item \code{\link{tl_clustering}} (unweighted and Onnela's weighted):
      \code{NA}, as \pkg{igraph}'s \code{transitivity(type = "local")}
      gives \code{NaN}: a node of fewer than two neighbours has no pair of
      neighbours to close. \code{mean(x, na.rm = TRUE)} is \pkg{igraph}'s
      \code{"localaverage"}; \code{mean(ifelse(is.na(x), 0, x))} is
      NetworkX's \code{average_clustering}.
    \item \code{\link{tl_local_efficiency}}: 0, as NetworkX's
      \code{local_efficiency} and the Brain Connectivity Toolbox's
      \code{efficiency_bin(A, 1)} take it, so its mean counts such nodes
      as 0.
    \item \code{\link{tl_small_world}}: \eqn{C} counts such nodes 0 (as
      NetworkX's \code{average_clustering}) unless \code{defined_only =
      TRUE}; \eqn{E_{loc}}{E_loc} counts them 0.
  }
}
\section{Shapes of the results}{
  A measure of one number per node gives a numeric vector of one value per
  node, named after the nodes where the graph names them; where the
  package also gives the mean over the nodes, it is the attribute
  \code{"mean"} of that vector, formed in node order
  (\code{\link{tl_local_efficiency}}). A measure of the whole graph gives a
  list whose elements are named (\code{\link{tl_components}},
  \code{\link{tl_efficiency}}, whose \code{efficiency} is the whole-graph
  value beside the per-node \code{mean_path_length}), and so does a
  small-world analysis: \code{sw$network} and
  \code{sw$weighted$network} are lists, \code{sw$network$C} one number.
}
\section{Long calls}{
  A call stops within a fraction of a second of an interrupt (Ctrl-C, or
  Esc in a GUI), leaving the session as it was: the native code unwinds
  normally and R's interrupt is raised afterwards, so
  \code{tryCatch(interrupt = )} sees it. A call that cannot get its scratch
  memory raises an error that says so and names \eqn{n}.
}
\section{The native entry points}{
  The library's \code{.C} entry points are registered and callable by name,
  for instance
  \code{.C("Rkfun", n, as.integer(adj), degree = double(n), PACKAGE = "tessaline")};
  their raw results keep the marks of the library (\code{-1} for an
  undefined mean, \code{100000} for an unreached distance).
  \code{ij} and \code{reachable_component} take values, not addresses,
  and are offered to other packages' C code through
  \code{R_GetCCallable("tessaline", "ij")}.
}
\examples{
## Is Zachary's karate club a small world?  Its clustering should be far
## above that of random graphs of its size, and its path length close to
## theirs.
counts <- as.matrix(read.csv(system.file("extdata", "karate.csv", package = "tessaline"),
                             check.names = FALSE))
dimnames(counts) <- list(colnames(counts), colnames(counts))
club <- counts > 0          # the friendships; counts are interactions
n <- nrow(club)
m <- sum(club) / 2
c(nodes = n, edges = m, components = tl_components(club)$count)

# C is the mean local clustering over all nodes, a node of fewer than two
# neighbours (NA in tl_clustering) counting 0, as tl_small_world() and
# NetworkX's average_clustering take it; mean(..., na.rm = TRUE) would be
# tl_small_world(defined_only = TRUE), igraph's "localaverage".
mean_clustering <- function(g) {
  local <- tl_clustering(g)
  mean(ifelse(is.na(local), 0, local))
}
L <- tl_path_length(club)
C <- mean_clustering(club)

# The same measures on a ring lattice and on random graphs of n nodes and
# m edges, the random ones reproducible through set.seed.
lattice <- tl_ring_lattice(n, m)
set.seed(42)
random <- replicate(20, {
  g <- tl_random_graph(n, m)
  c(L = tl_path_length(g), C = mean_clustering(g))
})
L_random <- mean(random["L", ])
C_random <- mean(random["C", ])
rbind(club = c(L = L, C = C),
      lattice = c(L = tl_path_length(lattice), C = mean_clustering(lattice)),
      random = c(L = L_random, C = C_random))
# Small-world index sigma (Humphries and Gurney): well above 1 for a small
# world. tl_small_world(club, random = "gnm", lattice = "ring") computes the
# same from its own draws, with omega beside it.
(C / C_random) / (L / L_random)

# More interaction, a shorter path: the counts as strengths.
e <- tl_efficiency(counts, weights = "inverse")
e$efficiency
head(sort(e$mean_path_length))    # the most central members

# The same, with the club as an igraph graph, if igraph is installed.
if (requireNamespace("igraph", quietly = TRUE)) {
  g <- igraph::graph_from_adjacency_matrix(counts, mode = "undirected", weighted = TRUE)
  identical(tl_efficiency(g, weights = "inverse"), e)
}
}
\keyword{package}
