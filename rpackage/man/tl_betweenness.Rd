\name{tl_betweenness}
\alias{tl_betweenness}
\title{Betweenness Centrality of Nodes and Edges}
\description{
  The betweenness of every node (Freeman 1977), or of every edge: the share
  of the shortest paths between pairs of other nodes that run through it,
  summed over the pairs, by hops or along edge lengths, by Brandes'
  algorithm (2001) on any number of threads with the same bits.
}
\usage{
tl_betweenness(network, weights = NULL, normalized = TRUE, edges = FALSE,
               threads = tl_threads())
}
\arguments{
  \item{network}{the graph, in any of the forms of \link{tessaline}: a
    dense 0/1 matrix, a sparse \pkg{Matrix}, an \pkg{igraph} graph or a
    two-column edge list. A symmetric matrix (with symmetric lengths), an
    undirected \pkg{igraph} graph and an edge list are undirected graphs;
    an asymmetric matrix and a directed \pkg{igraph} graph are directed.
    Loops are ignored.}
  \item{weights}{the edge lengths, as in \code{\link{tl_mean_path_length}}:
    \code{NULL} (or \code{NA}) for hops, a numeric matrix of lengths, a
    vector of one length per edge (of an edge list or an \pkg{igraph}
    graph), or \code{"inverse"} (\eqn{1/w}) or \code{"neglog"}
    (\eqn{-\log w}{-log w}) of the strengths the graph holds. Every edge
    needs a length above zero, as \pkg{igraph} requires; \code{Inf} is no
    edge.}
  \item{normalized}{\code{TRUE} divides by the number of pairs that could
    pass through a node (or an edge), as below.}
  \item{edges}{\code{TRUE} gives the betweenness of the edges instead of
    the nodes.}
  \item{threads}{the number of threads; see \code{\link{tl_threads}}. The
    result has the same bits at any number.}
}
\details{
  The betweenness of node \eqn{v} is
  \deqn{b(v) = \sum_{s \ne v \ne t} \sigma_{st}(v) / \sigma_{st},}{b(v) = sum over s != v != t of sigma_st(v) / sigma_st,}
  where \eqn{\sigma_{st}}{sigma_st} counts the shortest paths from
  \eqn{s} to \eqn{t} and \eqn{\sigma_{st}(v)}{sigma_st(v)} those through
  \eqn{v}; a pair that is not connected adds nothing. That of an edge sums
  the same shares over the paths along the edge, for every pair, its own
  ends included.

  Conventions, as \pkg{igraph} and NetworkX give them:
  \itemize{
    \item Raw (\code{normalized = FALSE}): an undirected graph counts each
      unordered pair once, a directed graph each ordered pair; the values
      of \pkg{igraph}'s \code{betweenness()} and
      \code{edge_betweenness()}, and of NetworkX's
      \code{betweenness_centrality(normalized = False)} and
      \code{edge_betweenness_centrality(normalized = False)}. The Brain
      Connectivity Toolbox's \code{betweenness_bin} and
      \code{betweenness_wei} count ordered pairs in an undirected graph
      too: twice these raw values.
    \item Normalised nodes: divided by \eqn{(n-1)(n-2)/2} in an undirected
      graph and \eqn{(n-1)(n-2)} in a directed one, the pairs of other
      nodes; \pkg{igraph}'s \code{betweenness(normalized = TRUE)} and
      NetworkX's \code{betweenness_centrality(normalized = True)}. (BCT's
      documentation scales its ordered counts by \eqn{1/((n-1)(n-2))},
      which gives the same values.)
      Below three nodes every value is 0.
    \item Normalised edges: divided by \eqn{n(n-1)/2} in an undirected
      graph and \eqn{n(n-1)} in a directed one, every pair; NetworkX's
      \code{edge_betweenness_centrality(normalized = True)} (\pkg{igraph}
      does not normalise edges).
  }

  With lengths, the distances are sums of doubles and two paths tie when
  their sums are the same double, as NetworkX compares them: a path is
  shortest when its length equals the distance exactly. \pkg{igraph}
  instead counts sums within a relative \eqn{10^{-10}}{1e-10} of each
  other as equal, so where path lengths are equal in exact arithmetic but
  round to different doubles (sums of \eqn{1/w} of integer counts such as
  \eqn{1/2 + 1/6} and \eqn{1/3 + 1/3}) it counts ties that NetworkX and
  this function do not. Lengths that are integers or dyadic fractions add
  exactly and tie as they should. Path counts are doubles, exact up to
  \eqn{2^{53}}{2^53} paths.

  Every source is searched once (breadth-first, or Dijkstra with lengths),
  in \eqn{O(n m)}{O(n m)} time without lengths and
  \eqn{O(n m \log n)}{O(n m log n)} with them, shared out over the
  threads in fixed blocks of sources whose sums are added in the order of
  the blocks. Memory is in proportion to the nodes and edges, never to
  \eqn{n^2}: each thread holds about 60 bytes per node, and each block of
  sources in progress its partial sums (8 bytes per node, and per edge with
  \code{edges = TRUE}). Ctrl-C stops the call within about a second.
}
\value{
  With \code{edges = FALSE}, a numeric vector of one value per node, named
  by the nodes' names. With \code{edges = TRUE}, a data frame with one row
  per edge (an undirected edge once, \code{from} the lower node) and
  columns \code{from}, \code{to} (node names, or numbers from 1) and
  \code{betweenness}, the edges in ascending order of \code{from}, then
  \code{to}.
}
\references{
  Freeman, L. C. (1977). A set of measures of centrality based on
  betweenness. \emph{Sociometry}, 40(1), 35--41.

  Brandes, U. (2001). A faster algorithm for betweenness centrality.
  \emph{Journal of Mathematical Sociology}, 25(2), 163--177.
}
\seealso{
  \code{\link{tl_resilience}} removes nodes in the order of their
  betweenness.
}
\examples{
karate <- system.file("extdata", "karate.csv", package = "tessaline")
counts <- as.matrix(read.csv(karate, check.names = FALSE))
club <- counts > 0
b <- tl_betweenness(club)
head(sort(b, decreasing = TRUE))          # normalised, as igraph and NetworkX
tl_betweenness(club, normalized = FALSE)[c("1", "34")]
# Along lengths 1 / count: frequent contacts are close.
head(sort(tl_betweenness(club, weights = ifelse(club, 1 / counts, 0)), decreasing = TRUE))
e <- tl_betweenness(club, edges = TRUE)
head(e[order(-e$betweenness), ])
identical(tl_betweenness(club, threads = 2), b)
}
