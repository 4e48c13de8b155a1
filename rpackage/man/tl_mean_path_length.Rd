\name{tl_mean_path_length}
\alias{tl_mean_path_length}
\title{Mean Weighted Shortest-Path Length of Every Node}
\description{
  For every node, the mean length of the shortest paths to the nodes it
  reaches, with a length on every edge.
}
\usage{
tl_mean_path_length(adj, weights = NULL, threads = tl_threads(), nodes = NULL)
}
\arguments{
  \item{adj}{the graph, in any of the forms of \link{tessaline}; with
    \code{weights = "inverse"} or \code{"neglog"}, a matrix (dense or
    sparse) of strengths, an \pkg{igraph} graph whose edge attribute
    \code{weight} holds strengths or an edge list whose third column
    does.}
  \item{weights}{the edge lengths:
    \describe{
      \item{\code{NULL}}{(the default) length 1 on every edge, whatever the
        graph holds: an \pkg{igraph} graph's edge attribute \code{weight}
        is not read;}
      \item{\code{NA}}{the same: length 1 on every edge;}
      \item{a numeric matrix}{of the dimensions of \code{adj}, dense or
        sparse: \code{weights[i, j]} is the length of the edge from
        \code{i} to \code{j}. For an \pkg{igraph} graph \code{g} whose
        edge attribute \code{weight} holds lengths, that is
        \code{igraph::as_adjacency_matrix(g, attr = "weight")}, or simply
        \code{igraph::E(g)$weight} (below);}
      \item{a numeric vector}{for an edge list or an \pkg{igraph} graph:
        the length of each edge, one per row of the edge list or per edge
        of the graph in its order (both ways along an undirected edge);}
      \item{\code{"inverse"}}{lengths from the strengths \eqn{w} that
        \code{adj} holds: \eqn{1 / w}, so that a strong tie is a short
        path. An edge is every entry \eqn{w \neq 0}{w != 0} off the
        diagonal (for an \pkg{igraph} graph, every edge, its strength in
        the edge attribute \code{weight}), and strengths must be 0 or
        more;}
      \item{\code{"neglog"}}{lengths \eqn{-\log(w)}{-log(w)} from strengths
        in [0, 1], such as probabilities or correlations: the length of a
        path is then \eqn{-\log}{-log} of the product of its strengths.}
    }}
  \item{threads}{the number of threads; see \code{\link{tl_threads}}.}
  \item{nodes}{the number of nodes when \code{adj} is an edge list; by
    default its largest node number. Only for an edge list.}
}
\details{
  The shortest paths come from a Dijkstra search from every node. The mean
  of node \code{s} is formed from each reached node's path summed again
  from that node back to \code{s}, link by link, over the lengths of the
  edges the search used: the same lengths as its distance, added in the
  opposite order, so the mean can differ from the mean of the distances of
  \code{\link{tl_efficiency}} in the last bit.

  Lengths are read on the edges off the diagonal, and nowhere else. There,
  a negative or \code{NaN} length is refused, as no shortest path is
  defined with it. \code{Inf} is accepted and is no path. A zero length is
  accepted (see \code{\link{tl_efficiency}}). Entries where there is no
  edge, and the diagonal, may hold anything.

  The search has no cut-off: every path of finite length counts, however
  long, and lengths in other units (times a power of two) give results in
  those units to the bit. So that no length a search adds up can overflow,
  finite lengths above \eqn{2^{992}}{2^992} (about \eqn{4 \times
  10^{298}}{4e298}) are refused: a path of \eqn{n - 1} such edges, and a
  mean over \eqn{n - 1} such paths, then stays below the largest double for
  every \eqn{n} the package takes. (The \code{.C} entry point
  \code{Rlpfun} keeps its contract's cut-off of 100000, a path that long or
  longer counting as absent.) With \code{weights = NULL} no matrix of
  lengths is made: the search reads length 1 beside each edge.

  Sources are shared out over the threads; each holds about 60 bytes per
  node of scratch memory, and every thread count gives the same bits. The
  call also holds the edges with their lengths (12 bytes per edge, shared),
  built, for a dense matrix, from its rows as bits (\eqn{n^2/8}{n^2/8}
  bytes, for as long as that takes). A sparse matrix, an \pkg{igraph} graph
  or an edge list is searched as its edges with their lengths, in memory in
  proportion to its nodes and edges, with no \eqn{n \times n}{n x n}
  matrix and no limit of 46340 nodes: the same search over the same edges
  in the same order, so the same bits as the dense form of the same
  graph.
}
\value{
  A numeric vector of one mean per node, named after the nodes where the
  graph names them; \code{NA} for a node that reaches no other node.
}
\seealso{\code{\link{tl_efficiency}}, which gives the distances too.}
\examples{
# A path 1 - 2 - 3 - 4 with lengths 0.1, 0.2 and 0.3.
adj <- tl_ring_lattice(4, 3)
adj[1, 4] <- adj[4, 1] <- 0L
lengths <- matrix(0, 4, 4)
lengths[cbind(1:3, 2:4)] <- lengths[cbind(2:4, 1:3)] <- c(0.1, 0.2, 0.3)
tl_mean_path_length(adj, lengths)

# Interaction counts as strengths: more interaction, a shorter path.
counts <- lengths * 10
tl_mean_path_length(counts, weights = "inverse")

# Lengths in metres: paths past 100000 stay paths.
tl_mean_path_length(adj, lengths * 1e6)

# The same path as an edge list with a length on each edge.
tl_mean_path_length(cbind(1:3, 2:4), c(0.1, 0.2, 0.3))
}
