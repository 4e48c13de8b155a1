\name{tl_path_length}
\alias{tl_path_length}
\title{Characteristic Path Length}
\description{
  The characteristic path length of the part of the graph that one node
  reaches: the mean, over that node and every node it reaches, of each
  one's mean hop distance.
}
\usage{
tl_path_length(adj, node = NULL, threads = tl_threads(), nodes = NULL)
}
\arguments{
  \item{adj}{the graph, in any of the forms of \link{tessaline}.}
  \item{node}{the node whose reach is measured, by number or name; by
    default the label of the largest component (\code{\link{tl_components}}).}
  \item{threads}{the number of threads the searches may use; see
    \code{\link{tl_threads}}.}
  \item{nodes}{the number of nodes when \code{adj} is an edge list; by
    default its largest node number. Only for an edge list.}
}
\details{
  The mean hop distance of \code{node} and of every other node it reaches
  are added, \code{node}'s first and then in ascending node order, and the
  sum is divided by the number of nodes \code{node} reaches, itself
  included. For an undirected graph that is the mean over the component of
  each node's mean distance within it. In a directed graph, a reached node
  that itself reaches nothing adds nothing to the sum but counts in the
  divisor.

  The result is the same to the last bit at every number of threads: each
  thread computes whole per-node means, and the sum is formed afterwards on
  one thread in the order above. Each thread holds scratch memory of about
  100 bytes per node; the call also holds, shared by the threads, the rows
  of the matrix as bits (\eqn{n^2/8}{n^2/8} bytes) and its edges as lists
  (4 bytes per edge).
}
\value{
  A number; \code{NA} when \code{node} reaches no other node (and for a
  graph of no nodes).
}
\seealso{\code{\link{tl_mean_path_length}} for weighted paths.}
\examples{
adj <- tl_ring_lattice(20, 40)
tl_path_length(adj)

# Two components: the largest one by default, or the one of a given node.
two <- matrix(0L, 5, 5)
two[1, 2] <- two[2, 1] <- 1L
two[3, 4] <- two[4, 3] <- two[4, 5] <- two[5, 4] <- 1L
tl_path_length(two)
tl_path_length(two, node = 1)
}
