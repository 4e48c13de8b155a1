\name{tl_threshold}
\alias{tl_threshold}
\title{Graphs from a Correlation Matrix at Fixed Densities or Values}
\description{
  Thresholds a symmetric matrix of similarities, such as a correlation
  matrix of regional time series, into unweighted graphs: the strongest
  pairs up to a density (cost), or every pair at least as strong as a
  value, optionally on a maximum-spanning-tree backbone that keeps every
  graph connected. The strength of every kept pair is kept beside the graph.
}
\usage{
tl_threshold(x, density = NULL, value = NULL, signed = FALSE,
             backbone = FALSE)
}
\arguments{
  \item{x}{a square symmetric numeric matrix of similarities, or a dense
    \pkg{Matrix} one. Only the entries off the diagonal are read; they must
    be finite and \code{x[i, j]} must equal \code{x[j, i]} exactly. Its
    dimnames name the nodes.}
  \item{density}{one or more densities in \eqn{(0, 1]}: the share of the
    \eqn{n (n - 1) / 2} pairs to keep.}
  \item{value}{instead of \code{density}, one or more finite values: every
    pair whose strength is \code{value} or more is kept.}
  \item{signed}{\code{FALSE} ranks pairs by \eqn{|r|}, so strong negative
    correlations count as strong; \code{TRUE} ranks them by \eqn{r}
    itself, so the most negative pairs are the weakest.}
  \item{backbone}{\code{TRUE} keeps the maximum spanning tree of the
    strengths first, then fills the density with the strongest remaining
    pairs.}
}
\details{
  The strength of pair \eqn{i < j} is \eqn{|x_{ij}|}{|x[i, j]|}, or
  \eqn{x_{ij}}{x[i, j]} when \code{signed}. Pairs are ranked by strength,
  strongest first; pairs of equal strength (0 and -0 are equal) rank by the
  lower pair: the lower \eqn{i}, then the lower \eqn{j}. This order has no
  ties, so every result is determined by \code{x} alone.

  At density \eqn{d} on \eqn{n} nodes the graph has exactly
  \code{round(d * n * (n - 1) / 2)} edges, the first of that many in the
  ranking (R's \code{round()}, which rounds a half to the even number).
  The alternative of keeping every pair above the \eqn{d}-quantile of the
  strengths misses the density whenever strengths tie; \code{value} gives
  that form of threshold.

  With \code{backbone = TRUE} the maximum spanning tree of the complete
  graph of strengths (unique under the ranking; found by Kruskal's method
  with union-find) is kept first, as in the minimum-spanning-tree
  backbones of brain-network studies, and the strongest pairs not in the
  tree are added until the density's count is reached. When the count is
  below the tree's \eqn{n - 1} edges, the whole tree is kept, with a
  warning, so the graph is connected but denser than asked. With
  \code{value}, the tree and every pair of strength \code{value} or more
  are kept.

  The ranking and the tree are computed once for all the densities or
  values of a call. It holds 16 bytes per pair, and every graph of the
  result \eqn{12 n^2} bytes.
}
\value{
  For one density or value, a graph: the \eqn{n \times n}{n x n} integer
  matrix of 0 and 1 (symmetric, zero diagonal) with the dimnames of
  \code{x}, which every function of the package takes, \code{\link{tl_small_world}}
  among them, with the attributes
  \item{strengths}{the matrix of the kept pairs' strengths, 0 elsewhere,
    for the weighted measures, e.g.
    \code{tl_efficiency(attr(g, "strengths"), weights = "inverse")};}
  \item{edges}{the number of edges;}
  \item{density}{the density reached, edges over \eqn{n (n - 1) / 2}
    (\code{NA} for one node).}
  For several, a list of such graphs named by the densities or values,
  \code{as.character(density)}.
}
\seealso{\code{\link{tl_small_world}} to compare each graph with its
  references; \code{\link{tl_resilience}}.}
\examples{
set.seed(1)
series <- matrix(rnorm(120 * 12), 120, 12)
r <- cor(series)
g <- tl_threshold(r, density = 0.2)
attr(g, "edges")   # round(0.2 * 66) = 13

# A sweep of costs on a connected backbone.
sweep <- tl_threshold(r, density = c(0.2, 0.3, 0.4), backbone = TRUE)
sapply(sweep, function(g) tl_components(g)$count)
sapply(sweep, function(g) tl_efficiency(g)$efficiency)

# Every pair with |r| of 0.1 or more.
tl_threshold(r, value = 0.1)[1:4, 1:4]
}
