\name{tessaline-package}
\alias{tessaline-package}
\alias{tessaline}
\docType{package}
\title{Graph Measures and Generators over Adjacency Matrices}
\description{
  Measures of networks given as square adjacency matrices, and generators
  that write such matrices. Every floating-point result is formed in one
  fixed order of operations, so it is the same to the last bit on every run.
}
\details{
  A graph of \eqn{n} nodes is an \eqn{n \times n}{n x n} matrix \code{adj}
  holding 0 and 1 (integer, numeric or logical): \code{adj[i, j] == 1} is an
  edge from node \code{i} to node \code{j}. The measures follow the edges
  along the rows and do not require the matrix to be symmetric. Nodes are
  numbered from 1, as rows are; where \code{adj} has row (or column) names,
  per-node results carry them.

  \itemize{
    \item Hop distances: \code{\link{reachable}}, \code{\link{components}},
      \code{\link{path_length}}.
    \item Local measures: \code{\link{degree}}, \code{\link{clustering}}.
    \item Weighted shortest paths: \code{\link{mean_path_length}},
      \code{\link{efficiency}}.
    \item Generators: \code{\link{ring_lattice}}, \code{\link{random_graph}}.
  }

  The native entry points behind these functions stay callable through
  \code{\link{.C}} with \code{PACKAGE = "tessaline"}, for instance
  \code{.C("Rkfun", n, as.integer(adj), degree = double(n), PACKAGE = "tessaline")}.
}
\examples{
set.seed(1)
g <- random_graph(60, 180)
cc <- components(g)
L <- path_length(g)
C <- mean(clustering(g), na.rm = TRUE)
c(components = cc$count, L = L, C = C, E = efficiency(g)$efficiency)
}
\keyword{package}
