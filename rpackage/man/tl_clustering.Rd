\name{tl_clustering}
\alias{tl_clustering}
\title{Clustering Coefficient of Every Node}
\description{
  The share of linked pairs among the neighbours of every node, or, with
  strengths, Onnela's weighted clustering coefficient.
}
\usage{
tl_clustering(adj, loops = FALSE, threads = tl_threads(), weights = NULL,
              nodes = NULL)
}
\arguments{
  \item{adj}{the graph, in any of the forms of \link{tessaline}.}
  \item{loops}{whether a 1 on the diagonal counts, as a self-loop that
    makes a node its own neighbour. By default the diagonal is ignored.}
  \item{threads}{the number of threads; see \code{\link{tl_threads}}.}
  \item{weights}{\code{NULL} for the unweighted coefficient; or the edge
    strengths of an undirected graph for the weighted one: a numeric (or
    sparse) matrix of the dimensions of \code{adj}, finite, 0 or more and
    the same both ways along every edge, a vector of one strength per edge
    of an edge list or an igraph graph, or the name of a numeric edge
    attribute when \code{adj} is an igraph graph (as \code{"weight"}).
    Entries off the edges are not read.}
  \item{nodes}{the number of nodes when \code{adj} is an edge list; by
    default its largest node number. Only for an edge list.}
}
\details{
  The neighbours of node \code{i} are the nodes \code{j} with
  \code{adj[i, j] == 1}. Of every pair \eqn{\{l, j\}}{{l, j}} of them with
  \eqn{l < j}, the pair is linked when \code{adj[j, l] == 1}, the entry
  below the diagonal; for a symmetric matrix that is simply an edge between
  them. The coefficient is the number of linked pairs over the number of
  pairs.

  A symmetric sparse matrix, an undirected igraph graph or an edge list is
  measured on its edges, each triangle found once, in memory in proportion
  to its nodes and edges; it gives the bits of the dense form. A sparse
  matrix or igraph graph that is not symmetric is measured by its dense
  form, within the limit of \link{tessaline}.

  With \code{weights}, the coefficient is that of Onnela et al. (2005):
  \deqn{C_i = \frac{1}{k_i (k_i - 1)} \sum_{j, h} (\hat w_{ij} \hat w_{ih} \hat w_{jh})^{1/3},}{C_i = 1 / (k_i (k_i - 1)) * sum over ordered pairs j, h of (w_ij w_ih w_jh)^(1/3),}
  over the ordered pairs of linked neighbours, each strength
  \eqn{\hat w = w / \max(w)}{w / max(w)} scaled by the largest strength
  over the graph's edges (loops are no neighbours and never the largest;
  if every strength is 0, so is every coefficient). With every strength
  equal it is the unweighted coefficient. This is the definition of
  NetworkX's \code{clustering(G, weight = )}, which gives 0 where this
  gives \code{NA}, below two neighbours. Other weighted coefficients are
  not this one: Barrat et al. (2004) average the two strengths to \eqn{i}
  of each linked pair, relative to \eqn{i}'s total strength, and ignore the
  strength between the pair (igraph's \code{transitivity(type =
  "barrat")}); Zhang and Horvath (2005) divide the sum of
  \eqn{w_{ij} w_{ih} w_{jh}}{w_ij w_ih w_jh} by
  \eqn{(\sum_j w_{ij})^2 - \sum_j w_{ij}^2}{(sum_j w_ij)^2 - sum_j w_ij^2},
  for strengths in [0, 1]. The weighted form requires an
  undirected graph and \code{loops = FALSE}; it holds the edges with their
  strengths (12 bytes each) besides the dense strengths. A sparse matrix,
  an igraph graph or an edge list is measured on its edges with their
  strengths, with no \eqn{n \times n}{n x n} matrix, and gives the bits
  of the dense form: the same walk over the same edges in the same
  order.

  Nodes are shared out over the threads, each writing its own nodes'
  coefficients, so every thread count gives the same bits. Each weighted
  coefficient sums its terms by neighbours \eqn{j}, then \eqn{h}, in
  ascending order. A sparse
  symmetric matrix is listed by columns (4 bytes per entry equal to 1),
  with 5 bytes per node on each thread; a denser or asymmetric one is held
  as rows of bits, \eqn{n^2/8}{n^2/8} bytes, shared by the threads.
}
\value{
  A numeric vector of one coefficient in [0, 1] per node, named after the
  nodes where the graph names them (see the section \emph{Nodes of fewer
  than two neighbours} of \link{tessaline} for how the measures differ
  there); \code{NA} for a node of fewer than two
  neighbours, including a node that reaches nothing.
}
\references{
  Onnela, J.-P., Saramaki, J., Kertesz, J. and Kaski, K. (2005). Intensity
  and coherence of motifs in weighted complex networks. \emph{Physical
  Review E} 71, 065103.

  Barrat, A., Barthelemy, M., Pastor-Satorras, R. and Vespignani, A.
  (2004). The architecture of complex weighted networks. \emph{PNAS} 101,
  3747--3752.

  Zhang, B. and Horvath, S. (2005). A general framework for weighted gene
  co-expression network analysis. \emph{Statistical Applications in
  Genetics and Molecular Biology} 4, 17.
}
\examples{
# A triangle with a pendant node: the hub links one pair of three.
adj <- matrix(0L, 4, 4)
adj[cbind(c(1, 1, 2, 1), c(2, 3, 3, 4))] <- 1L
adj <- adj | t(adj)
tl_clustering(adj)
mean(tl_clustering(tl_ring_lattice(30, 90)), na.rm = TRUE)

# Onnela's weighted coefficient: a weak edge 2 - 3 lowers the hub's.
s <- adj * 1
s[2, 3] <- s[3, 2] <- 0.125
tl_clustering(adj, weights = s)
}
