\name{tl_modularity}
\alias{tl_modularity}
\title{Modularity of a Partition}
\description{
  Newman's modularity Q of a given partition of an undirected network into
  modules, with a resolution and optional edge weights.
}
\usage{
tl_modularity(network, membership, resolution = 1, weights = NULL)
}
\arguments{
  \item{network}{an undirected graph, in any of the forms of
    \link{tessaline}: a symmetric 0/1 matrix, a sparse matrix, an igraph
    graph or an edge list.}
  \item{membership}{the module of every node: a vector (numbers, strings
    or a factor) of one entry per node, without \code{NA}. Only which
    nodes share a module matters.}
  \item{resolution}{the resolution \eqn{\gamma}{gamma}, a finite number of
    0 or more; 1 is Newman's modularity.}
  \item{weights}{\code{NULL} for weight 1 on every edge; or the strengths
    of the edges: a numeric matrix of the dimensions of \code{network}
    (read at its edges), a vector of one strength per edge of an edge
    list or an igraph graph, or the name of a numeric edge attribute of an
    igraph graph (as \code{"weight"}). Finite, 0 or more, and the same
    both ways along an edge.}
}
\details{
  \deqn{Q = \frac{1}{2m} \sum_{ij} \left(A_{ij} - \gamma \frac{k_i k_j}{2m}\right) \delta(c_i, c_j)}{Q = 1/(2m) sum_ij (A_ij - gamma k_i k_j / (2m)) delta(c_i, c_j)}
  (Newman 2006; the resolution of Reichardt and Bornholdt 2006), with
  \eqn{A_{ij}}{A_ij} the weight of edge \eqn{\{i, j\}}{{i, j}}, \eqn{k_i}
  the strength (degree) of node \eqn{i} and \eqn{2m} the sum of the
  strengths. Loops are left out, and so is an edge of weight 0, which adds
  nothing. This is the value of igraph's \code{modularity(graph,
  membership, weights, resolution)}, NetworkX's \code{modularity(G,
  communities, weight, resolution)} and the Brain Connectivity Toolbox's
  \code{modularity_und} for a given partition (which these last two
  compute with their own search), to rounding.

  It is summed as \eqn{Q = \sum_c [\mathrm{in}_c / 2m - \gamma
  (\mathrm{tot}_c / 2m)^2]}{Q = sum_c [in_c / 2m - gamma (tot_c / 2m)^2]},
  \eqn{\mathrm{in}_c}{in_c} and \eqn{\mathrm{tot}_c}{tot_c} the weight
  within module \eqn{c} and its strength, each a sum over its nodes in
  ascending order of their sums over their edges in ascending order, the
  modules taken in order of first appearance in \code{membership}: one
  order of operations, so Q is the same to the last bit on every call.
}
\value{
  A single number; \code{NA} for a network without edges (\eqn{m = 0})
  or without nodes.
}
\references{
  Newman, M. E. J. (2006). Modularity and community structure in networks.
  \emph{Proceedings of the National Academy of Sciences} 103, 8577--8582.

  Reichardt, J. and Bornholdt, S. (2006). Statistical mechanics of
  community detection. \emph{Physical Review E} 74, 016110.
}
\seealso{
  \code{\link{tl_louvain}} finds a partition of high modularity;
  \code{\link{tl_participation}} and \code{\link{tl_module_z}} describe
  the nodes' roles in one.
}
\examples{
karate <- system.file("extdata", "karate.csv", package = "tessaline")
counts <- as.matrix(read.csv(karate, check.names = FALSE))
club <- counts > 0
# Two halves by the members' numbers, then Louvain's partition.
halves <- rep(1:2, each = 17)
tl_modularity(club, halves)
tl_modularity(club, halves, resolution = 0.5)
tl_modularity(club, halves, weights = counts)   # the interaction counts as weights
p <- tl_louvain(club, seed = 1)
tl_modularity(club, p$membership) == p$Q
}
