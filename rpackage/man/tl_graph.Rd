\name{tl_graph}
\alias{tl_graph}
\alias{tl_as_edges}
\alias{tl_as_igraph}
\alias{print.tl_graph}
\alias{format.tl_graph}
\alias{summary.tl_graph}
\alias{print.summary.tl_graph}
\alias{as.matrix.tl_graph}
\alias{as.data.frame.tl_graph}
\title{One Graph, Read and Checked Once, for Every Measure}
\description{
  \code{tl_graph()} reads a graph in any of the forms of \link{tessaline}
  (a dense or sparse matrix, an \pkg{igraph} graph, an edge list, a
  \code{\link{tl_threshold}} result, or a \code{tl_graph}) once, checks it,
  and keeps its edges, node names, directedness and edge lengths beside
  the native compressed rows that the measures read. Every \code{tl_*}
  function takes it, and gives the bits it gives for the form the graph
  was made from; a graph measured many times is converted once, not on
  every call.
}
\usage{
tl_graph(x, weights = NULL, nodes = NULL, names = NULL)
tl_as_edges(graph)
tl_as_igraph(graph)
\method{as.data.frame}{tl_graph}(x, row.names = NULL, optional = FALSE, ...)
\method{as.matrix}{tl_graph}(x, weights = FALSE, ...)
\method{print}{tl_graph}(x, ...)
\method{summary}{tl_graph}(object, ...)
}
\arguments{
  \item{x}{the graph, in any of the forms of \link{tessaline}; for the
    methods, a \code{tl_graph}.}
  \item{weights}{edge lengths, as \code{\link{tl_efficiency}} takes them: a
    matrix of lengths, \code{"inverse"} or \code{"neglog"} to make them of
    the strengths of \code{x} (a matrix, the \code{weight} attribute of an
    igraph graph, or the third column of an edge list such as
    \code{tl_threshold(form = "edges")} gives), or one value per row of an
    edge list. \code{NULL} (the default) or \code{NA}: no lengths. For
    \code{as.matrix}, \code{TRUE} gives the matrix of lengths (0 where
    there is no edge) instead of the 0/1 adjacency.}
  \item{nodes}{the number of nodes of an edge list; by default its largest
    node number (or, for \code{tl_threshold(form = "edges")}, its
    \code{"nodes"} attribute). At most 67108864 (\eqn{2^{26}}{2^26}).}
  \item{names}{the node names, one per node, replacing those of \code{x}.}
  \item{graph}{a graph in any form (a \code{tl_graph} is used as it is).}
  \item{row.names, optional, \dots}{as for \code{\link{as.data.frame}};
    ignored but for \code{row.names}.}
  \item{object}{a \code{tl_graph}.}
}
\details{
  The checks are those of every \code{tl_*} function, with the same
  messages: entries of 0 and 1, node numbers of an edge list that are whole
  numbers from 1 to \eqn{2^{26}}{2^26} (checked before anything is
  allocated for them), lengths that are not negative or \code{NaN}. A graph
  is undirected when every arc has its reverse (an edge list, and an
  undirected igraph graph, always are) and, with lengths, the same length
  both ways; otherwise it is directed, and the searches follow its arcs.

  With \code{weights}, the graph is its edges that carry a length, loops
  left out, as no weighted measure reads them. The weighted measures
  (\code{\link{tl_mean_path_length}}, \code{\link{tl_efficiency}},
  \code{\link{tl_local_efficiency}}) use its lengths when their own
  \code{weights} is \code{NULL}, and length 1 with \code{weights = NA};
  the unweighted measures read its edges. A \code{tl_graph} without
  lengths takes \code{weights} in the measures as an igraph graph does (a
  matrix, or one value per listed edge); it carries no strengths, so the
  weighted clustering of a \code{tl_graph} takes a matrix of strengths.

  The native rows live behind an external pointer, shared by every copy
  of the object. \code{saveRDS()} and a \pkg{future} worker receive the
  graph without them (R clears such pointers); the first measure there
  builds them again from the edges, once.

  \code{tl_as_edges()} and \code{as.data.frame()} give the edges once each,
  as node numbers \code{from} and \code{to} (\code{from <= to} for an
  undirected graph), ordered by \code{from} then \code{to}, with a column
  \code{weight} of lengths where the graph has them. \code{tl_as_igraph()}
  (which needs \pkg{igraph}) gives the igraph graph of the same nodes,
  names and edges, the lengths as the edge attribute \code{weight} (which
  \pkg{igraph}'s path functions read as lengths). \code{summary()} gives
  the numbers of nodes, edges, loops and components, the density, the
  degrees and the lengths.
}
\value{
  \code{tl_graph()}: an object of class \code{tl_graph}, a list of
  \code{n}, the 0-based edges \code{from} and \code{to} (each read both
  ways when \code{symmetric} is \code{TRUE}), \code{names},
  \code{lengths} (one per edge, or \code{NULL}), \code{directed} and the
  environment \code{native}; a list edited by hand is refused. The
  conversions: a data frame, a matrix, an igraph graph.
}
\seealso{
  \link{tessaline} for the forms a graph takes; \code{\link{tl_threshold}}.
}
\examples{
set.seed(1)
g <- tl_graph(tl_random_graph(200, 600))
g
summary(g)
tl_components(g)$count
identical(tl_clustering(g), tl_clustering(as.matrix(g)))
head(tl_as_edges(g))

# Kept and read back: the native rows are built again on first use.
file <- tempfile(fileext = ".rds")
saveRDS(g, file)
identical(tl_degree(readRDS(file)), tl_degree(g))
unlink(file)

# An edge list with lengths.
edges <- data.frame(from = c(1, 2, 3), to = c(2, 3, 4))
w <- tl_graph(edges, weights = c(0.5, 1, 2))
tl_mean_path_length(w)
tl_efficiency(w, NA)$efficiency
}
