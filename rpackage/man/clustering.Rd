\name{clustering}
\alias{clustering}
\title{Clustering Coefficient of Every Node}
\description{
  The share of the pairs of a node's neighbours that are joined by an edge
  themselves.
}
\usage{
clustering(adj, undefined = NA)
}
\arguments{
  \item{adj}{a square adjacency matrix of 0 and 1 (integer, numeric or
    logical).}
  \item{undefined}{the value given to a node with fewer than two neighbours,
    whose coefficient is undefined: \code{NA} by default, or \code{-1} for
    the library's own mark.}
}
\details{
  The neighbours of node \code{i} are the nodes \code{j} with
  \code{adj[i, j] == 1}, the diagonal included. The pair of neighbours
  \code{j < l} counts as linked when \code{adj[l, j] == 1}: in a matrix that
  is not symmetric the entry below the diagonal decides. The coefficient is
  \code{links / (k * (k - 1) / 2)} for \code{k} neighbours.
}
\value{A numeric vector, one coefficient from 0 to 1 per node (or
  \code{undefined}), named after the nodes where \code{adj} names them.}
\seealso{\code{\link{degree}}}
\examples{
adj <- rbind(c(0, 1, 1, 1),
             c(1, 0, 1, 0),
             c(1, 1, 0, 0),
             c(1, 0, 0, 0))
clustering(adj)
clustering(adj, undefined = -1)
mean(clustering(adj), na.rm = TRUE)
}
