reachable <- function(adj, node) {
  adjacency <- check_adjacency(adj, nonempty = TRUE)
  n <- nrow(adj)
  node <- check_count(node, "node", 1L, n)
  result <- .C("Rreachable_component", node, n, adjacency,
               result = double(n + 1L), PACKAGE = "tessaline")$result
  flags <- per_node(result[seq_len(n)], adj)
  list(reached = which(flags == 1), mean_distance = result[[n + 1L]])
}

components <- function(adj) {
  adjacency <- check_adjacency(adj)
  n <- nrow(adj)
  result <- .C("Rconnex_components", n, adjacency,
               result = double(n + 3L), PACKAGE = "tessaline")$result
  list(membership = per_node(as.integer(result[seq_len(n)]), adj),
       largest = as.integer(result[[n + 1L]]),
       largest_size = as.integer(result[[n + 2L]]),
       count = as.integer(result[[n + 3L]]))
}

path_length <- function(adj, node = NULL, size = NULL) {
  adjacency <- check_adjacency(adj, nonempty = TRUE)
  n <- nrow(adj)
  if (is.null(node)) {
    largest <- components(adj)
    node <- largest$largest
    if (is.null(size)) size <- largest$largest_size
  } else {
    node <- check_count(node, "node", 1L, n)
  }
  if (is.null(size)) {
    size <- length(reachable(adj, node)$reached)
  }
  size <- check_count(size, "size", 1L, n)
  .C("Rcharac_path_length", node, n, size, adjacency,
     result = double(1L), PACKAGE = "tessaline")$result
}
