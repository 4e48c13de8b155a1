# Degree and clustering coefficient through .C, on the worked examples of
# tests/cases/node_measures.tsv (n of 0 or less writes nothing).

degree <- function(n, adjacency) {
  out <- .C("Rkfun", as.integer(n), as.integer(adjacency), degree = guarded_double(max(n, 0L)))$degree
  without_sentinels(out, max(n, 0L))
}
clustering <- function(n, adjacency) {
  out <- .C("Rcpfun", as.integer(n), as.integer(adjacency), clustering = guarded_double(max(n, 0L)))$clustering
  without_sentinels(out, max(n, 0L))
}

test_that("Rkfun and Rcpfun on the worked examples", {
  for (case in read_cases("node_measures")) {
    n <- as.integer(case$n)
    adjacency <- case_adjacency(case)
    expect_case_bits(degree(n, adjacency), case_numbers(case$degree), case)
    expect_case_bits(clustering(n, adjacency), case_numbers(case$clustering), case)
  }
})
