\name{tl_ring_lattice}
\alias{tl_ring_lattice}
\title{Ring Lattice}
\description{
  A ring lattice of \code{n} nodes and \code{m} undirected edges: every node
  joined to its nearest neighbours around a ring.
}
\usage{
tl_ring_lattice(n, m)
}
\arguments{
  \item{n}{the number of nodes, from 0 to 46340.}
  \item{m}{the number of edges, from 0 to \eqn{n (n - 1) / 2}.}
}
\details{
  Edges are placed in rounds: first every node \eqn{k} is joined to node
  \eqn{k + 1} around the ring, then to \eqn{k + 2}, and so on, until
  \code{m} edges are placed; the last round stops part of the way round.
  \code{m} of \eqn{n (n - 1) / 2} gives the complete graph.
}
\value{
  An \eqn{n \times n}{n x n} symmetric integer matrix of 0 and 1 with a
  zero diagonal.
}
\seealso{\code{\link{tl_random_graph}} for a random graph of the same size.}
\examples{
tl_ring_lattice(6, 9)
tl_degree(tl_ring_lattice(10, 20))
}
