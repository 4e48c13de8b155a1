\name{tl_latticize}
\alias{tl_latticize}
\title{Degree-Preserving Latticization}
\description{
  A lattice-like graph with exactly the degrees of the network: double-edge
  swaps accepted only when they bring edges no farther from the diagonal of
  a ring order of the nodes (Sporns and Zwi 2004), until they converge.
}
\usage{
tl_latticize(network, swaps = 20000, connected = TRUE, patience = 30,
             ring = c("random", "given"),
             disconnected = c("largest", "refuse", "whole"))
}
\arguments{
  \item{network}{an undirected network of 0 and 1: a square symmetric
    logical or numeric matrix, a sparse matrix of the \pkg{Matrix} package
    or an \pkg{igraph} graph. The diagonal is ignored. A sparse matrix or
    a graph is read and swapped as its edges, in memory of the order of its
    nodes and edges (no \eqn{n \times n}{n x n} matrix, so \eqn{n} may pass
    46340), and gives the graph its dense matrix gives for the same draws.}
  \item{swaps}{the most swaps attempted per edge, a finite number
    \eqn{\ge 0}; the graph gets at most \code{round(swaps * m)} attempts for
    \code{m} edges.}
  \item{connected}{whether the result must stay connected (\code{TRUE}, the
    default) or may fall apart.}
  \item{patience}{the convergence window: the run is converged, and stops,
    once a whole sweep of the near swaps and then \code{round(patience * m)}
    random attempts have each shortened the ring (the summed ring distance
    of the edges) by at most 1/1000 of it (not at all on graphs of up to
    a few hundred edges), a finite number \eqn{\ge 0} (30 by default,
    sized as \code{\link{tl_small_world}} explains); 0 sets no window and
    makes every attempt.}
  \item{ring}{\code{"random"} (the default), a uniformly drawn ring order
    of the nodes, or \code{"given"}, the order \eqn{1, \dots, n}.}
  \item{disconnected}{what a network of more than one component becomes,
    as in \code{\link{tl_small_world}}: \code{"largest"} (the default), its
    largest component, with a warning that says how many nodes of how many
    were kept (the result then has only those nodes, named or listed in its
    attribute \code{"nodes"}); \code{"refuse"}, an error; or
    \code{"whole"}, every node, which needs \code{connected = FALSE}.}
}
\details{
  The swaps are those of \code{\link{tl_rewire}}; one is accepted only when
  the summed ring distance \eqn{\min(|i - j|, n - |i - j|)}{min(|i - j|, n
  - |i - j|)} of its two new edges, at their positions on the ring, is at
  most that of the two edges it replaces. Ties are accepted, as Sporns and
  Zwi (2004) and the Brain Connectivity Toolbox's \code{latmio_und} accept
  them. Edges gather near the ring, so clustering rises while every degree
  is kept. With \code{ring = "random"} the ring is a fresh permutation of
  the nodes, as in \code{latmio_und}, so that the result does not depend on
  the labels. The run starts with 200 random attempts per edge, every other
  one proposed near the ring (an edge beside an end of the first one), then
  sweeps every such near swap in turn, making the best of each edge's,
  until a whole sweep has settled, and then draws random attempts again
  for a window of \code{patience} attempts per edge, which must settle too
  or send it back to the sweeps (see \code{\link{tl_small_world}},
  which also says what converged claims). Every swap a sweep tests counts
  as an attempt. Draws come from R's generator.
}
\value{
  The latticized graph in the form of \code{network} (see
  \code{\link{tl_rewire}}), with the attribute \code{"swaps"} holding the
  numbers of \code{attempted} and \code{accepted} swaps and the attribute
  \code{"converged"}, \code{TRUE} when the run stopped because its
  window passed without a shorter ring, \code{FALSE} when it stopped at
  \code{swaps} (or had no window).
}
\references{
  O. Sporns and J. D. Zwi (2004). The small world of the cerebral cortex.
  Neuroinformatics 2, 145--162.

  M. Rubinov and O. Sporns (2010). Complex network measures of brain
  connectivity: uses and interpretations. NeuroImage 52, 1059--1069.
}
\seealso{\code{\link{tl_rewire}}, \code{\link{tl_small_world}}}
\examples{
set.seed(4)
g <- tl_rewire(outer(1:30, 1:30, function(i, j) abs(i - j) \%in\% c(1, 2, 29, 28)) * 1L)
l <- tl_latticize(g)
attr(l, "swaps")
attr(l, "converged")
identical(rowSums(l), rowSums(g))
}
