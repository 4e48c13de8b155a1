\name{tl_participation}
\alias{tl_participation}
\alias{tl_module_z}
\title{Participation Coefficient and Within-Module Degree z-Score}
\description{
  The roles of the nodes in a partition into modules (Guimera and Amaral
  2005): how evenly a node's edges spread over the modules, and how well
  connected it is within its own module beside the other members.
}
\usage{
tl_participation(network, membership, weights = NULL)
tl_module_z(network, membership, weights = NULL)
}
\arguments{
  \item{network}{an undirected graph, in any of the forms of
    \link{tessaline}.}
  \item{membership}{the module of every node, as for
    \code{\link{tl_modularity}} (for instance \code{tl_louvain(network)$membership}).}
  \item{weights}{\code{NULL} for degrees; or the strengths of the edges,
    as for \code{\link{tl_modularity}}, for strengths.}
}
\details{
  With \eqn{k_i} the degree (or strength) of node \eqn{i} and
  \eqn{k_{is}}{k_is} that of its edges to nodes of module \eqn{s}:
  \deqn{P_i = 1 - \sum_s \left(\frac{k_{is}}{k_i}\right)^2,}{P_i = 1 - sum_s (k_is / k_i)^2,}
  0 for a node without edges; and, with \eqn{s_i} the module of \eqn{i},
  \deqn{z_i = \frac{k_{i s_i} - \bar k_{s_i}}{\sigma_{s_i}},}{z_i = (k_i,s_i - mean_s_i) / sd_s_i,}
  the mean and the sample standard deviation (\eqn{n_s - 1} in the
  denominator) of \eqn{k_{j s}}{k_js} over the \eqn{n_s} nodes of the
  module. Where those within-module degrees are all equal (a module of
  one node included) \eqn{z = 0}.

  These are the Brain Connectivity Toolbox's \code{participation_coef}
  and \code{module_degree_zscore} (for undirected networks), conventions
  included: \code{participation_coef} sets P to 0 for a node of degree 0,
  and \code{module_degree_zscore} divides by MATLAB's \code{std} (the
  sample sd) and turns the resulting NaN of a module of equal degrees
  into 0. This package tests "all equal" exactly, so values equal to
  the last bit give 0 where a rounded mean could leave a tiny sd.
  brainGraph's \code{part_coeff} and \code{within_module_deg_z_score}
  follow the same definitions. Loops and edges of weight 0 are left out,
  where the toolbox would count a nonzero diagonal.

  Each \eqn{k_{is}}{k_is} adds the node's edges in ascending order, the
  squares in P are added in order of the modules, and each mean and sd
  over the module's nodes in ascending order: the same bits every time.
}
\value{
  A numeric vector of one value per node, named after the nodes where the
  graph names them.
}
\references{
  Guimera, R. and Amaral, L. A. N. (2005). Functional cartography of
  complex metabolic networks. \emph{Nature} 433, 895--900.

  Rubinov, M. and Sporns, O. (2010). Complex network measures of brain
  connectivity: uses and interpretations. \emph{NeuroImage} 52,
  1059--1069.
}
\seealso{\code{\link{tl_louvain}}, \code{\link{tl_modularity}}.}
\examples{
karate <- system.file("extdata", "karate.csv", package = "tessaline")
counts <- as.matrix(read.csv(karate, check.names = FALSE))
club <- counts > 0
modules <- tl_louvain(club, seed = 1)$membership
P <- tl_participation(club, modules)
z <- tl_module_z(club, modules)
# Connector hubs: well connected within their module and spread across others.
which(z > 1 & P > 0.3)
tl_participation(club, modules, weights = counts)
}
