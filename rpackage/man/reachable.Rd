\name{reachable}
\alias{reachable}
\title{Nodes Reachable from a Node}
\description{
  Follows the edges out of one node and reports every node it reaches and
  its mean hop distance to them.
}
\usage{
reachable(adj, node)
}
\arguments{
  \item{adj}{a square adjacency matrix of 0 and 1 (integer, numeric or
    logical) with at least one node; \code{adj[i, j] == 1} is an edge from
    \code{i} to \code{j}.}
  \item{node}{the node to start from, a whole number from 1 to
    \code{nrow(adj)}.}
}
\value{
  A list with
  \item{reached}{the numbers of the nodes reached, \code{node} itself
    included, in increasing order (named after the nodes where \code{adj}
    names them).}
  \item{mean_distance}{the mean number of hops from \code{node} to the other
    reached nodes, or \code{-1} when it reaches none.}
}
\seealso{\code{\link{components}}, \code{\link{path_length}}}
\examples{
path <- matrix(0L, 4, 4)
path[cbind(1:3, 2:4)] <- 1L
path <- path + t(path)
reachable(path, 2)
}
