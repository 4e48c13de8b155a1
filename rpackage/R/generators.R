# Below two nodes, or with no edge asked for, a graph is all zeros; the
# native generators take n >= 2 and at least one edge.
empty_graph <- function(n) matrix(0L, n, n)

tl_ring_lattice <- function(n, m) {
  call <- sys.call()
  n <- check_count(n, "n", 0L, max_nodes, call)
  m <- check_count(m, "m", 0L, n * (n - 1) / 2, call)
  if (m == 0L) return(empty_graph(n))
  .Call(C_ring_lattice, n, m)
}

tl_random_graph <- function(n, m) {
  call <- sys.call()
  n <- check_count(n, "n", 0L, max_nodes, call)
  m <- check_count(m, "m", 0L, n * (n - 1) / 2, call)
  if (m == 0L) return(empty_graph(n))
  .Call(C_random_graph, n, as.double(m))
}
