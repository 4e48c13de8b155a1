\name{tl_propensity}
\alias{tl_propensity}
\alias{as.data.frame.tl_propensity}
\alias{print.tl_propensity}
\title{The Small-World Propensity of a Network}
\description{
  The small-world propensity \eqn{\phi}{phi} of Muldoon, Bridgeford and
  Bassett (2016): how far a network's clustering and path length lie from
  those of a regular lattice and of a random graph with the same weights, a
  measure meant to compare networks of different densities. Binary or
  weighted, of one network or a list of networks.
}
\usage{
tl_propensity(network, weights = NULL, seed = NULL, labels = NULL,
              threads = tl_threads())
\method{as.data.frame}{tl_propensity}(x, ...)
\method{print}{tl_propensity}(x, ...)
}
\arguments{
  \item{network}{an undirected network, as \code{\link{tl_small_world}}
    takes it (a symmetric matrix, whose diagonal is ignored, a sparse
    \pkg{Matrix} one or an \pkg{igraph} graph), of at least 3 nodes and
    one edge; or a list of them.}
  \item{weights}{\code{NULL} for the binary propensity, or
    \code{"inverse"}: the entries are strengths \eqn{w > 0} (an
    \pkg{igraph} graph's \code{weight} attribute), and an edge is
    \eqn{1/w} long.}
  \item{seed}{\code{NULL}, to draw the random references from the
    session's generator, or a seed: they are then drawn after
    \code{set.seed(seed)} with R's default kinds, and the caller's generator
    is put back afterwards. The networks of a list draw one after the
    other, so the first one's reference is that of a call on it alone.}
  \item{labels}{for a list, a data frame of one row per network (as
    \code{\link{tl_small_world}} takes it), bound to the result's rows;
    \code{NULL} numbers them (or names them, after the list's names).}
  \item{threads}{the number of threads of each measure; see
    \code{\link{tl_threads}}.}
  \item{x}{a \code{tl_propensity} result.}
  \item{...}{ignored.}
}
\details{
  With \eqn{C} the clustering and \eqn{L} the path length of the network
  (obs), of its regular reference (latt) and of its random reference (rand),
  \deqn{\Delta_C = \frac{C_{latt} - C_{obs}}{C_{latt} - C_{rand}}, \quad
    \Delta_L = \frac{L_{obs} - L_{rand}}{L_{latt} - L_{rand}},}{delta_C =
    (C_latt - C_obs) / (C_latt - C_rand), delta_L = (L_obs - L_rand) /
    (L_latt - L_rand),}
  each clipped to \eqn{[0, 1]}, and
  \eqn{\phi = 1 - \sqrt{(\Delta_C^2 + \Delta_L^2) / 2}}{phi = 1 - sqrt((delta_C^2 +
  delta_L^2) / 2)}: near 1 for a network as clustered as the lattice and as
  short as the random graph, \eqn{1 - \sqrt{1/2} = 0.293}{1 - sqrt(1/2) =
  0.293} for the lattice itself.

  \strong{The references}, as Muldoon et al. build them. The regular one is
  a ring lattice of radius \eqn{r = \lceil \bar k / 2 \rceil}{r =
  ceiling(k / 2)}, \eqn{\bar k = 2m/n}{k = 2m/n} the mean degree of the
  network's \eqn{m} edges, carrying the network's entries dealt ring by
  ring, the strongest nearest: the \eqn{n(n-1)/2} upper-triangle entries,
  zeros included, sorted from strongest to weakest, ring \eqn{z = 1, \dots,
  r} taking the next \eqn{n} (node \eqn{i}'s pair \eqn{(i, i + z)} the
  \eqn{i}-th; \eqn{n/2} for the half ring of opposite pairs when \eqn{2z =
  n}), so that all \eqn{m} edges are placed and any slots left get zeros.
  Binary, it is \code{\link{tl_ring_lattice}} of \eqn{m} edges. The random
  one deals the same \eqn{n(n-1)/2} entries, zeros included, to uniformly
  random pairs: a uniform shuffle (\code{sample.int()}) from R's generator.
  It has the network's edges and weights, and may fall apart.

  \strong{The measures} are the small-world analysis's
  (\code{\link{tl_small_world}}). Binary: \eqn{C} the mean local clustering
  over all nodes, a node of fewer than two neighbours counting 0, and
  \eqn{L} the characteristic path length of the largest component.
  Weighted: \eqn{C} Onnela et al.'s clustering with the strengths scaled by
  the graph's largest, as Muldoon et al.'s code scales them (by the largest
  entry of the matrix), again its mean over all nodes with 0 below two
  neighbours; \eqn{L} the mean shortest-path length of the largest
  component with edges \eqn{1/w} long, as \code{L_w} of
  \code{tl_small_world}. A random reference that falls apart has the
  \eqn{L} of its largest component, as \code{tl_small_world} takes a
  fallen-apart reference's. Muldoon et al.'s code instead averages all
  \eqn{n^2} distances with unreached pairs (and the diagonal) counting 0;
  the two agree for connected graphs up to the factor \eqn{(n-1)/n} that
  cancels in \eqn{\Delta_L}{delta_L}.

  \eqn{\Delta_C}{delta_C} or \eqn{\Delta_L}{delta_L} is \code{NA} when its
  references agree (to within \eqn{10^{-12}}{1e-12} of their size, so that
  a ratio of rounding errors is never taken for one: two graphs of
  diameter 2 with the same edges have the same \eqn{L} in exact
  arithmetic) or an \eqn{L} is undefined; \eqn{\phi}{phi} is then
  \code{NA}. Muldoon et al.'s code gives \code{NaN} for such a 0/0.
}
\value{
  For one network, a \code{tl_propensity} object: a list with \code{phi},
  \code{delta_C}, \code{delta_L}, the measures \code{C}, \code{C_lattice},
  \code{C_random}, \code{L}, \code{L_lattice}, \code{L_random}, and
  \code{weighted}, \code{n}, \code{names}; \code{as.data.frame()} gives its
  one row. For a list, a data frame of one row per network: the labels'
  columns, then those.
}
\references{
  S. F. Muldoon, E. W. Bridgeford and D. S. Bassett (2016). Small-world
  propensity and weighted brain networks. \emph{Scientific Reports} 6,
  22057.

  J.-P. Onnela, J. Saramaki, J. Kertesz and K. Kaski (2005). Intensity and
  coherence of motifs in weighted complex networks. \emph{Physical Review
  E} 71, 065103.
}
\seealso{\code{\link{tl_small_world}}, \code{\link{tl_ring_lattice}},
  \code{\link{tl_clustering}}.}
\examples{
set.seed(1)
r <- cor(matrix(rnorm(200 * 40), 200, 40))
g <- tl_threshold(r, density = 0.2, backbone = TRUE)
tl_propensity(g, seed = 1)
w <- abs(r) * g                         # the kept edges' strengths
tl_propensity(w, weights = "inverse", seed = 1)
graphs <- tl_threshold(r, density = c(0.1, 0.2, 0.3), backbone = TRUE)
tl_propensity(graphs, seed = 1)         # one row per density
}
