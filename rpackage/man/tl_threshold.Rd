\name{tl_threshold}
\alias{tl_threshold}
\title{Graphs from a Correlation Matrix or Time Series at Fixed Densities or Values}
\description{
  Thresholds a symmetric matrix of similarities, such as a correlation
  matrix of regional time series, into unweighted graphs: the strongest
  pairs up to a density (cost), or every pair at least as strong as a
  value, optionally on a maximum-spanning-tree backbone that keeps every
  graph connected. The strength of every kept pair is kept beside the graph.
  From a matrix of time series (\code{series}, one node per row, as at
  voxel scale) the Pearson correlations are formed by blocks without ever
  holding the \eqn{n \times n}{n x n} matrix, and the graphs can be
  returned as edge lists.
}
\usage{
tl_threshold(x, density = NULL, value = NULL, signed = FALSE,
             backbone = FALSE, series = NULL, form = c("matrix", "edges"),
             threads = tl_threads())
}
\arguments{
  \item{x}{a square symmetric numeric matrix of similarities, or a dense
    \pkg{Matrix} one. Only the entries off the diagonal are read; they must
    be finite, and symmetric to the last few bits:
    \eqn{|x_{ij} - x_{ji}| \le 4 \epsilon \max(|x_{ij}|, |x_{ji}|)}{|x[i, j] - x[j, i]| <= 4 * eps * max(|x[i, j]|, |x[j, i]|)}
    with \eqn{\epsilon}{eps} \code{.Machine$double.eps}, as a correlation
    matrix formed by another tool is (\code{numpy.corrcoef},
    \code{crossprod(X) / n}). The upper triangle, \code{x[i, j]} with
    \eqn{i < j}, is then read and the lower one ignored. A larger asymmetry
    is refused, naming the entry; \code{(x + t(x)) / 2} is the symmetric
    part of such a matrix. Its dimnames name the nodes. Not given when
    \code{series} is.}
  \item{density}{one or more densities in \eqn{(0, 1]}: the share of the
    \eqn{n (n - 1) / 2} pairs to keep.}
  \item{value}{instead of \code{density}, one or more finite values: every
    pair whose strength is \code{value} or more is kept (but never a pair
    of strength 0, see Details).}
  \item{signed}{\code{FALSE} ranks pairs by \eqn{|r|}, so strong negative
    correlations count as strong; \code{TRUE} ranks them by \eqn{r}
    itself, so the most negative pairs are the weakest.}
  \item{backbone}{\code{TRUE} keeps the maximum spanning tree of the
    strengths first, then fills the density with the strongest remaining
    pairs.}
  \item{series}{instead of \code{x}, an \eqn{n \times T}{n x T} numeric
    matrix of time series, one node per row and one time point per column
    (\code{t()} of the usual time-by-region layout), or a dense \pkg{Matrix}
    one. Its entries must be finite, it needs at least two columns, and no
    row may be constant (zero variance). Its row names name the nodes.
    Exactly one of \code{x} and \code{series} is given, so a square matrix
    of series (\eqn{n = T}) is never taken for a correlation matrix.}
  \item{form}{\code{"matrix"} (the default) returns the dense graphs
    described below; \code{"edges"} returns each graph as an edge list,
    the only form for \code{series} whose dense graphs exceed
    \code{getOption("tessaline.dense_limit")} (\eqn{12 n^2} bytes per
    graph; 4 GB by default).}
  \item{threads}{the number of threads the correlations of \code{series}
    are formed on (see \code{\link{tl_threads}}); the result is the same
    at any number.}
}
\details{
  The strength of pair \eqn{i < j} is \eqn{|x_{ij}|}{|x[i, j]|}, or
  \eqn{x_{ij}}{x[i, j]} when \code{signed}. Pairs are ranked by strength,
  strongest first; pairs of equal strength (0 and -0 are equal) rank by the
  lower pair: the lower \eqn{i}, then the lower \eqn{j}. This order has no
  ties, so every result is determined by \code{x} alone.

  A pair of strength 0 (\code{x[i, j]} 0 or -0) is never an edge, at any
  density or value and in no backbone: its strength could not be told from
  the 0 of an absent edge, and in a sparse matrix (a structural connectome,
  say) it is a connection that was not found. With \code{signed = TRUE}
  the negative pairs rank below it and are kept when the density reaches
  them.

  At density \eqn{d} on \eqn{n} nodes the graph has
  \eqn{k = d \cdot n (n - 1) / 2}{k = d * n * (n - 1) / 2} edges rounded
  half up, the first \eqn{k} in the ranking, as the Brain Connectivity
  Toolbox's \code{threshold_proportional} keeps (MATLAB's \code{round},
  which rounds a half away from zero). The product is the one double
  \code{d * (n * (n - 1) / 2)}, the same number as BCT's
  \code{(n^2 - n) * d / 2}, and its half is told exactly:
  \code{4005 * 0.1} is 400.5 and keeps 401 edges (90 regions at 10\%),
  \code{9453 * 0.5} keeps 4727, while \code{45 * 0.7}, which is
  31.499999999999996 in double precision, keeps 31. (R's \code{round()}
  rounds a half to the even number, 400 and 4726.) When fewer than \eqn{k}
  pairs have a non-zero strength, all of them are kept, with a warning that
  gives the density reached: the attribute \code{density} is that density,
  and \code{requested_density} the one asked for.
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
  are kept. The tree is made of pairs of non-zero strength only: when those
  leave the nodes in \eqn{c > 1} parts, the backbone is the maximum
  spanning forest of the parts' trees, \eqn{n - c} edges, and no graph of
  the call is connected; a warning says so.

  The ranking and the tree are computed once for all the densities or
  values of a call. It holds 16 bytes per pair, and every graph of the
  result \eqn{12 n^2} bytes.

  \strong{Time series.} With \code{series}, each row \eqn{x_i} is
  standardised once: its mean \eqn{m_i} (the sum over \eqn{t} in order,
  over \eqn{T}) is subtracted and the deviations are divided by the square
  root of their sum of squares (summed in order), so that
  \eqn{z_i} has unit norm and the Pearson correlation is the dot product
  \eqn{r_{ij} = \sum_t z_{it} z_{jt}}{r[i, j] = sum_t z[i, t] z[j, t]},
  summed over \eqn{t = 1, \dots, T} in order and clamped to
  \eqn{[-1, 1]}. Every correlation is thus one fixed sequence of
  operations, the same bits at any number of threads. The pairs are visited
  by blocks of rows against tiles of columns; each thread keeps only the
  best \eqn{k} pairs it has seen under the ranking above (\eqn{k} the
  largest count asked), or for \code{value} the pairs at least that
  strong, so memory is of the order of \eqn{nT} plus the kept pairs (16
  bytes each, per thread when counting) plus one tile, never \eqn{n^2}. The
  work is \eqn{n^2 T / 2} multiply-adds.

  The graphs are the dense form's on the same correlations:
  \code{tl_threshold(r, ...)} with \code{r} the matrix of these
  correlations keeps exactly the edges of \code{tl_threshold(series = s, ...)}.
  R's \code{cor(t(s))} forms its correlations in another order of operations
  and may differ in the last bits, which can reorder pairs whose
  correlations agree to about \eqn{10^{-16}}; pairs tied exactly (repeated
  rows, say) are tied in both. With \code{backbone = TRUE} the tree is
  grown by Prim's method over the series, \eqn{O(n)} memory but
  \eqn{n^2 T} multiply-adds in \eqn{n - 1} steps, which suits moderate
  \eqn{n}: seconds for 5,000 series of 200 points, minutes for 20,000; it is the same tree as Kruskal's
  on the dense form, the maximum spanning tree being unique under the
  ranking.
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
    (\code{NA} for one node): below the one asked for when too few pairs
    have a non-zero strength, above it when the backbone has more edges;}
  \item{requested_density}{for a graph at a density, the density asked
    for.}
  For several, a list of such graphs named by the densities or values,
  \code{as.character(density)}.

  With \code{form = "edges"}, each graph is instead a data frame of its
  edges, one row per kept pair, strongest first (then by the lower pair):
  \item{from, to}{the nodes of the pair, \code{from < to}, as row
    numbers;}
  \item{strength}{its strength, as in \code{attr(g, "strengths")};}
  with the attributes \code{edges}, \code{density} and
  \code{requested_density} as above and
  \code{nodes}: the node names, or \eqn{n} when the nodes have none.
}
\seealso{\code{\link{tl_small_world}} to compare each graph with its
  references; \code{\link{tl_resilience}}.}
\examples{
set.seed(1)
series <- matrix(rnorm(120 * 12), 120, 12)
r <- cor(series)
g <- tl_threshold(r, density = 0.2)
attr(g, "edges")   # 0.2 * 66 = 13.2, rounded: 13

# A pair of strength 0 is no edge: a density beyond the non-zero pairs
# keeps those, with a warning and the density reached.
sparse <- r * (abs(r) > 0.1)
h <- tl_threshold(sparse, density = 0.9)
c(attr(h, "density"), attr(h, "requested_density"))

# A sweep of costs on a connected backbone.
sweep <- tl_threshold(r, density = c(0.2, 0.3, 0.4), backbone = TRUE)
sapply(sweep, function(g) tl_components(g)$count)
sapply(sweep, function(g) tl_efficiency(g)$efficiency)

# Every pair with |r| of 0.1 or more.
tl_threshold(r, value = 0.1)[1:4, 1:4]

# From the series themselves (regions as rows), without the matrix.
e <- tl_threshold(series = t(series), density = 0.2, form = "edges")
head(e)
attr(e, "edges")
}
