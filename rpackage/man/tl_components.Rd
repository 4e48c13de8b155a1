\name{tl_components}
\alias{tl_components}
\title{Connected Components}
\description{
  A component label for every node, the largest component and the number of
  components.
}
\usage{
tl_components(adj, nodes = NULL)
}
\arguments{
  \item{adj}{the graph, in any of the forms of \link{tessaline}.}
  \item{nodes}{the number of nodes when \code{adj} is an edge list; by
    default its largest node number. Only for an edge list.}
}
\details{
  Nodes are taken in ascending order; each node that no earlier search
  reached starts a search, and every node that search reaches gets the
  start node's number as its label. For a symmetric matrix (an undirected
  graph) these are the connected components, each labelled by its
  lowest-numbered node. For a directed graph a node's label is that of the
  last search that reached it, and \code{count} is the number of searches.
}
\value{
  A list with
  \item{membership}{the label of every node (an integer), named after the
    nodes where the graph names them; an isolated node is its own
    component.}
  \item{largest}{the label of the largest component (the first of equal
    size); \code{NA} for a graph of no nodes.}
  \item{largest_size}{its number of nodes.}
  \item{count}{the number of components.}
}
\seealso{\code{\link{tl_path_length}} of the largest component.}
\examples{
adj <- matrix(0L, 5, 5)
adj[1, 2] <- adj[2, 1] <- 1L
adj[3, 4] <- adj[4, 3] <- adj[4, 5] <- adj[5, 4] <- 1L
tl_components(adj, nodes = NULL)
}
