# The unit-length efficiency of a matrix of hop distances (Inf where no
# path), in the order the package sums it: the ordered pairs at each hop
# count h, counted exactly, and the running sum over h ascending of
# count / h, divided once by n (n - 1). The diagonal's 0 is no hop count,
# and a count of 0 adds 0, which leaves the sum's bits as they were.
hop_count_efficiency <- function(distances) {
  n <- nrow(distances)
  counts <- tabulate(as.integer(distances[is.finite(distances)]))
  sum <- 0
  for (h in seq_along(counts)) sum <- sum + counts[[h]] / h
  sum / (n * (n - 1))
}
