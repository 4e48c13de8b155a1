\name{efficiency}
\alias{efficiency}
\title{Distance Matrix and Global Efficiency}
\description{
  The weighted shortest-path distance between every pair of nodes, the mean
  path length of every node and the global efficiency of the graph, from
  one run of the search.
}
\usage{
efficiency(adj, weights = NULL)
}
\arguments{
  \item{adj}{a square adjacency matrix of 0 and 1 (integer, numeric or
    logical).}
  \item{weights}{a numeric matrix of edge lengths of the dimensions of
    \code{adj}, or \code{NULL} (the default) for length 1 on every edge; as
    in \code{\link{mean_path_length}}.}
}
\details{
  The global efficiency is the sum of \code{1 / distances[i, j]} over all
  ordered pairs of distinct nodes that are reached, divided by
  \code{n * (n - 1)}; it is \code{NaN} for fewer than two nodes. The terms
  are added by rows, and within a row by columns.
}
\value{
  A list with
  \item{distances}{the \eqn{n \times n}{n x n} matrix of distances:
    row \code{i}, column \code{j} is the distance from \code{i} to \code{j},
    0 on the diagonal and exactly 100000 where \code{j} is not reached.}
  \item{mean_path_length}{as \code{\link{mean_path_length}} gives it.}
  \item{efficiency}{the global efficiency.}
}
\examples{
ring <- ring_lattice(6, 6)
e <- efficiency(ring)
e$distances
e$efficiency
}
