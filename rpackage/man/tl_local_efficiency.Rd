\name{tl_local_efficiency}
\alias{tl_local_efficiency}
\title{Local Efficiency of Every Node}
\description{
  The local efficiency of Latora and Marchiori: for every node, the global
  efficiency of the subgraph that its neighbours induce, the node itself
  left out, over hop counts or over edge lengths. It is the companion of
  the global efficiency (\code{\link{tl_efficiency}}) in small-world
  analyses of brain networks.
}
\usage{
tl_local_efficiency(adj, weights = NULL, threads = tl_threads(), nodes = NULL)
}
\arguments{
  \item{adj}{an undirected graph, in any of the forms of \link{tessaline}
    (a matrix must be symmetric), or of strengths as in
    \code{\link{tl_mean_path_length}}.}
  \item{weights}{the edge lengths, as in \code{\link{tl_mean_path_length}}:
    \code{NULL} or \code{NA} for hop counts, a numeric matrix of lengths, the same
    both ways along every edge, a vector of one length per edge (of an edge
    list or an \pkg{igraph} graph), or \code{"inverse"} or \code{"neglog"}
    to make lengths from the strengths in \code{adj}.}
  \item{threads}{the number of threads; see \code{\link{tl_threads}}.}
  \item{nodes}{the number of nodes when \code{adj} is an edge list; by
    default its largest node number. Only for an edge list.}
}
\details{
  For node \eqn{i} with the \eqn{k_i} neighbours \eqn{N_i} (loops are no
  neighbours), let \eqn{G_i} be the subgraph of the edges among
  \eqn{N_i}. Then
  \deqn{E_{loc}(i) = \frac{1}{k_i (k_i - 1)} \sum_{j \ne h \in N_i} \frac{1}{d_{G_i}(j, h)},}{E_loc(i) = 1 / (k_i (k_i - 1)) * sum over ordered pairs j != h of N_i of 1 / d_G_i(j, h),}
  where \eqn{d_{G_i}}{d_G_i} is the shortest path within \eqn{G_i} (hops,
  or the sum of the edge lengths), and \eqn{1/d = 0} for a pair that
  \eqn{G_i} does not connect (Latora and Marchiori 2001, as Achard and
  Bullmore 2007 use it). Paths never pass through \eqn{i} itself, so the
  measure says how well the neighbours stay in touch when \eqn{i} is gone.
  A node of fewer than two neighbours has local efficiency 0 (the section
  \emph{Nodes of fewer than two neighbours} of \link{tessaline} sets it
  beside the clustering's \code{NA}), the
  convention of NetworkX's \code{local_efficiency}, so the mean counts it
  as 0; leaving such nodes out of the mean (or marking them \code{NA}, as
  \code{\link{tl_clustering}} does) is the alternative, which the values
  allow: \code{mean(e[tl_degree(adj) >= 2])}.

  igraph's \code{local_efficiency()} is another measure: it takes the
  distances between the neighbours through the rest of the network, only
  \eqn{i} removed, so a path may leave the neighbourhood; its values are at
  least these.

  This is not the weighted local efficiency of the Brain Connectivity
  Toolbox, \code{efficiency_wei(W, local = 1)}: that form (Rubinov and
  Sporns 2010) takes the shortest paths in the whole graph, not in
  \eqn{G_i}, weights each pair by the cube roots of its two edge strengths
  to \eqn{i}, and in its corrected form (Wang et al. 2016) divides by the
  strengths' sums instead of \eqn{k_i (k_i - 1)}. Here the lengths enter
  through the paths alone and every pair counts the same.

  Each node's sum runs over sources then targets in ascending order; the
  mean adds the nodes' values in node order after they are all computed.
  Nodes are shared out over the threads, so every thread count gives the
  same bits. Lengths are scaled exactly below the search's cut-off as in
  \code{\link{tl_mean_path_length}}; a zero-length edge makes its pair's
  term, and so the node's value, \code{Inf}. The call holds the edges
  (4 bytes each, 12 with lengths) and the \eqn{n^2/8}{n^2/8} bytes of the
  rows of bits while it lists them, and on each thread a few arrays the
  size of one neighbourhood and its edges. A sparse matrix, an \pkg{igraph}
  graph or an edge list is measured on its edges with their lengths,
  without the rows of bits or any \eqn{n \times n}{n x n} matrix; it gives
  the bits of the dense form of the same graph, as both walk the same
  neighbourhoods in the same order.
}
\value{
  A numeric vector of one local efficiency per node, named after the nodes
  where the graph names them, with the attribute \code{"mean"}: their mean
  over all nodes, the average local efficiency (summed in node order, so
  it may differ in the last bits from \code{mean()}, which sums in extended
  precision). For a graph of no nodes, \code{numeric(0)} with mean
  \code{NA}.
}
\references{
  Latora, V. and Marchiori, M. (2001). Efficient behavior of small-world
  networks. \emph{Physical Review Letters} 87, 198701.

  Achard, S. and Bullmore, E. (2007). Efficiency and cost of economical
  brain functional networks. \emph{PLoS Computational Biology} 3, e17.

  Rubinov, M. and Sporns, O. (2010). Complex network measures of brain
  connectivity: uses and interpretations. \emph{NeuroImage} 52, 1059--1069.

  Wang, Y., Ghumare, E., Vandenberghe, R. and Dupont, P. (2016).
  Comparison of different generalizations of clustering coefficient and
  local efficiency for weighted undirected graphs. \emph{Neural
  Computation} 29, 313--331.
}
\seealso{
  \code{\link{tl_efficiency}} for the global efficiency,
  \code{\link{tl_clustering}} for the clustering coefficient.
}
\examples{
# Node 1 joined to 2, 3 and 4, which form the path 2 - 3 - 4: without node
# 1, nodes 2 and 4 are two hops apart.
adj <- matrix(0L, 4, 4)
adj[cbind(c(1, 1, 1, 2, 3), c(2, 3, 4, 3, 4))] <- 1L
adj <- adj | t(adj)
e <- tl_local_efficiency(adj)
e
attr(e, "mean")

# Over lengths: strengths made lengths by their inverse.
s <- adj * c(1, 2, 3, 4)
s <- s + t(s)
tl_local_efficiency(s, "inverse")

# A ring lattice against a random graph of the same size.
attr(tl_local_efficiency(tl_ring_lattice(60, 240)), "mean")
set.seed(1)
attr(tl_local_efficiency(tl_random_graph(60, 240)), "mean")
}
