# Mean weighted path length, distance matrix and global efficiency through .C,
# on the worked examples of tests/cases/weighted_paths.tsv (NAOK, for the
# lengths NaN and Inf among them).

mean_paths <- function(adjacency, weights, n = nrow(weights)) {
  slots <- max(n, 0L)
  out <- .C("Rlpfun", as.integer(n), as.integer(adjacency), as.double(weights), mean = guarded_double(slots),
            NAOK = TRUE)$mean
  without_sentinels(out, slots)
}
efficiency <- function(adjacency, weights, n = nrow(weights)) {
  slots <- max(n, 0L)
  out <- .C("Refficiencyfun", as.integer(n), as.integer(adjacency), as.double(weights), mean = guarded_double(slots),
            efficiency = guarded_double(1L), distances = guarded_double(slots * slots), NAOK = TRUE)
  list(mean = without_sentinels(out$mean, slots), efficiency = without_sentinels(out$efficiency, 1L),
       distances = matrix(without_sentinels(out$distances, slots * slots), slots, slots))
}

test_that("Rlpfun and Refficiencyfun on the worked examples", {
  for (case in read_cases("weighted_paths")) {
    n <- as.integer(case$n)
    adjacency <- case_adjacency(case)
    weights <- case_matrix(case$weights, n)
    want_mean <- case_numbers(case$mean_path_length)
    expect_case_bits(mean_paths(adjacency, weights, n = n), want_mean, case)
    e <- efficiency(adjacency, weights, n = n)
    expect_case_bits(e$mean, want_mean, case)
    expect_case_bits(e$efficiency, case_numbers(case$efficiency), case)
    expect_case_bits(e$distances, case_matrix(case$distances, n), case)
  }
})
