\name{tl_resilience}
\alias{tl_resilience}
\alias{as.data.frame.tl_resilience}
\alias{print.tl_resilience}
\alias{plot.tl_resilience}
\title{Resilience of a Network to Random Failure and Targeted Attack}
\description{
  Removes the nodes, or the edges, of an undirected network one at a time,
  in random orders and in orders of decreasing degree, and gives after
  every removal the size of the largest connected component and the global
  efficiency of what remains, as in the attack-tolerance analyses of Albert
  et al. (2000) and Achard et al. (2006).
}
\usage{
tl_resilience(network, attack = c("random", "degree", "recomputed"),
              nrep = 20, efficiency = TRUE,
              normalise = c("original", "remaining"), seed = NULL,
              threads = tl_threads(), remove = c("nodes", "edges"))
\method{as.data.frame}{tl_resilience}(x, ...)
\method{print}{tl_resilience}(x, ...)
\method{plot}{tl_resilience}(x, ...)
}
\arguments{
  \item{network}{an undirected network of at most 46340 nodes, in any of
    the forms of \link{tessaline}: a symmetric 0/1 matrix, a sparse or
    dense \pkg{Matrix} one, an \pkg{igraph} graph, an edge list or a
    \code{\link{tl_graph}} (whose lengths, if any, are not read). Loops
    (the diagonal) are ignored. A graph with an arc whose reverse is
    missing is refused, naming the arc.}
  \item{attack}{one or more removal orders: \code{"random"}, \code{nrep}
    uniformly random orders drawn with \code{sample.int()} from R's
    generator; \code{"degree"}, by degree in the whole network, highest
    first; \code{"recomputed"}, each step taking the node of the highest
    degree in what remains. Equal degrees go lower node first.
    \code{"betweenness"}, by betweenness (\code{\link{tl_betweenness}}, by
    hops) in the whole network, highest first, and
    \code{"recomputed_betweenness"}, each step taking the node of the
    highest betweenness in what remains (Holme et al. 2002); values within
    a relative \eqn{10^{-12}}{1e-12} of the highest count as equal to it,
    so that counts equal in exact arithmetic tie whatever their last bits,
    and equal values go lower node first. The recomputed order runs one
    betweenness per step, \eqn{O(n^2 m)}{O(n^2 m)} in all, on
    \code{threads} threads. The betweenness attacks remove nodes only. For
    edges, see \code{remove}.}
  \item{nrep}{the number of random orders.}
  \item{efficiency}{\code{FALSE} gives the component sizes only (which cost
    almost nothing), with \code{NA} efficiencies.}
  \item{normalise}{what the efficiency of the remaining graph is divided
    by; see Details.}
  \item{seed}{\code{NULL}, or a seed for \code{set.seed()} before the
    random orders are drawn.}
  \item{threads}{the number of threads of each efficiency and betweenness; see
    \code{\link{tl_threads}}.}
  \item{remove}{\code{"nodes"} (the default) or \code{"edges"}. Edges
    are numbered by their ends \eqn{(i, j)}, \eqn{i < j}, in ascending
    order of \eqn{i}, then \eqn{j}. Their orders: \code{"random"},
    \code{nrep} uniformly random orders from \code{sample.int()};
    \code{"degree"}, by the product \eqn{k_i k_j}{k[i] * k[j]} of the end
    degrees in the whole network, highest first; \code{"recomputed"}, each
    step taking the edge of the highest product of end degrees in what
    remains. Equal products go lower edge first (the lower \eqn{(i, j)}).
    Every node remains, so \code{normalise} makes no difference for
    edges.}
  \item{x}{a \code{tl_resilience} result.}
  \item{...}{ignored by \code{as.data.frame} and \code{print}; graphical
    parameters for \code{plot}.}
}
\details{
  The global efficiency (Latora and Marchiori 2001) of the graph that
  remains after \eqn{s} removals is the sum of \eqn{1 / h_{ij}}{1 / h[i, j]}
  over the ordered pairs of remaining nodes, \eqn{h_{ij}}{h[i, j]} the hop
  count from \eqn{i} to \eqn{j} (unreached pairs add nothing), divided by
  \describe{
    \item{\code{"original"} (the default)}{\eqn{n (n - 1)} of the whole
      network at every step, as in the attack-tolerance literature, so the
      curve falls with the nodes lost as well as the paths lost, and reaches
      0 when every node is gone;}
    \item{\code{"remaining"}}{\eqn{m (m - 1)} of the \eqn{m = n - s}
      remaining nodes, the efficiency of the remaining graph as a graph of
      its own (\code{igraph::global_efficiency()} of it); \code{NA} for
      fewer than two nodes.}
  }
  Each step's efficiency is, to the bit, \code{\link{tl_efficiency}} of
  the network with the removed nodes' edges taken out (\code{"original"})
  or of the network without the removed nodes (\code{"remaining"}), so it
  is the same at every thread count.

  The component sizes of a whole order come from one pass that puts the
  nodes (or edges) back in reverse order with union-find. The efficiency is
  recomputed at every step, a breadth-first search from every remaining
  node: about \eqn{n^2 (n^2/64 + m)} word operations for an order of a
  network of \eqn{m} edges, which \code{threads} share; an order of the
  edges has \eqn{m} steps, about \eqn{m n (n^2/64 + m)}. The recomputed
  edge order keeps a heap of the products, \eqn{O(\sum_i k_i^2 \log m)}{O(sum(k^2) log m)}. Scratch:
  \eqn{n^2 / 8} bytes for the rows, plus the efficiency's own.
}
\value{
  A \code{tl_resilience} object: a list with \code{steps}, the data frame
  that \code{as.data.frame()} returns, \code{orders}, a list of the removal
  orders by attack (one column per repetition: of nodes, by name where the
  network names them; for edges, of row numbers of \code{edges}),
  \code{edges} (for edges, a two-column matrix \code{from}, \code{to} of
  the ends, by name where the network names its nodes; else \code{NULL}),
  and \code{remove}, \code{n}, \code{m} (the number of edges),
  \code{nrep}, \code{normalise}, \code{efficiency}.

  The data frame has one row per step, \eqn{s = 0, \dots, n} removals
  (\eqn{0, \dots, m} for edges), and per repetition of each order, with
  columns \code{order} (a factor), \code{repetition} (1 for the degree
  orders), \code{step} (\eqn{s}), \code{fraction} (\eqn{s / n}, or
  \eqn{s / m}), \code{largest} (the nodes of the largest
  component, 0 when none is left) and \code{efficiency}.

  \code{plot()} draws the largest component's share of the \eqn{n} nodes,
  and the efficiency, against the fraction removed, one line per order (the
  mean of the random repetitions), in base graphics.
}
\references{
  P. Holme, B. J. Kim, C. N. Yoon and S. K. Han (2002). Attack
  vulnerability of complex networks. \emph{Physical Review E} 65, 056109.

  R. Albert, H. Jeong and A.-L. Barabasi (2000). Error and attack tolerance
  of complex networks. \emph{Nature} 406, 378--382.

  S. Achard, R. Salvador, B. Whitcher, J. Suckling and E. Bullmore (2006). A
  resilient, low-frequency, small-world human brain functional network with
  highly connected association cortical hubs. \emph{Journal of
  Neuroscience} 26, 63--72.

  V. Latora and M. Marchiori (2001). Efficient behavior of small-world
  networks. \emph{Physical Review Letters} 87, 198701.
}
\seealso{\code{\link{tl_threshold}}, \code{\link{tl_efficiency}},
  \code{\link{tl_components}}.}
\examples{
set.seed(2)
r <- cor(matrix(rnorm(100 * 30), 100, 30))
g <- tl_threshold(r, density = 0.15, backbone = TRUE)
res <- tl_resilience(g, nrep = 5, seed = 1)
res
hubs <- tl_resilience(g, attack = c("degree", "betweenness", "recomputed_betweenness"))
hubs
head(as.data.frame(res))
plot(res)
by_edge <- tl_resilience(g, nrep = 5, seed = 1, remove = "edges")
by_edge
plot(by_edge)
}
