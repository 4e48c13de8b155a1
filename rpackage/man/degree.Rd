\name{degree}
\alias{degree}
\title{Degree of Every Node}
\description{
  The number of edges leaving every node: the entries equal to 1 in its row
  of the adjacency matrix.
}
\usage{
degree(adj)
}
\arguments{
  \item{adj}{a square adjacency matrix of 0 and 1 (integer, numeric or
    logical).}
}
\details{
  The diagonal is counted: a self-loop adds one to the degree of its node.
  For a matrix that is not symmetric this is the out-degree.
}
\value{A numeric vector of whole numbers, one per node, named after the
  nodes where \code{adj} names them.}
\seealso{\code{\link{clustering}}}
\examples{
adj <- rbind(c(0, 1, 1, 1),
             c(1, 0, 1, 0),
             c(1, 1, 0, 0),
             c(1, 0, 0, 0))
degree(adj)
}
