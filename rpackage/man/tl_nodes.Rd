\name{tl_nodes}
\alias{tl_nodes}
\alias{tl_hubs}
\title{Nodal Measures of a Network, and Its Hubs and Roles}
\description{
  One row per node of the measures a study of hubs reports: degree,
  strength, clustering, local efficiency, betweenness, module,
  participation and within-module z; and from them the hubs and roles of
  Guimera and Amaral (2005).
}
\usage{
tl_nodes(network, membership = NULL, weights = NULL, resolution = 1,
         seed = NULL, threads = tl_threads(), labels = NULL)
tl_hubs(nodes, z_hub = 2.5, ...)
}
\arguments{
  \item{network}{an undirected graph, in any of the forms of
    \link{tessaline}; or a list of them.}
  \item{membership}{the module of every node, as for
    \code{\link{tl_modularity}}; \code{NULL} for
    \code{tl_louvain(network, resolution, seed, weights)}'s. For a list of
    networks, \code{NULL} or a list of one membership per network.}
  \item{weights}{\code{NULL}, or the strengths of the edges as for
    \code{\link{tl_modularity}}: they give the strength, the modules found
    and the participation and z; the other columns are by hops.}
  \item{resolution, seed}{for \code{\link{tl_louvain}} when
    \code{membership} is \code{NULL}.}
  \item{threads}{the number of threads; see \code{\link{tl_threads}}.}
  \item{labels}{for a list of networks, \code{NULL} or a data frame of one
    row per network whose columns lead that network's rows (by default a
    column \code{network}, its position in the list).}
  \item{nodes}{a data frame of \code{tl_nodes()}, or anything with columns
    \code{participation} and \code{module_z}; or a network, which
    \code{tl_nodes(nodes, ...)} measures first.}
  \item{z_hub}{the within-module z from which a node is a hub.}
  \item{...}{arguments of \code{tl_nodes()} when \code{nodes} is a network.}
}
\details{
  Each column is the package's own function, with its definition and
  conventions: \code{\link{tl_degree}}; the strength (the sum of the
  weights of a node's edges, the degree without \code{weights});
  \code{\link{tl_clustering}} (\code{NA} below two neighbours);
  \code{\link{tl_local_efficiency}} by hops; \code{\link{tl_betweenness}}
  by hops, normalised as igraph and NetworkX normalise it; the module,
  numbered 1, 2, ... in order of first appearance; and
  \code{\link{tl_participation}} and \code{\link{tl_module_z}} of that
  partition. Nodal efficiency is not among them.

  \code{tl_hubs()} adds \code{hub} (\eqn{z \ge}{z >=} \code{z_hub}, 2.5 by
  Guimera and Amaral) and \code{role}, their seven roles by the
  participation coefficient P: non-hubs are R1 ultra-peripheral (P
  \eqn{\le}{<=} 0.05), R2 peripheral (0.05 < P \eqn{\le}{<=} 0.62), R3
  non-hub connectors (0.62 < P \eqn{\le}{<=} 0.80) and R4 non-hub kinless
  nodes (P > 0.80); hubs are R5 provincial (P \eqn{\le}{<=} 0.30), R6
  connector (0.30 < P \eqn{\le}{<=} 0.75) and R7 kinless hubs (P > 0.75).
  brainGraph's \code{gateway_coeff} and hub scores are other rules, not
  these.
}
\value{
  \code{tl_nodes()}: a data frame of one row per node (per network, for a
  list, the label columns first) with \code{node}, \code{degree},
  \code{strength}, \code{clustering}, \code{local_efficiency},
  \code{betweenness}, \code{module}, \code{participation} and
  \code{module_z}. \code{tl_hubs()}: the same with \code{hub} and
  \code{role} (a factor of the seven roles) added.
}
\references{
  Guimera, R. and Amaral, L. A. N. (2005). Functional cartography of
  complex metabolic networks. \emph{Nature} 433, 895--900.
}
\seealso{\code{\link{tl_louvain}}, \code{\link{tl_participation}},
  \code{\link{tl_betweenness}}.}
\examples{
karate <- system.file("extdata", "karate.csv", package = "tessaline")
counts <- as.matrix(read.csv(karate, check.names = FALSE))
club <- counts > 0
nodes <- tl_nodes(club, seed = 1)
head(nodes)
roles <- tl_hubs(nodes)
table(roles$role)
tl_hubs(club, seed = 1, z_hub = 2)[, c("node", "module_z", "participation", "role")][1:5, ]
}
