mean_path_length <- function(adj, weights = NULL) {
  adjacency <- check_adjacency(adj)
  n <- nrow(adj)
  lengths <- check_weights(weights, n)
  per_node(.C("Rlpfun", n, adjacency, lengths, mean_path_length = double(n),
              PACKAGE = "tessaline")$mean_path_length, adj)
}

efficiency <- function(adj, weights = NULL) {
  adjacency <- check_adjacency(adj)
  n <- nrow(adj)
  lengths <- check_weights(weights, n)
  out <- .C("Refficiencyfun", n, adjacency, lengths,
            mean_path_length = double(n), efficiency = double(1L),
            distances = double(n * n), PACKAGE = "tessaline")
  distances <- matrix(out$distances, n, n)
  names <- node_names(adj)
  if (!is.null(names)) dimnames(distances) <- list(names, names)
  list(distances = distances,
       mean_path_length = per_node(out$mean_path_length, adj),
       efficiency = out$efficiency)
}
