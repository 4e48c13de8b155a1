\name{tl_efficiency}
\alias{tl_efficiency}
\title{Distance Matrix and Global Efficiency}
\description{
  The weighted shortest-path distance between every pair of nodes, the mean
  path length of every node and the global efficiency of the graph, from
  one run of the search.
}
\usage{
tl_efficiency(adj, weights = NULL, threads = tl_threads(), distances = NULL,
              nodes = NULL, split = 1L, retries = 2, checkpoint = NULL)
}
\arguments{
  \item{adj}{the graph, in any of the forms of \link{tessaline}, or of
    strengths as in \code{\link{tl_mean_path_length}}.}
  \item{weights}{the edge lengths, as in \code{\link{tl_mean_path_length}}:
    \code{NULL}, \code{NA}, a numeric matrix, a vector of one length per
    edge (of an edge list or an \pkg{igraph} graph), \code{"inverse"} or
    \code{"neglog"}.}
  \item{threads}{the number of threads; see \code{\link{tl_threads}}.}
  \item{distances}{whether to return the distance matrix and the mean path
    lengths beside the efficiency. By default \code{TRUE} for a dense
    matrix, and \code{FALSE} for a sparse matrix, an igraph graph or an edge
    list, whose efficiency is computed, with or without lengths, without any
    \eqn{n \times n}{n x n} matrix. \code{TRUE} for these makes the
    distance matrix alone (8 bytes per entry) from the same search over the
    edges, refused with its size where it passes the limit of
    \link{tessaline}. \code{FALSE} for a dense matrix with lengths makes no
    distance matrix either.}
  \item{nodes}{the number of nodes when \code{adj} is an edge list; by
    default its largest node number. Only for an edge list.}
  \item{split}{with \code{weights = NULL} and no distances, the number of
    ranges of source nodes that the breadth-first efficiency is cut into,
    each run as a future on the current \code{future::plan()}, as for
    \code{\link{tl_path_length}} (its section \sQuote{Splitting one network}
    says how to run them on a cluster). Each range counts the ordered pairs
    at each hop count from its own sources; the integer counts of all ranges
    are added and the efficiency formed from them as one process forms it,
    so the result has the same bits as \code{split = 1}.}
  \item{retries}{how many times a unit of work (here a range of sources, with \code{split} above 1) whose future
    was lost (its worker died, its batchtools job was cancelled or expired)
    is run again, with the same inputs and
    streams, so the result is the one a run without failures gives: a whole
    number from 0, by default 2. An error of the computation itself is not
    retried, nor a job that hit its time or memory limit. See \link{tessaline-futures}.}
  \item{checkpoint}{\code{NULL}, or a directory that keeps each finished
    unit's result as it arrives; the same call made again reads them back
    and computes only the rest, with the same result. A directory holding
    another call's results is refused. See \link{tessaline-futures}.}
}
\details{
  The global efficiency (Latora and Marchiori 2001) is the sum of \code{1 / distances[i, j]} over all
  ordered pairs of distinct nodes where \code{j} is reached from \code{i},
  divided by \eqn{n (n - 1)}. The terms are added by rows, and within a row
  by columns, on one thread after the searches, so every thread count gives
  the same bits. A zero-length path between two distinct nodes makes its
  term, and so the efficiency, \code{Inf}.

  With \code{weights = NULL} (or \code{NA}), every length 1, the efficiency
  comes from breadth-first searches instead, on any form of the graph: the
  ordered pairs \eqn{h} hops apart are counted exactly for every \eqn{h},
  and the efficiency is the sum over \eqn{h} ascending of
  \eqn{count_h / h}, divided once by \eqn{n (n - 1)}. It is the same value
  as the sum by rows to within a few units in the last place, but not
  always the same bits; the dense and the sparse forms of one graph, at any
  number of threads, give the same bits. On a sparse form this takes
  memory in proportion to the nodes and edges, none in proportion to
  \eqn{n^2}; the searches from every node run in batches over the edges.

  The search has no cut-off, and lengths above \eqn{2^{992}}{2^992} are
  refused; see \code{\link{tl_mean_path_length}}.

  The distance matrix, when asked for, is the one result of \eqn{8 n^2}{8 n^2} bytes; the
  call holds besides it only the edges with their lengths (12 bytes per
  edge; length 1 on each when \code{weights} is \code{NULL}), about 60 bytes
  per node on each thread for its searches, and the rows of 16 sources on
  each thread and 16 for the sum. Without the distance matrix the searches
  fill the rows of one wave of sources on every thread and the sum then
  reads them in order on one: at most 16 MB (64 rows per thread where that
  is more).
  A sparse matrix, an \pkg{igraph} graph or an edge list with lengths is
  searched as its edges, in memory in proportion to its nodes and edges
  when no distance matrix is asked for; it gives the bits of the dense form
  of the same graph, as both run the same searches over the same edges in
  the same order and the same sum. Its efficiency is divided by
  \eqn{n (n - 1)}{n (n - 1)} formed in double precision, the number of
  ordered pairs for every \eqn{n}.
}
\value{
  A list with the three elements below; \code{distances} and
  \code{mean_path_length} are \code{NULL} when \code{distances = FALSE}.
  \item{distances}{the \eqn{n \times n}{n x n} matrix of distances: row
    \code{i}, column \code{j} is the length of the shortest path from
    \code{i} to \code{j}, 0 on the diagonal and \code{Inf} where \code{j} is
    not reached. Rows and columns carry the node names.}
  \item{mean_path_length}{as \code{\link{tl_mean_path_length}} gives it:
    \code{NA} for a node that reaches no other node.}
  \item{efficiency}{the global efficiency; \code{NA} for fewer than two
    nodes. A node that reaches nothing adds no term.}
}
\references{
  Latora, V. and Marchiori, M. (2001). Efficient behavior of small-world
  networks. \emph{Physical Review Letters} 87, 198701.
}
\examples{
ring <- tl_ring_lattice(6, 6)
e <- tl_efficiency(ring)
e$distances
e$efficiency

# Two parts: no path between them.
two <- matrix(0L, 4, 4)
two[1, 2] <- two[2, 1] <- two[3, 4] <- two[4, 3] <- 1L
tl_efficiency(two)$distances

# A sparse matrix: the efficiency alone, unless the distances are asked for.
if (requireNamespace("Matrix", quietly = TRUE)) {
  sparse <- Matrix::Matrix(ring, sparse = TRUE)
  tl_efficiency(sparse)
  identical(tl_efficiency(sparse)$efficiency, e$efficiency)
  # With lengths: the same bits as the dense matrix with its lengths.
  identical(tl_efficiency(sparse, sparse * 2)$efficiency, tl_efficiency(ring, ring * 2)$efficiency)
}

# The sources cut into 3 ranges, run as futures on the current plan.
identical(tl_efficiency(ring, split = 3)$efficiency, e$efficiency)
}
