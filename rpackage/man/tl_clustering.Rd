\name{tl_clustering}
\alias{tl_clustering}
\title{Clustering Coefficient of Every Node}
\description{
  The share of linked pairs among the neighbours of every node.
}
\usage{
tl_clustering(adj, loops = FALSE, threads = tl_threads())
}
\arguments{
  \item{adj}{the graph, in any of the forms of \link{tessaline}.}
  \item{loops}{whether a 1 on the diagonal counts, as a self-loop that
    makes a node its own neighbour. By default the diagonal is ignored.}
  \item{threads}{the number of threads; see \code{\link{tl_threads}}.}
}
\details{
  The neighbours of node \code{i} are the nodes \code{j} with
  \code{adj[i, j] == 1}. Of every pair \eqn{\{l, j\}}{{l, j}} of them with
  \eqn{l < j}, the pair is linked when \code{adj[j, l] == 1}, the entry
  below the diagonal; for a symmetric matrix that is simply an edge between
  them. The coefficient is the number of linked pairs over the number of
  pairs.

  Nodes are shared out over the threads, each writing its own nodes'
  coefficients, so every thread count gives the same bits. A sparse
  symmetric matrix is listed by columns (4 bytes per entry equal to 1),
  with 5 bytes per node on each thread; a denser or asymmetric one is held
  as rows of bits, \eqn{n^2/8}{n^2/8} bytes, shared by the threads.
}
\value{
  A numeric vector of one coefficient in [0, 1] per node, named after the
  nodes where the graph names them; \code{NA} for a node of fewer than two
  neighbours, including a node that reaches nothing.
}
\examples{
# A triangle with a pendant node: the hub links one pair of three.
adj <- matrix(0L, 4, 4)
adj[cbind(c(1, 1, 2, 1), c(2, 3, 3, 4))] <- 1L
adj <- adj | t(adj)
tl_clustering(adj)
mean(tl_clustering(tl_ring_lattice(30, 90)), na.rm = TRUE)
}
