\name{tl_rewire}
\alias{tl_rewire}
\title{Degree-Preserving Rewiring}
\description{
  A random graph with exactly the degrees of the network, made by
  double-edge swaps (Maslov and Sneppen 2002).
}
\usage{
tl_rewire(network, swaps = 10, connected = TRUE,
          disconnected = c("largest", "refuse", "whole"))
}
\arguments{
  \item{network}{an undirected network of 0 and 1: a square symmetric
    logical or numeric matrix, a sparse matrix of the \pkg{Matrix} package,
    an \pkg{igraph} graph, a \code{\link{tl_graph}} or a two-column edge
    list. The diagonal is ignored. Every form is read and swapped as its
    edges, in memory of the order of its nodes and edges (no \eqn{n \times
    n}{n x n} matrix but the one a matrix comes back as, so \eqn{n} may pass
    46340 for the other forms), and every form of one network gives the
    same graph for the same draws.}
  \item{swaps}{swaps attempted per edge, a finite number \eqn{\ge 0}; the
    graph gets \code{round(swaps * m)} attempts for \code{m} edges.}
  \item{connected}{whether the result must stay connected (\code{TRUE}, the
    default) or may fall apart.}
  \item{disconnected}{what a network of more than one component becomes,
    as in \code{\link{tl_small_world}}: \code{"largest"} (the default), its
    largest component, with a warning that says how many nodes of how many
    were kept (the result then has only those nodes, named or listed in its
    attribute \code{"nodes"}); \code{"refuse"}, an error; or
    \code{"whole"}, every node, which needs \code{connected = FALSE}.}
}
\details{
  Each attempt picks two edges \eqn{\{a, b\}} and \eqn{\{c, d\}} and
  replaces them by \eqn{\{a, d\}} and \eqn{\{c, b\}}, unless that would
  make a loop or a double edge. Every node keeps its degree and the graph
  stays simple. With \code{connected = TRUE} connectivity is checked once
  per window of swaps, and a window that disconnected the graph is undone.
  Every draw comes from R's generator, so \code{\link{set.seed}} reproduces
  the graph.
}
\value{
  The rewired graph in the form of \code{network}: a matrix of the same
  storage mode and dimnames with a zero diagonal, a \code{dgCMatrix}, an
  \pkg{igraph} graph with the vertex and graph attributes of
  \code{network}, or, for a \code{\link{tl_graph}} or an edge list, a
  \code{tl_graph} (edge attributes, such as weights, do not follow a swap
  and are dropped; they are not read, so any values are accepted). Its attribute \code{"swaps"} holds the numbers of
  \code{attempted} and \code{accepted} swaps.
}
\references{
  S. Maslov and K. Sneppen (2002). Specificity and stability in topology of
  protein networks. Science 296, 910--913.
}
\seealso{\code{\link{tl_latticize}}, \code{\link{tl_small_world}}}
\examples{
ring <- outer(1:20, 1:20, function(i, j) pmin(abs(i - j), 20 - abs(i - j)) <= 2) * 1L
diag(ring) <- 0L
set.seed(3)
r <- tl_rewire(ring)
attr(r, "swaps")
identical(rowSums(r), rowSums(ring))
}
