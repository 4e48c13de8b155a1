\name{tl_reachable}
\alias{tl_reachable}
\title{Nodes Reached from One Node}
\description{
  The nodes that one node reaches along the edges, and its mean hop distance
  to them.
}
\usage{
tl_reachable(adj, node, nodes = NULL)
}
\arguments{
  \item{adj}{the graph: a square matrix of 0 and 1 (integer, numeric or
    logical), a sparse matrix of the \pkg{Matrix} package or an \pkg{igraph}
    graph; see \link{tessaline} for the forms a graph may take.}
  \item{node}{the node to search from: its number from 1 to \code{n}, or its
    name where the graph names its nodes.}
  \item{nodes}{the number of nodes when \code{adj} is an edge list; by
    default its largest node number. Only for an edge list.}
}
\details{
  A breadth-first search along the rows: \code{adj[i, j] == 1} is an edge from
  \code{i} to \code{j}. The mean is over the nodes reached other than
  \code{node} itself, each at its least number of hops.
}
\value{
  A list with
  \item{reached}{the numbers of the nodes reached, \code{node} itself
    included, in ascending order, named after the nodes where the graph names
    them.}
  \item{mean_distance}{the mean hop distance from \code{node} to the other
    nodes reached; \code{NA} for a node that reaches nothing.}
}
\seealso{\code{\link{tl_components}}, \code{\link{tl_path_length}}.}
\examples{
adj <- tl_ring_lattice(6, 6)
tl_reachable(adj, 2)

# A node that reaches nothing: only itself, and no mean.
adj[3, ] <- adj[, 3] <- 0L
tl_reachable(adj, 3)
}
