\name{tl_rich_club}
\alias{tl_rich_club}
\title{Rich-Club Coefficient Against Rewired References}
\description{
  The rich-club coefficient of an undirected network at every degree, and
  the same over degree-preserving rewired references: the references that
  \code{\link{tl_small_world}} draws for the same seed, or those it kept.
}
\usage{
tl_rich_club(network, nrand = 20, references = NULL, seed = NULL, ...)
}
\arguments{
  \item{network}{an undirected graph, in any of the forms of
    \link{tessaline}.}
  \item{nrand}{the number of rewired references.}
  \item{references}{\code{NULL} to draw them; or the references kept by
    \code{tl_small_world(network, keep = TRUE)} (\code{sw$references}),
    whose \code{random} graphs are measured instead.}
  \item{seed}{as for \code{\link{tl_small_world}}: \code{NULL} for R's
    generator, or a seed of the references' own streams.}
  \item{...}{further arguments of \code{\link{tl_small_world}} that
    decide the references: \code{swaps}, \code{connected},
    \code{disconnected}, \code{threads} and the future arguments.}
}
\details{
  \deqn{\phi(k) = \frac{2 E_{>k}}{N_{>k} (N_{>k} - 1)}}{phi(k) = 2 E_>k / (N_>k (N_>k - 1))}
  (Zhou and Mondragon 2004), \eqn{N_{>k}}{N_>k} the nodes of degree above
  \eqn{k} and \eqn{E_{>k}}{E_>k} the edges among them, for every \eqn{k}
  from 0 to the largest degree; \code{NA} where \eqn{N_{>k} < 2}, which
  includes the largest degree. The counts are exact, and each \eqn{\phi}{phi}
  one division. Loops are left out.

  NetworkX's \code{rich_club_coefficient(G, normalized = False)} gives the
  same values for \eqn{k} from 0 while \eqn{N_{>k} \ge 2}{N_>k >= 2} and
  omits the rest; the Brain Connectivity Toolbox's \code{rich_club_bu}
  gives \eqn{k} from 1 to the largest degree, with NaN where
  \eqn{N_{>k} < 2}{N_>k < 2}, so its values are the rows from \eqn{k = 1}
  here. brainGraph's \code{rich_club_coeff} is the same coefficient at one
  \eqn{k}.

  \code{phi_random} is the mean (R's \code{mean}) of \eqn{\phi(k)}{phi(k)}
  over the random references, and \code{phi_norm =
  phi / phi_random} (Colizza et al. 2006). The references are
  \code{tl_small_world(network, nrand, lattice = "none", keep = TRUE,
  seed = seed, references = references, ...)$references$random}: for the
  same seed, network and reference settings they are the rewired graphs
  behind that call's sigma and omega, and \code{references = sw$references}
  measures exactly those. As there, a disconnected network is taken on its
  largest component (with a warning) unless \code{disconnected = "whole"}
  and \code{connected = FALSE}; the rich club is then that of the same
  nodes.
}
\value{
  A data frame of one row per \code{k}: \code{k}, \code{phi},
  \code{phi_random} and \code{phi_norm}.
}
\references{
  Zhou, S. and Mondragon, R. J. (2004). The rich-club phenomenon in the
  Internet topology. \emph{IEEE Communications Letters} 8, 180--182.

  Colizza, V., Flammini, A., Serrano, M. A. and Vespignani, A. (2006).
  Detecting rich-club ordering in complex networks. \emph{Nature Physics}
  2, 110--115.
}
\seealso{\code{\link{tl_small_world}} and its \code{keep} and
  \code{references}.}
\examples{
karate <- system.file("extdata", "karate.csv", package = "tessaline")
club <- as.matrix(read.csv(karate, check.names = FALSE)) > 0
rc <- tl_rich_club(club, nrand = 10, seed = 1)
head(rc)
# One set of references for sigma, omega and the rich club.
sw <- tl_small_world(club, nrand = 10, seed = 1, keep = TRUE)
all.equal(tl_rich_club(club, references = sw$references), rc)
}
