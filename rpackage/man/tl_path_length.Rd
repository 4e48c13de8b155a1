\name{tl_path_length}
\alias{tl_path_length}
\title{Characteristic Path Length}
\description{
  The characteristic path length of the part of the graph that one node
  reaches: the mean, over that node and every node it reaches, of each
  one's mean hop distance.
}
\usage{
tl_path_length(adj, node = NULL, threads = tl_threads(), nodes = NULL,
               split = 1L, retries = 2, checkpoint = NULL)
}
\arguments{
  \item{adj}{the graph, in any of the forms of \link{tessaline}.}
  \item{node}{the node whose reach is measured, by number or name; by
    default the label of the largest component (\code{\link{tl_components}}).}
  \item{threads}{the number of threads the searches may use; see
    \code{\link{tl_threads}}.}
  \item{nodes}{the number of nodes when \code{adj} is an edge list; by
    default its largest node number. Only for an edge list.}
  \item{split}{the number of ranges of source nodes that the whole-graph
    path length (\code{node = NULL}) is cut into, each run as a future on
    the current \code{future::plan()}; see \sQuote{Splitting one network}.
    1, the default, runs in this process.}
  \item{retries}{how many times a unit of work (here a range of sources, with \code{split} above 1) whose future
    was lost (its worker died, its batchtools job was cancelled or expired)
    is run again, with the same inputs and
    streams, so the result is the one a run without failures gives: a whole
    number from 0, by default 2. An error of the computation itself is not
    retried, nor a job that hit its time or memory limit. See \link{tessaline-futures}.}
  \item{checkpoint}{\code{NULL}, or a directory that keeps each finished
    unit's result as it arrives; the same call made again reads them back
    and computes only the rest, with the same result. A directory holding
    another call's results is refused. See \link{tessaline-futures}.}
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
\section{Splitting one network}{
  A voxel-scale network of \eqn{10^5}{10^5} to \eqn{10^6}{10^6} nodes needs
  a breadth-first search from every node. With \code{split = k}, the
  sources \eqn{1, \dots, n}{1, ..., n} are cut into \code{k} consecutive
  ranges of about \eqn{n / k}{n / k} nodes (\eqn{n}{n} ranges when \code{k}
  is larger), and each range is one future of
  \code{future.apply::future_lapply()}, on whatever backend
  \code{future::plan()} names: \code{multisession} workers on this machine,
  \code{plan(cluster, workers = c("node1", "node2"))} for other machines, or
  a scheduler through \pkg{future.batchtools}, such as
  \code{plan(future.batchtools::batchtools_slurm, template = "slurm.tmpl")}
  (one job per range). Each worker is sent the graph as its edges (4 bytes
  per end of each edge, never an \eqn{n \times n}{n x n} matrix), finds the
  largest component itself, and returns, for every node of its range in
  that component, the count of nodes it reaches and the sum of their hop
  distances: exact integers. The counts are combined in range order and the
  means summed exactly as one process sums them, so the result has the same
  bits as \code{split = 1} on every plan, at every \code{split} and
  \code{threads} (the threads each worker uses). No random numbers are drawn
  (\code{future.seed = NULL}); the workers load \pkg{tessaline}.

  Each range costs a pass over the whole graph to find the component and
  the searches from its own nodes, so the split pays where the searches
  dominate, as they do on large graphs. The edges sent to each worker, 8 bytes per
  stored entry of a sparse matrix, count against future's option
  \code{future.globals.maxSize} (500 MB unless set), which a network of
  tens of millions of edges needs raised.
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

# Sources cut into 4 ranges, run as futures on the current plan (here
# sequential): the same bits as one process.
identical(tl_path_length(adj, split = 4), tl_path_length(adj))
\dontrun{
# The ranges as jobs of a Slurm cluster (one job per range); the
# template file is batchtools' job script.
future::plan(future.batchtools::batchtools_slurm, template = "slurm.tmpl")
tl_path_length(big_network, split = 32)
future::plan(future::cluster, workers = c("node1", "node2"))
tl_efficiency(big_network, split = 8)$efficiency
}
}
