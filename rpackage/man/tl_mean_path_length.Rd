\name{tl_mean_path_length}
\alias{tl_mean_path_length}
\title{Mean Weighted Shortest-Path Length of Every Node}
\description{
  For every node, the mean length of the shortest paths to the nodes it
  reaches, with a length on every edge.
}
\usage{
tl_mean_path_length(adj, weights = NULL, threads = tl_threads())
}
\arguments{
  \item{adj}{the graph, in any of the forms of \link{tessaline}; with
    \code{weights = "inverse"} or \code{"neglog"}, a matrix (dense or
    sparse) of strengths or an \pkg{igraph} graph whose edge attribute
    \code{weight} holds strengths.}
  \item{weights}{the edge lengths:
    \describe{
      \item{\code{NULL}}{(the default) length 1 on every edge, or for an
        \pkg{igraph} graph its edge attribute \code{weight} where it has
        one, read as lengths;}
      \item{\code{NA}}{length 1 on every edge, whatever the graph holds;}
      \item{a numeric matrix}{of the dimensions of \code{adj}, dense or
        sparse: \code{weights[i, j]} is the length of the edge from
        \code{i} to \code{j};}
      \item{\code{"inverse"}}{lengths from the strengths \eqn{w} that
        \code{adj} holds: \eqn{1 / w}, so that a strong tie is a short
        path. An edge is every entry \eqn{w \neq 0}{w != 0} off the
        diagonal, and strengths must be 0 or more;}
      \item{\code{"neglog"}}{lengths \eqn{-\log(w)}{-log(w)} from strengths
        in [0, 1], such as probabilities or correlations: the length of a
        path is then \eqn{-\log}{-log} of the product of its strengths.}
    }}
  \item{threads}{the number of threads; see \code{\link{tl_threads}}.}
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

  The native search treats a path of length 100000 or more as absent. So
  that no path is lost to it, lengths whose longest possible path
  (\eqn{n - 1} times the longest edge) reaches \eqn{2^{16}}{2^16} are
  divided by a power of two, searched, and the results multiplied back.
  Multiplying by a power of two is exact in binary floating point, so the
  results are the same bits as a search without a cut-off. Lengths that
  span too wide a range for that (a ratio near \eqn{2^{1000}}{2^1000}) are
  refused with a message. The scaled copy costs \eqn{8 n^2}{8 n^2} bytes.
  With \code{weights = NULL} the call writes length 1 on the edges of a
  zeroed \eqn{n \times n}{n x n} matrix: only the memory pages that hold
  an edge are ever touched, so a sparse graph costs a fraction of the
  \eqn{8 n^2}{8 n^2} bytes.

  Sources are shared out over the threads; each holds about 60 bytes per
  node of scratch memory, and every thread count gives the same bits. The
  call also holds the edges with their lengths (12 bytes per edge, shared),
  built from the rows of the matrix as bits (\eqn{n^2/8}{n^2/8} bytes, for
  as long as that takes).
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
}
