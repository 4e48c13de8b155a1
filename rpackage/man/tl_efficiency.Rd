\name{tl_efficiency}
\alias{tl_efficiency}
\title{Distance Matrix and Global Efficiency}
\description{
  The weighted shortest-path distance between every pair of nodes, the mean
  path length of every node and the global efficiency of the graph, from
  one run of the search.
}
\usage{
tl_efficiency(adj, weights = NULL, threads = tl_threads())
}
\arguments{
  \item{adj}{the graph, in any of the forms of \link{tessaline}, or of
    strengths as in \code{\link{tl_mean_path_length}}.}
  \item{weights}{the edge lengths, as in \code{\link{tl_mean_path_length}}:
    \code{NULL}, \code{NA}, a numeric matrix, \code{"inverse"} or
    \code{"neglog"}.}
  \item{threads}{the number of threads; see \code{\link{tl_threads}}.}
}
\details{
  The global efficiency is the sum of \code{1 / distances[i, j]} over all
  ordered pairs of distinct nodes where \code{j} is reached from \code{i},
  divided by \eqn{n (n - 1)}. The terms are added by rows, and within a row
  by columns, on one thread after the searches, so every thread count gives
  the same bits. A zero-length path between two distinct nodes makes its
  term, and so the efficiency, \code{Inf}.

  With unit lengths (\code{weights = NULL} or \code{NA}) the efficiency is
  instead summed by hop counts: the ordered pairs at \eqn{h} hops are
  counted exactly, and \eqn{count_h / h}{count_h / h} is added for \eqn{h}
  ascending, as the small-world analysis and \code{\link{tl_resilience}}
  sum it. The value is the same number up to the rounding of the sum by
  rows given a matrix of ones (which gathers about \eqn{n^2} rounding
  errors where this gathers one per hop count), its bits the same at every
  thread count; the distances and mean path lengths are those of length 1 on every
  edge.

  The search has no cut-off, and lengths above \eqn{2^{992}}{2^992} are
  refused; see \code{\link{tl_mean_path_length}}.

  The distance matrix is the one result of \eqn{8 n^2}{8 n^2} bytes; the
  call holds besides it only the edges with their lengths (12 bytes per
  edge; length 1 on each when \code{weights} is \code{NULL}), about 130 bytes per node for the sum, and about 190
  bytes per node on each thread, which holds the rows of its sources
  until it writes them.
}
\value{
  A list with
  \item{distances}{the \eqn{n \times n}{n x n} matrix of distances: row
    \code{i}, column \code{j} is the length of the shortest path from
    \code{i} to \code{j}, 0 on the diagonal and \code{Inf} where \code{j} is
    not reached. Rows and columns carry the node names.}
  \item{mean_path_length}{as \code{\link{tl_mean_path_length}} gives it:
    \code{NA} for a node that reaches no other node.}
  \item{efficiency}{the global efficiency; \code{NA} for fewer than two
    nodes. A node that reaches nothing adds no term.}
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
}
