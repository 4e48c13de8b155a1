degree <- function(adj) {
  adjacency <- check_adjacency(adj)
  n <- nrow(adj)
  per_node(.C("Rkfun", n, adjacency, degree = double(n),
              PACKAGE = "tessaline")$degree, adj)
}

clustering <- function(adj, undefined = NA) {
  adjacency <- check_adjacency(adj)
  if (length(undefined) != 1L ||
      !(is.numeric(undefined) || identical(undefined, NA))) {
    stop("'undefined' must be a single number or NA")
  }
  n <- nrow(adj)
  coefficient <- .C("Rcpfun", n, adjacency, clustering = double(n),
                    PACKAGE = "tessaline")$clustering
  # Every defined coefficient lies in [0, 1], so -1 can only be the mark.
  coefficient[coefficient == -1] <- as.double(undefined)
  per_node(coefficient, adj)
}
