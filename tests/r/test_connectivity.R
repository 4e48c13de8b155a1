# ij, the hop search, components and characteristic path length through .C.

path4 <- edges_adjacency(4L, list(c(0, 1), c(1, 2), c(2, 3)))
two_parts <- edges_adjacency(5L, list(c(0, 1), c(2, 3), c(2, 4)))
with_isolated <- edges_adjacency(4L, list(c(0, 1), c(1, 2)))
fan <- edges_adjacency(4L, list(c(0, 1), c(2, 0), c(2, 3)), directed = TRUE)
star_hub0 <- edges_adjacency(4L, list(c(0, 1), c(0, 2), c(0, 3)))

# ij and reachable_component take their arguments by value, for native
# callers; .C would hand them addresses. From R they are only resolvable.
for (name in c("ij", "reachable_component")) expect_true_that(paste(name, "is loaded"), is.loaded(name))

reachable <- function(node, n, adjacency) {
  out <- .C("Rreachable_component", as.integer(node), as.integer(n), adjacency,
            result = guarded_double(n + 1L))$result
  expect_sentinels(sprintf("Rreachable_component node %d", node), out, n + 1L)
}
expect_bits("Rreachable_component path node 1", reachable(1L, 4L, path4), c(1, 1, 1, 1, 2.0))
expect_bits("Rreachable_component path node 2", reachable(2L, 4L, path4), c(1, 1, 1, 1, 1.3333333333333333))
expect_bits("Rreachable_component two parts", reachable(4L, 5L, two_parts), c(0, 0, 1, 1, 1, 1.5))
expect_bits("Rreachable_component isolated", reachable(4L, 4L, with_isolated), c(0, 0, 0, 1, -1.0))
expect_bits("Rreachable_component directed", reachable(1L, 4L, fan), c(1, 1, 0, 0, 1.0))
expect_bits("Rreachable_component node out of range", reachable(7L, 4L, path4), c(0, 0, 0, 0, -1.0))
expect_bits("Rreachable_component entries of 2", reachable(1L, 2L, c(0L, 2L, 2L, 0L)), c(1, 0, -1.0))

components <- function(n, adjacency) {
  out <- .C("Rconnex_components", as.integer(n), adjacency, result = guarded_double(n + 3L, fill = -1))$result
  expect_sentinels(sprintf("Rconnex_components n = %d", n), out, n + 3L)
}
expect_bits("Rconnex_components path", components(4L, path4), c(1, 1, 1, 1, 1, 4, 1))
expect_bits("Rconnex_components larger second", components(5L, two_parts), c(1, 1, 3, 3, 3, 3, 3, 2))
expect_bits("Rconnex_components isolated", components(4L, with_isolated), c(1, 1, 1, 4, 1, 3, 2))
expect_bits("Rconnex_components directed", components(4L, fan), c(3, 3, 3, 3, 3, 4, 2))
expect_bits("Rconnex_components empty", components(0L, integer(0)), c(-1, 0, 0))

path_length <- function(node, n, size, adjacency) {
  out <- .C("Rcharac_path_length", as.integer(node), as.integer(n), as.integer(size), adjacency,
            result = guarded_double(1L))$result
  expect_sentinels(sprintf("Rcharac_path_length node %d", node), out, 1L)
}
expect_bits("Rcharac_path_length path", path_length(1L, 4L, 4L, path4), 1.6666666666666665)
expect_bits("Rcharac_path_length star order", path_length(1L, 4L, 4L, star_hub0), 1.5000000000000002)
expect_bits("Rcharac_path_length larger part", path_length(3L, 5L, 3L, two_parts), 1.3333333333333333)
expect_bits("Rcharac_path_length isolated / 2", path_length(4L, 4L, 2L, with_isolated), -0.5)
expect_bits("Rcharac_path_length isolated / 0", path_length(4L, 4L, 0L, with_isolated), -Inf)
expect_bits("Rcharac_path_length zero divisor", path_length(1L, 4L, 0L, path4), Inf)
expect_bits("Rcharac_path_length directed", path_length(3L, 4L, 4L, fan), 0.5833333333333333)
expect_bits("Rcharac_path_length empty", path_length(1L, 0L, 1L, integer(0)), -1.0)

# The typical chain: the largest component feeds the path length.
cc <- components(5L, two_parts)
expect_bits("components feed path length", path_length(cc[6L], 5L, cc[7L], two_parts), 1.3333333333333333)

# Scalars are read, never written.
args <- .C("Rconnex_components", n = 4L, path4, result = double(7L))
expect_bits("n_nodes unchanged", args$n, 4L)
