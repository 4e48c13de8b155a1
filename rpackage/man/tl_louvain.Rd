\name{tl_louvain}
\alias{tl_louvain}
\alias{print.tl_louvain}
\alias{as.data.frame.tl_louvain}
\title{Modules by the Louvain Method}
\description{
  A partition of an undirected network into modules of high modularity, by
  the method of Blondel et al. (2008): the same partition for the same
  seed at any thread count and on any parallel plan.
}
\usage{
tl_louvain(network, resolution = 1, seed = NULL, weights = NULL)
\method{print}{tl_louvain}(x, ...)
\method{as.data.frame}{tl_louvain}(x, row.names = NULL, optional = FALSE, ...)
}
\arguments{
  \item{network}{an undirected graph, in any of the forms of
    \link{tessaline}.}
  \item{resolution}{the resolution \eqn{\gamma}{gamma} of the modularity
    maximised (see \code{\link{tl_modularity}}); higher values give more,
    smaller modules.}
  \item{seed}{\code{NULL} to draw the key of the node orders from R's
    generator (so \code{set.seed()} decides it), or a whole number that
    is the key itself, leaving R's generator untouched.}
  \item{weights}{the strengths of the edges, as for
    \code{\link{tl_modularity}}; \code{NULL} for weight 1.}
  \item{x}{a result of \code{tl_louvain}.}
  \item{row.names, optional, ...}{as for \code{\link{as.data.frame}}; not
    used.}
}
\details{
  Each level moves nodes one at a time, in an order drawn from the seed,
  into the neighbouring module whose modularity gain is largest, passing
  over the nodes until a pass moves none; a node stays in its module
  unless another gains strictly more, and among equal gains takes the
  module met first along its edges. The modules then become the nodes of
  the next level, the weights between them summed and those within a
  module kept as its loop. The search stops at the first level in which
  no node moves. A node without edges stays alone.

  The node orders (a Fisher-Yates shuffle per level) come from a
  splitmix64 generator started at a 64-bit key: the \code{seed} given, or
  two 32-bit words drawn once from R's generator. The search runs on one
  thread in a fixed order of operations, so the partition depends on the
  network, the resolution and the key alone.

  The modules are numbered 1, 2, ... in order of first appearance over
  the nodes: node 1 is in module 1, and so on. \code{Q} is
  \code{tl_modularity(network, membership, resolution, weights)} of the
  result, to the bit.

  Beside the peers: igraph's \code{cluster_louvain()} and NetworkX's
  \code{louvain_communities()} follow the same method with their own
  random orders (R's generator, and a \code{seed} or Python's generator),
  numbering and stopping rule (NetworkX stops a level when the gain falls
  below \code{threshold = 1e-7}); the Brain Connectivity Toolbox's
  \code{community_louvain} moves nodes in its own order and iterates its
  final partition. Partitions found by different implementations differ,
  and their Q with them: compare Q over several seeds.
}
\value{
  An object of class \code{"tl_louvain"}: a list of \code{membership} (an
  integer vector of the module of every node, named after the nodes where
  the graph names them), \code{Q} (its modularity; \code{NA} without
  edges), \code{modules} (their number) and \code{resolution}.
  \code{as.data.frame()} gives one row per node: \code{node} and
  \code{module}.
}
\references{
  Blondel, V. D., Guillaume, J.-L., Lambiotte, R. and Lefebvre, E. (2008).
  Fast unfolding of communities in large networks. \emph{Journal of
  Statistical Mechanics} P10008.

  Steele, G. L., Lea, D. and Flood, C. H. (2014). Fast splittable
  pseudorandom number generators. \emph{OOPSLA 2014}, 453--472.
}
\seealso{\code{\link{tl_modularity}}, \code{\link{tl_participation}}.}
\examples{
karate <- system.file("extdata", "karate.csv", package = "tessaline")
club <- as.matrix(read.csv(karate, check.names = FALSE)) > 0
p <- tl_louvain(club, seed = 1)
p
identical(p$membership, tl_louvain(club, seed = 1)$membership)   # TRUE
set.seed(2); tl_louvain(club)$Q                                   # the key from R
head(as.data.frame(p))
}
