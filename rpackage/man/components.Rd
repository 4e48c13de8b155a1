\name{components}
\alias{components}
\title{Connected Components}
\description{
  Labels every node with its connected component and finds the largest
  component and the number of components.
}
\usage{
components(adj)
}
\arguments{
  \item{adj}{a square adjacency matrix of 0 and 1 (integer, numeric or
    logical).}
}
\details{
  Nodes are searched in increasing order; each node not yet labelled starts
  a search that labels every node it reaches with the starting node's
  number. For a symmetric matrix each component is therefore labelled with
  its lowest node. Among components of equal size the one with the smallest
  label counts as the largest. For a matrix that is not symmetric a later
  search can relabel nodes, and \code{count} is the number of searches.
}
\value{
  A list with
  \item{membership}{the label of every node: the number of the node that
    started the search that labelled it (not consecutive numbers).}
  \item{largest}{the label of the largest component (\code{-1} for a matrix
    without nodes).}
  \item{largest_size}{its number of nodes.}
  \item{count}{the number of components.}
}
\seealso{\code{\link{path_length}}, which takes the largest component by
  default.}
\examples{
adj <- matrix(0L, 5, 5)
adj[1, 2] <- adj[2, 1] <- 1L
adj[3, 4] <- adj[4, 3] <- adj[3, 5] <- adj[5, 3] <- 1L
components(adj)
}
