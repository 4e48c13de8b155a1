\name{tl_nbs}
\alias{tl_nbs}
\alias{as.data.frame.tl_nbs}
\alias{print.tl_nbs}
\title{The Network-Based Statistic of Two Groups of Networks}
\description{
  Compares two groups of weighted networks edge by edge and controls the
  family-wise error over the components of the edges that differ, by the
  network-based statistic of Zalesky, Fornito and Bullmore (2010), as the
  Brain Connectivity Toolbox's \code{nbs_bct} computes it.
}
\usage{
tl_nbs(x, y, threshold, nperm = 5000, tail = c("both", "right", "left"),
       paired = FALSE, seed = NULL, threads = tl_threads())
\method{as.data.frame}{tl_nbs}(x, ...)
\method{print}{tl_nbs}(x, ...)
}
\arguments{
  \item{x, y}{the two groups: each a list of \eqn{n \times n}{n x n} numeric
    matrices, one per subject, or an \eqn{n \times n \times}{n x n x}
    subjects array. Only the upper triangle is read (as \code{nbs_bct}
    reads it), so the matrices need not be symmetric to the last bit.
    Every value must be finite. Node names come from the dimnames of
    \code{x}'s first matrix (or of the array).}
  \item{threshold}{the threshold on the edge statistic, 0 or more.}
  \item{nperm}{the number of permutations.}
  \item{tail}{\code{"both"}: edges with \eqn{|t| > }{|t| >} \code{threshold};
    \code{"right"}: \eqn{t >}{t >} \code{threshold}, \code{x} above
    \code{y}; \code{"left"}: \eqn{t < -}{t < -}\code{threshold}, \code{y}
    above \code{x}. These are \code{nbs_bct}'s tails, each a strict
    inequality.}
  \item{paired}{\code{TRUE} when \code{x} and \code{y} are the same subjects,
    in the same order, under two conditions.}
  \item{seed}{\code{NULL}, to draw the permutations from the session's
    generator (advancing it, as any draw does), or a seed: the
    permutations are then drawn after \code{set.seed(seed)} with R's
    default kinds, and the caller's generator is put back afterwards, so
    the result depends on the seed alone.}
  \item{threads}{the number of threads over the permutations; see
    \code{\link{tl_threads}}. Every thread count gives the same bits.}
  \item{...}{ignored.}
}
\details{
  The edge statistic is, unpaired, the pooled-variance two-sample
  \eqn{t = (\bar x - \bar y) / \sqrt{s_p^2 (1/n_x + 1/n_y)}}{t = (mean(x) -
  mean(y)) / sqrt(s_p^2 (1/n_x + 1/n_y))}, with \eqn{s_p^2}{s_p^2} the sum
  of both groups' squared deviations from their means over \eqn{n_x + n_y
  - 2}; paired, the one-sample \eqn{t = \bar d / (s_d / \sqrt n)}{t =
  mean(d) / (sd(d) / sqrt(n))} of the differences \eqn{d = x - y}. Every sum
  runs over the subjects in their order, so the statistics have the same
  bits on every call.

  A group whose values at an edge are all equal has that value as its mean
  and no spread, exactly (a sum of equal values need not round back to
  their multiple). An edge constant across all subjects therefore has
  \eqn{t = 0/0}, \code{NaN}, and is never suprathreshold, as in BCT's
  MATLAB \code{nbs_bct} (bctpy gives it 0, with the same effect); an edge
  constant within each group but different between them has \eqn{t =
  \pm}{t = +-}\code{Inf}, as the formula gives, and passes any threshold
  (bctpy gives it 0).

  The suprathreshold edges form a graph; its connected components with at
  least one edge are the network's components, and a component's extent is
  its number of edges (\code{nbs_bct}'s measure of size). Components are
  numbered by decreasing extent, equal extents by their lowest node.

  Each permutation relabels the subjects between the groups (a uniformly
  random choice of \eqn{n_y} of the \eqn{n_x + n_y} subjects to form the
  second group); paired, it flips the sign of each subject's difference
  with probability 1/2. The statistics are formed again, and the
  permutation's value is the largest extent of its components (0 with
  none). The family-wise error p-value of an observed component of extent
  \eqn{e} is \eqn{(b + 1) / (}{(b + 1) / (}\code{nperm}\eqn{ + 1)}, \eqn{b}
  the number of permutations whose largest extent is at least \eqn{e}: the
  observed labelling counts as one of the relabellings, so that p is never
  0. \code{nbs_bct} gives \eqn{b / }{b / }\code{nperm}, which differs by
  less than \eqn{1/}{1/}\code{nperm}; it is \code{mean(null >= e)} from the
  result.

  The permutations are drawn in R and evaluated natively on
  \code{threads} threads, each permutation's largest extent kept at its own
  index, so the result is the same at every thread count. A permutation
  costs two passes over the \eqn{n(n-1)/2} edges of every subject and a
  union-find over the suprathreshold edges.
}
\value{
  A \code{tl_nbs} object: a list with \code{components}, the data frame
  that \code{as.data.frame()} returns, one row per component with columns
  \code{component}, \code{nodes} (its number of nodes), \code{edges} (its
  extent) and \code{p}; \code{edges}, a data frame of the suprathreshold
  edges, \code{from} and \code{to} (by name where the nodes have names),
  \code{t} and \code{component}; \code{null}, the \code{nperm} largest
  extents of the permutations; \code{statistic}, the \eqn{n \times n}{n x
  n} matrix of \eqn{t} (\code{NA} on the diagonal); and \code{threshold},
  \code{tail}, \code{paired}, \code{nperm}, \code{n}, \code{subjects}.
}
\references{
  A. Zalesky, A. Fornito and E. T. Bullmore (2010). Network-based
  statistic: identifying differences in brain networks. \emph{NeuroImage}
  53, 1197--1207.

  M. Rubinov and O. Sporns (2010). Complex network measures of brain
  connectivity: uses and interpretations. \emph{NeuroImage} 52,
  1059--1069 (the Brain Connectivity Toolbox).
}
\seealso{\code{\link{tl_threshold}}, \code{\link{tl_components}}.}
\examples{
set.seed(1)
n <- 20
subject <- function(shift) {
  m <- matrix(rnorm(n * n), n)
  m <- (m + t(m)) / 2
  m[1:5, 1:5] <- m[1:5, 1:5] + shift   # a difference among nodes 1 to 5
  m
}
patients <- lapply(1:12, function(s) subject(1.5))
controls <- lapply(1:12, function(s) subject(0))
r <- tl_nbs(patients, controls, threshold = 3, nperm = 500, seed = 1)
r
head(r$edges)
}
