\name{random_graph}
\alias{random_graph}
\title{Random Graph}
\description{
  A random undirected graph of \code{n} nodes with exactly \code{m} edges.
}
\usage{
random_graph(n, m)
}
\arguments{
  \item{n}{the number of nodes, a whole number from 0 to 32767.}
  \item{m}{the number of edges, a whole number from 0 to
    \code{n * (n - 1) / 2}.}
}
\details{
  Pairs of nodes are drawn from R's random number generator, and a pair is
  kept when its nodes differ and it is not an edge yet, until \code{m}
  edges are placed. The result therefore follows \code{\link{set.seed}}.
}
\value{A symmetric \code{n} by \code{n} integer matrix of 0 and 1 with a zero
  diagonal.}
\seealso{\code{\link{ring_lattice}}}
\examples{
set.seed(42)
g <- random_graph(10, 15)
sum(g) / 2
}
