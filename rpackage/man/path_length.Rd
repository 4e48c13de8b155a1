\name{path_length}
\alias{path_length}
\title{Characteristic Path Length}
\description{
  The characteristic path length of a component: the mean hop distance of
  each of its nodes to the other nodes it reaches, summed over the
  component and divided by its size.
}
\usage{
path_length(adj, node = NULL, size = NULL)
}
\arguments{
  \item{adj}{a square adjacency matrix of 0 and 1 (integer, numeric or
    logical) with at least one node.}
  \item{node}{a node of the component, from 1 to \code{nrow(adj)}. By
    default the largest component's label from \code{\link{components}}.}
  \item{size}{the divisor, from 1 to \code{nrow(adj)}. By default the size
    of the largest component when \code{node} is not given, and otherwise
    the number of nodes that \code{node} reaches, itself included.}
}
\details{
  The means are added in a fixed order: first that of \code{node}, then
  those of the other reached nodes in increasing order; the one division
  comes last. Two nodes of the same component can therefore give results
  that differ in the last bit. A component of one node gives \code{-1 / size}.
  In a matrix that is not symmetric, a reached node that reaches nothing
  adds nothing.
}
\value{A single number.}
\seealso{\code{\link{components}}, \code{\link{reachable}}}
\examples{
star <- matrix(0L, 4, 4)
star[1, 2:4] <- star[2:4, 1] <- 1L
path_length(star)
path_length(star, node = 2)
}
