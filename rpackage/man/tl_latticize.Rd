\name{tl_latticize}
\alias{tl_latticize}
\title{Degree-Preserving Latticization}
\description{
  A lattice-like graph with exactly the degrees of the network: double-edge
  swaps accepted only when they move edges closer to the diagonal of the
  ring order of the nodes (Sporns and Zwi 2004).
}
\usage{
tl_latticize(network, swaps = 10, connected = TRUE)
}
\arguments{
  \item{network}{an undirected network of 0 and 1: a square symmetric
    logical or numeric matrix, a sparse matrix of the \pkg{Matrix} package
    or an \pkg{igraph} graph. The diagonal is ignored.}
  \item{swaps}{swaps attempted per edge, a finite number \eqn{\ge 0}; the
    graph gets \code{round(swaps * m)} attempts for \code{m} edges.}
  \item{connected}{whether the result must stay connected (\code{TRUE}, the
    default, for a connected network only) or may fall apart.}
}
\details{
  The swaps are those of \code{\link{tl_rewire}}; one is accepted only when
  the summed ring distance of its two new edges, in the order of the nodes
  \eqn{1, \dots, n} around a ring, is smaller than that of the two edges it
  replaces. Edges gather near the ring, so clustering rises while every
  degree is kept. Draws come from R's generator.
}
\value{
  The latticized graph in the form of \code{network} (see
  \code{\link{tl_rewire}}), with the attribute \code{"swaps"} holding the
  numbers of \code{attempted} and \code{accepted} swaps.
}
\references{
  O. Sporns and J. D. Zwi (2004). The small world of the cerebral cortex.
  Neuroinformatics 2, 145--162.
}
\seealso{\code{\link{tl_rewire}}, \code{\link{tl_small_world}}}
\examples{
set.seed(4)
g <- tl_rewire(outer(1:30, 1:30, function(i, j) abs(i - j) \%in\% c(1, 2, 29, 28)) * 1L)
l <- tl_latticize(g, swaps = 20)
attr(l, "swaps")
identical(rowSums(l), rowSums(g))
}
