\name{tl_threads}
\alias{tl_threads}
\title{Threads for the Measures}
\description{
  Gets or sets the number of threads that the measures of the package use
  by default: the option \code{tessaline.threads}.
}
\usage{
tl_threads(threads = NULL)
}
\arguments{
  \item{threads}{\code{NULL} to get the current number, or a whole number
    from 1 to 1024 to set it.}
}
\details{
  The default is one thread, however many cores the machine has: set more
  with \code{tl_threads(4)} or \code{options(tessaline.threads = 4)}, or
  give a \code{threads} argument to one call of
  \code{\link{tl_path_length}}, \code{\link{tl_clustering}},
  \code{\link{tl_mean_path_length}} or \code{\link{tl_efficiency}}.

  Every result is the same to the last bit at every number of threads. A
  call with too little work to gain from all of them uses fewer (on one
  thread a call of a few million steps, a few milliseconds, runs as fast as
  on several, whose start-up costs about as much).
  Threads live only for one call, so forked processes (as
  \code{parallel::mclapply} makes) are safe. A call on several threads
  still stops soon after an interrupt.
}
\value{
  \code{tl_threads()} gives the current number; \code{tl_threads(threads)}
  sets it and gives the previous number invisibly.
}
\examples{
tl_threads()
old <- tl_threads(2)
tl_clustering(tl_ring_lattice(200, 800))[1:3]
tl_threads(old)
}
