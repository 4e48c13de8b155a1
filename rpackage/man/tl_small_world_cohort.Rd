\name{tl_small_world_cohort}
\alias{tl_small_world_cohort}
\alias{as.data.frame.tl_small_world_cohort}
\alias{summary.tl_small_world_cohort}
\alias{print.summary.tl_small_world_cohort}
\alias{print.tl_small_world_cohort}
\alias{plot.tl_small_world_cohort}
\title{Small-World Analysis of a List of Networks}
\description{
  The result of \code{\link{tl_small_world}} for a list of networks, of
  class \code{"tl_small_world_cohort"}, and its methods: a tidy data frame
  of one row per network with the areas under each measure's curve over
  density, a summary by group and density, a plot of the measures against
  density, and a short print.
}
\usage{
\method{as.data.frame}{tl_small_world_cohort}(x, row.names = NULL, optional = FALSE, ...)
\method{summary}{tl_small_world_cohort}(object, by = NULL, ...)
\method{print}{summary.tl_small_world_cohort}(x, digits = 4L, ...)
\method{plot}{tl_small_world_cohort}(x, measures = c("sigma", "omega", "C_norm", "L_norm"),
     by = NULL, band = c("sd", "se", "ci"), ncol = NULL, labels = NULL, ...)
\method{print}{tl_small_world_cohort}(x, digits = 4L, ...)
}
\arguments{
  \item{x, object}{a \code{"tl_small_world_cohort"} (for
    \code{print.summary.tl_small_world_cohort}, its summary).}
  \item{row.names, optional}{ignored.}
  \item{by}{\code{NULL} or names of label columns to group the networks
    by; \code{NULL} groups by \code{group} when the labels have that
    column, else not at all. Networks are grouped by density too, where
    there is a \code{density} column.}
  \item{measures}{the columns to plot, one panel each: any of
    \code{"sigma"}, \code{"omega"}, \code{"C"}, \code{"L"}, \code{"E"},
    \code{"E_loc"}, \code{"C_norm"}, \code{"L_norm"}, \code{"E_norm"} and
    \code{"E_loc_norm"}.}
  \item{band}{the band around each group's mean: one standard deviation
    (\code{"sd"}), one standard error (\code{"se"}), or the 95\% t
    confidence interval of the mean (\code{"ci"}); the legend names it.}
  \item{ncol}{the number of panels per row (default up to three).}
  \item{labels}{\code{NULL}, or axis labels by measure (a named character
    vector, list or expression) in place of the figure's own, such as
    \eqn{C/C_{rand}}{C/C_rand} for \code{C_norm}.}
  \item{digits}{significant digits to print.}
  \item{\dots}{for \code{plot}, graphical parameters for each panel's
    \code{plot()} (such as \code{cex.lab} or \code{las}); otherwise
    ignored.}
}
\details{
  The object is a list of \code{networks}, the per-network
  \code{"tl_small_world"} results in the order of the list;
  \code{labels}, the labels frame (see the \code{labels} argument of
  \code{\link{tl_small_world}}); \code{settings}, the settings shared
  by every network, with the \code{seed} that fixes all of them; and
  \code{warnings}, the networks' warnings (see below).

  \code{as.data.frame} gives one row per network: the label columns, then
  \code{n} and \code{m} (nodes and edges analysed), the network's
  \code{C}, \code{L}, \code{E} and \code{E_loc}; the means over the
  random references \code{C_rand}, \code{L_rand}, \code{E_rand},
  \code{E_loc_rand} and over the lattice references \code{C_latt},
  \code{L_latt}, \code{E_latt}, \code{E_loc_latt}; the network's values
  over the random means \code{C_norm} (\eqn{C/C_{rand}}{C / C_rand}),
  \code{L_norm}, \code{E_norm}, \code{E_loc_norm}; \code{sigma} and
  \code{omega}; the flags \code{lattice_floored} (omega's lattice
  clustering was floored at \eqn{C}), \code{fell_apart} (the number of
  reference graphs of more than one component) and \code{whole} (every
  node of the network was analysed); and the areas \code{auc_sigma},
  \code{auc_omega}, \code{auc_C_norm}, \code{auc_L_norm},
  \code{auc_E_norm} and \code{auc_E_loc_norm} and of the raw measures,
  \code{auc_C}, \code{auc_L}, \code{auc_E} and \code{auc_E_loc}; and
  the networks' warnings, one column per kind: \code{warn_disconnected}
  (only the largest component was analysed), \code{warn_lattice_floored}
  (no lattice reference reached the network's clustering),
  \code{warn_lattice_unconverged} (lattice references stopped before
  they converged) and \code{warn_other}, each the messages of that kind (\code{NA} for
  none). A measure not computed
  (\code{E} unless \code{efficiency = TRUE}, \code{E_loc} unless
  \code{local_efficiency = TRUE}) is an \code{NA} column.

  An area is the trapezoidal integral of its measure over density, taken
  over the rows that share every label but \code{density} (a subject's
  curve), in increasing density, and given on each of those rows. It is
  \code{NA} without a \code{density} column, for a curve of fewer than two
  densities, and where the measure is \code{NA} at one of its densities.
  Integrating over a range of densities, rather than choosing one, is the
  usual way to compare small-worldness across subjects whose networks
  were thresholded to the same densities.

  \code{summary} gives a data frame of one row per group and density:
  the grouping columns, \code{density}, the number of \code{networks},
  and the mean and sd (\code{NA} for one network) of \code{sigma},
  \code{omega}, the raw \code{C}, \code{L}, \code{E}, \code{E_loc} and
  the normalised measures, as \code{sigma_mean}, \code{sigma_sd} and so
  on; a grouping column with \code{NA} is refused. \code{plot} draws one
  panel per measure against density (against the networks' places
  without a density column), in a grid of \code{ncol} columns: per group,
  its mean as a line with a marker at each density and a band, with a
  dotted line where a network equals its random references (1, and 0 for
  omega), and one legend below the panels naming the groups and the band,
  in base graphics. \code{\link{tl_compare}} tests the groups'
  differences.

  The networks' warnings (a disconnected network, a floored lattice) are
  not given one by one: the result keeps them (in the \code{warn_}
  columns, and as \code{warnings}, a frame of \code{network},
  \code{kind} and \code{message}), and the call gives one warning that
  counts them by kind and quotes the first (a single warning is given as
  it was).
}
\value{
  \code{as.data.frame} and \code{summary}: data frames (the summary of
  class \code{"summary.tl_small_world_cohort"} too). \code{plot} and the
  print methods return their argument invisibly.
}
\seealso{\code{\link{tl_small_world}}, \code{\link{tl_threshold}}}
\examples{
# Three subjects of two groups, each thresholded at two densities.
set.seed(1)
similarity <- lapply(1:3, function(s) {
  x <- matrix(runif(30 * 30), 30)
  x <- (x + t(x)) / 2
  diag(x) <- 0
  x
})
networks <- unlist(lapply(similarity, tl_threshold, density = c(0.2, 0.3)),
                   recursive = FALSE)
labels <- data.frame(subject = rep(1:3, each = 2), group = rep(c("a", "a", "b"), each = 2))
co <- suppressWarnings(tl_small_world(networks, nrand = 2, seed = 1, labels = labels,
                                      lattice_swaps = 50))
co
as.data.frame(co)[c("subject", "density", "sigma", "auc_sigma")]
summary(co)
plot(co, measures = c("sigma", "omega"))
plot(co, measures = c("C", "L", "C_norm", "L_norm"), band = "se", ncol = 2)
}
