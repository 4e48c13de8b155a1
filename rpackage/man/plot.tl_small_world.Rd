\name{plot.tl_small_world}
\alias{plot.tl_small_world}
\alias{print.tl_small_world}
\alias{format.tl_small_world}
\alias{summary.tl_small_world}
\alias{print.summary.tl_small_world}
\title{Showing a Small-World Analysis}
\description{
  Print, format, summarise and plot the result of
  \code{\link{tl_small_world}}.
}
\usage{
\method{format}{tl_small_world}(x, digits = 4L, \dots)
\method{print}{tl_small_world}(x, digits = 4L, \dots)
\method{summary}{tl_small_world}(object, \dots)
\method{print}{summary.tl_small_world}(x, digits = 4L, \dots)
\method{plot}{tl_small_world}(x, which = c("C", "L"), layout = TRUE, \dots)
}
\arguments{
  \item{x, object}{a \code{"tl_small_world"} result (or its summary).}
  \item{digits}{significant digits of every number shown; a huge or tiny
    value prints in exponent form, so every cell stays short.}
  \item{which}{the measures to plot, one panel each, from \code{"C"},
    \code{"L"}, \code{"E"} and \code{"E_loc"} (the last two measured on
    the references only with \code{efficiency = TRUE} and
    \code{local_efficiency = TRUE}).}
  \item{layout}{\code{TRUE} to set out the panels side by side (and restore
    \code{par} afterwards); \code{FALSE} to draw them into the caller's
    layout, one cell each.}
  \item{\dots}{unused.}
}
\details{
  \code{format} gives the lines that \code{print} shows: the network's
  size (and, for a disconnected network, which component was analysed), a
  table of \eqn{C}, \eqn{L} and \eqn{E} for the network and the mean and
  sd of each reference model, the reference models with their swap
  acceptance, and sigma and omega last.

  \code{summary} adds the quantiles of \eqn{C}, \eqn{L} and \eqn{E} over
  the reference graphs of each model and the settings, seed included.

  \code{plot} draws, for each measure, the distributions of the reference
  graphs' values (random in grey, lattice in orange) with the network's
  value as a blue line. Missing, equal or non-finite values still give a
  panel; a measure without any finite value says so in its panel.
}
\value{
  \code{format}: a character vector of lines. \code{summary}: an object of
  class \code{"summary.tl_small_world"}. \code{print} and \code{plot}
  return their argument invisibly.
}
\seealso{\code{\link{tl_small_world}}}
\examples{
set.seed(2)
ring <- outer(1:40, 1:40, function(i, j) pmin(abs(i - j), 40 - abs(i - j)) <= 2) * 1L
diag(ring) <- 0L
x <- tl_small_world(ring, nrand = 4, efficiency = TRUE)
format(x)
summary(x)
plot(x, which = c("C", "L", "E"))
}
