\name{tl_random_graph}
\alias{tl_random_graph}
\title{Uniform Random Graph}
\description{
  A random graph of \code{n} nodes and exactly \code{m} undirected edges,
  every graph of that size equally likely.
}
\usage{
tl_random_graph(n, m)
}
\arguments{
  \item{n}{the number of nodes, from 0 to 46340.}
  \item{m}{the number of edges, from 0 to \eqn{n (n - 1) / 2}.}
}
\details{
  Node indices are drawn from R's random-number generator, as
  \code{\link{sample}} draws them (\code{R_unif_index}), so that at every
  step every pair of distinct nodes not yet joined is equally likely, at
  any \code{n}. \code{\link{set.seed}} therefore reproduces a graph, and
  the draws advance R's stream as any other use of it does. The draws
  follow \code{\link{RNGkind}}'s \code{sample.kind}; the default
  \code{"Rejection"} is uniform for every \code{n}.

  The \code{.C} entry point \code{Rrandsim} keeps its own, specified
  draws: each a 15-bit number scaled to a node, which favours some nodes
  over others once \code{n} nears or passes 32767.
}
\value{
  An \eqn{n \times n}{n x n} symmetric integer matrix of 0 and 1 with a
  zero diagonal and exactly \code{2 * m} ones.
}
\seealso{\code{\link{tl_ring_lattice}}.}
\examples{
set.seed(1)
g <- tl_random_graph(90, 400)
sum(g) / 2
set.seed(1)
identical(tl_random_graph(90, 400), g)
}
