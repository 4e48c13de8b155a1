\name{tl_compare}
\alias{tl_compare}
\alias{print.tl_compare}
\alias{as.data.frame.tl_compare}
\alias{plot.tl_compare}
\title{Compare Two Groups of Subjects, Measure by Measure, by Permutation}
\description{
  Compares the measures of two groups of subjects (or of the same subjects
  under two conditions) at each density and over the density range: the
  group means and standard deviations, their difference, Hedges' g, a
  permutation p-value that relabels subjects (never rows), and the
  p-values adjusted for the call's family of tests.
}
\usage{
tl_compare(x, group, subject = "subject", measures = NULL, paired = FALSE,
           nperm = 10000, seed = NULL, adjust = "BH", ..., by = NULL)
\method{print}{tl_compare}(x, digits = 3L, ...)
\method{as.data.frame}{tl_compare}(x, row.names = NULL, optional = FALSE, ...)
\method{plot}{tl_compare}(x, measures = NULL, alpha = 0.05, band = c("sd", "se", "ci"),
     ncol = NULL, labels = NULL, ...)
}
\arguments{
  \item{x}{a cohort's result (\code{\link{tl_small_world}} on a list of
    networks, a \code{"tl_small_world_cohort"}), or any data frame with a
    subject column, a group column, optionally a numeric \code{density}
    column, and numeric measure columns: the tidy frame of a cohort, a
    frame of other measures, or one of per-node values (with \code{by}).
    For the methods, a \code{"tl_compare"} result.}
  \item{group}{the name of the column of the two groups, or with
    \code{paired = TRUE} of the two conditions. The groups are a factor's
    levels in order, or else the sorted distinct values.}
  \item{subject}{the name of the column identifying subjects.}
  \item{measures}{\code{NULL}, or the names of the numeric columns to
    compare. \code{NULL} takes, of \code{C}, \code{L}, \code{E},
    \code{E_loc}, \code{C_norm}, \code{L_norm}, \code{E_norm},
    \code{E_loc_norm}, \code{sigma}, \code{omega}, \code{propensity} and
    \code{phi}, those the frame has and that are not all \code{NA}. In
    \code{plot}, the measures to draw (default all).}
  \item{paired}{\code{TRUE} when every subject is measured under both
    conditions of \code{group}.}
  \item{nperm}{the number of random relabellings, when there are more
    distinct relabellings than this; see Details.}
  \item{seed}{\code{NULL}, or a single whole number fixing the random
    relabellings, as \code{set.seed()} takes it. \code{NULL} draws one from
    the session's generator.}
  \item{adjust}{the method of \code{\link[stats]{p.adjust}} for
    \code{p_adjusted}, one of \code{p.adjust.methods}.}
  \item{\dots}{for \code{tl_compare}, arguments of
    \code{future.apply::future_lapply()} by name, as for
    \code{\link{tl_small_world}}; for \code{print} and
    \code{as.data.frame}, ignored; for \code{plot}, graphical parameters
    for each panel's \code{plot()}.}
  \item{by}{\code{NULL}, or names of further columns whose values, like
    density, make separate tests (such as \code{"node"} in a per-node
    frame). Each subject must have one row per density and level of
    \code{by}.}
  \item{digits}{significant digits to print.}
  \item{row.names, optional}{ignored.}
  \item{alpha}{the level below which an adjusted p-value is marked.}
  \item{band}{the band around each group's mean: one standard deviation
    (\code{"sd"}), one standard error (\code{"se"}), or the 95\% t
    confidence interval of the mean (\code{"ci"}).}
  \item{ncol}{the number of panels per row (default up to three).}
  \item{labels}{\code{NULL}, or axis labels by measure (a named character
    vector, list or expression), replacing those the figure gives (such
    as \eqn{C/C_{rand}}{C/C_rand} for \code{C_norm}).}
}
\details{
  \strong{The tests.} For each measure there is one test at each density
  (each level of \code{density} and \code{by}) that every subject has, and,
  with two or more such densities, one over the density range: each
  subject's trapezoidal area under the measure's curve over those
  densities in increasing order, \eqn{\sum_k (d_{k+1} - d_k)(y_k +
  y_{k+1})/2}{sum((d[k+1] - d[k]) * (y[k] + y[k+1]) / 2)}. The range is
  the same for every subject, so areas are comparable; a density that some
  subject lacks is left out, with a warning. The areas of a cohort's
  \code{auc_} columns are not used, since they run over each subject's own
  densities.

  \strong{The statistics.} The difference is the second group's mean less
  the first's (paired: the mean of the within-subject differences, second
  condition less first). Hedges' g is \eqn{J(\nu) (\bar x_2 - \bar
  x_1)/s_p}{J(df) (mean2 - mean1) / s_p}, with the pooled sd \eqn{s_p =
  \sqrt{((n_1 - 1)s_1^2 + (n_2 - 1)s_2^2)/(n_1 + n_2 - 2)}}{s_p =
  sqrt(((n1 - 1) s1^2 + (n2 - 1) s2^2) / (n1 + n2 - 2))}, \eqn{\nu = n_1 +
  n_2 - 2}{df = n1 + n2 - 2}, and the exact small-sample correction of
  Hedges (1981), \eqn{J(\nu) = \Gamma(\nu/2) / (\sqrt{\nu/2}\,
  \Gamma((\nu - 1)/2))}{J(df) = Gamma(df/2) / (sqrt(df/2) Gamma((df -
  1)/2))}, about \eqn{1 - 3/(4\nu - 1)}{1 - 3 / (4 df - 1)}. Paired, g is
  the mean difference over the sd of the differences times \eqn{J(n -
  1)}{J(n - 1)} (\eqn{d_z}{d_z} corrected). g is \code{NA} below two
  degrees of freedom.

  \strong{The p-values.} Under the null hypothesis the subjects'
  labels are exchangeable: a relabelling moves a subject's whole set of
  values (every density, and its area) to the other group, never a single
  row, since a subject's rows are not independent. Paired, a relabelling
  swaps the two conditions of some subjects, flipping the signs of their
  differences. The statistic is the difference, two-sided: a relabelling
  counts when its absolute difference is at least the observed one (ties
  within \eqn{10^{-10}}{1e-10} of the largest absolute value count, so
  that rounding does not decide them). When the distinct relabellings
  (\eqn{\binom{n}{n_1}}{choose(n, n1)}, or \eqn{2^n}{2^n} paired) number
  at most \code{nperm} (and at most \eqn{2^{20}}{2^20}), every one is
  enumerated and p is the share that counts, the observed labelling
  included: an exact p, at least \eqn{2 / \binom{n}{n_1}}{2 / choose(n,
  n1)} (a relabelling and its mirror give the same absolute difference
  when the groups are of equal size). Otherwise \code{nperm} relabellings
  are drawn at random and \eqn{p = (b + 1)/(nperm + 1)}{p = (b + 1) /
  (nperm + 1)}, \eqn{b} the number that count (Phipson and Smyth 2010).
  Every test of a call is counted over the same relabellings.

  The family of tests is every row of the table: \code{p_adjusted} is
  \code{p.adjust(p, adjust)} over all of them (the Benjamini-Hochberg
  false discovery rate by default). A test where some subject's value is
  \code{NA} or infinite has \code{NA} for its difference or g where
  arithmetic gives none, and no p, with a warning; \code{p.adjust} leaves
  it out of the family.

  \strong{Reproducibility.} The random relabellings come in blocks of
  1000, block \eqn{j} drawn from the \eqn{j}-th L'Ecuyer-CMRG stream of
  \code{seed} (as the networks of \code{\link{tl_small_world}} are), and
  the blocks run as futures on the session's \pkg{future} plan; each
  returns whole counts. The p-values therefore depend on \code{seed} and
  \code{nperm} alone, not on the plan, the chunking or the number of
  workers, and the session's generator is left as it was (but for the
  draw of \code{seed = NULL}).

  \code{plot} draws one panel per measure against density: each group's
  mean with a band and a marker at each density, a star above the
  densities whose adjusted p is below \code{alpha}, the adjusted p of the
  area under the title, and one legend naming the groups and the band.
}
\value{
  \code{tl_compare} gives a list of class \code{"tl_compare"}:
  \code{table}, the data frame \code{as.data.frame} returns; \code{groups}
  and \code{sizes} (subjects per group); \code{densities}, those the
  areas run over; \code{exact}; \code{relabellings}, how many the
  p-values count; \code{seed}, \code{adjust}, \code{paired} and the
  \code{call}. The table has one row per test: \code{measure}, the
  \code{by} columns, \code{density} (\code{NA} on the rows of the area
  over the density range), \code{mean_} and \code{sd_} of each group
  (named by the group, as \code{mean_control}, \code{sd_control},
  \code{mean_patient}, \code{sd_patient}), \code{difference}, \code{g},
  \code{p} and \code{p_adjusted}. \code{print} and \code{plot} return
  \code{x} invisibly.
}
\references{
  Hedges, L. V. (1981). Distribution theory for Glass's estimator of
  effect size and related estimators. \emph{Journal of Educational
  Statistics} 6, 107--128.

  Phipson, B. and Smyth, G. K. (2010). Permutation p-values should never
  be zero: calculating exact p-values when permutations are randomly
  drawn. \emph{Statistical Applications in Genetics and Molecular Biology}
  9, 39.

  Benjamini, Y. and Hochberg, Y. (1995). Controlling the false discovery
  rate: a practical and powerful approach to multiple testing.
  \emph{Journal of the Royal Statistical Society B} 57, 289--300.
}
\seealso{\code{\link{tl_small_world}}, \code{\link{tl_small_world_cohort}}}
\examples{
# Eight subjects in two groups, each thresholded at three densities; the
# second group's networks are closer to a ring lattice.
set.seed(1)
n <- 30
ring <- outer(1:n, 1:n, function(i, j) pmin(abs(i - j), n - abs(i - j)))
similarity <- lapply(1:8, function(s) {
  x <- matrix(runif(n * n), n)
  x <- (x + t(x)) / 2 + if (s > 4) (n / 2 - ring) / n else 0
  diag(x) <- 0
  x
})
networks <- unlist(lapply(similarity, tl_threshold, density = c(0.15, 0.2, 0.25)),
                   recursive = FALSE)
labels <- data.frame(subject = rep(1:8, each = 3),
                     group = rep(c("random", "ring"), each = 12))
co <- suppressWarnings(tl_small_world(networks, nrand = 2, seed = 1, labels = labels,
                                      lattice_swaps = 50))
cmp <- tl_compare(co, "group", measures = c("C_norm", "omega"), seed = 1)
cmp
plot(cmp)

# Any frame with subject and group columns: a planted difference in one
# measure of 12 subjects, without densities.
d <- data.frame(subject = 1:12, group = rep(c("a", "b"), 6), x = rnorm(12), y = rnorm(12))
d$y[d$group == "b"] <- d$y[d$group == "b"] + 2
as.data.frame(tl_compare(d, "group", measures = c("x", "y"), seed = 2))
}
