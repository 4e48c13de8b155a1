# The unit-length efficiency of a matrix of hop distances (Inf where no
# path), in the order the package sums it: the ordered pairs at each hop
# count h, counted exactly, and the running sum over h ascending of
# count / h, divided once by n (n - 1).
hop_count_efficiency <- function(distances) {
  n <- nrow(distances)
  hops <- distances[row(distances) != col(distances) & is.finite(distances)]
  counts <- table(hops)
  sum <- 0
  for (h in names(counts)[order(as.numeric(names(counts)))]) sum <- sum + counts[[h]] / as.numeric(h)
  sum / (n * (n - 1))
}
