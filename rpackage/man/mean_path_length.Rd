\name{mean_path_length}
\alias{mean_path_length}
\title{Mean Weighted Path Length of Every Node}
\description{
  For every node, the mean length of the weighted shortest paths to the
  other nodes it reaches.
}
\usage{
mean_path_length(adj, weights = NULL)
}
\arguments{
  \item{adj}{a square adjacency matrix of 0 and 1 (integer, numeric or
    logical).}
  \item{weights}{a numeric matrix of the dimensions of \code{adj}:
    \code{weights[i, j]} is the length of the edge from \code{i} to
    \code{j}, read only where \code{adj[i, j] == 1}. \code{NULL} (the
    default) gives every edge length 1. NA and NaN are refused; zero,
    negative and infinite lengths enter the sums unchanged.}
}
\details{
  Shortest paths are found by Dijkstra's algorithm from every node; among
  equal distances the lowest-numbered node is settled first. A path of
  length 100000 or more counts as absent. Each path length is summed from
  its far end back to the start, so it can differ in the last bit from the
  matching entry of \code{efficiency(adj, weights)$distances}.
}
\value{A numeric vector, one mean per node, \code{-1} for a node that reaches
  no other node; named after the nodes where \code{adj} names them.}
\seealso{\code{\link{efficiency}}, which returns these means together with
  the distance matrix.}
\examples{
adj <- matrix(0L, 3, 3)
adj[1, 2] <- adj[2, 1] <- adj[2, 3] <- adj[3, 2] <- 1L
weights <- matrix(0, 3, 3)
weights[1, 2] <- weights[2, 1] <- 1
weights[2, 3] <- weights[3, 2] <- 2
mean_path_length(adj, weights)
}
