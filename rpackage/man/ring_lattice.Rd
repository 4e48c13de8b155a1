\name{ring_lattice}
\alias{ring_lattice}
\title{Ring Lattice}
\description{
  A ring lattice of \code{n} nodes with exactly \code{m} undirected edges:
  each node joined to its nearest neighbours on a ring.
}
\usage{
ring_lattice(n, m)
}
\arguments{
  \item{n}{the number of nodes, a whole number from 0 to 46340.}
  \item{m}{the number of edges, a whole number from 0 to
    \code{n * (n - 1) / 2}.}
}
\details{
  The first \code{n} edges join every node to the next one on the ring, the
  next \code{n} join every node to the node two places on, and so on: with
  \code{m = q * n + r}, every node is joined to the \code{q} nodes on either
  side, and nodes 1 to \code{r} also to the node \code{q + 1} places on.
}
\value{A symmetric \code{n} by \code{n} integer matrix of 0 and 1 with a zero
  diagonal.}
\seealso{\code{\link{random_graph}}}
\examples{
ring_lattice(6, 9)
}
