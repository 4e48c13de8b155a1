\name{tl_degree}
\alias{tl_degree}
\title{Degree of Every Node}
\description{
  The number of edges out of every node.
}
\usage{
tl_degree(adj, loops = FALSE, nodes = NULL)
}
\arguments{
  \item{adj}{the graph, in any of the forms of \link{tessaline}.}
  \item{loops}{whether a 1 on the diagonal counts, as a self-loop. By
    default the diagonal is ignored, so that a matrix with ones all along
    it (as a thresholded correlation matrix has) gives the degrees of its
    graph.}
  \item{nodes}{the number of nodes when \code{adj} is an edge list; by
    default its largest node number. Only for an edge list.}
}
\details{
  The degree of node \code{i} is the number of entries equal to 1 in row
  \code{i}. With \code{loops = TRUE} a self-loop counts once (\pkg{igraph}
  counts it twice in an undirected graph).
}
\value{
  A numeric vector of one degree per node, named after the nodes where the
  graph names them. An isolated node has degree 0.
}
\examples{
adj <- tl_ring_lattice(6, 9)
tl_degree(adj)

diag(adj) <- 1L
tl_degree(adj)
tl_degree(adj, loops = TRUE)
}
