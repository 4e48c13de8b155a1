# The worked examples of tests/cases/node_measures.tsv that are matrices of
# 0 and 1 (the functions refuse other entries): with loops = TRUE the
# functions read the matrix as .C does, and mark -1 as NA; without loops on
# the diagonal, so do the defaults.
test_that("tl_degree and tl_clustering with loops give the worked examples of .C", {
  for (case in read_cases("node_measures")) {
    adj <- case_adjacency(case)
    if (nrow(adj) == 0L || !all(adj %in% 0:1)) next
    degree <- case_numbers(case$degree)
    clustering <- case_numbers(case$clustering)
    clustering[clustering == -1] <- NA_real_
    expect_case_bits(tl_degree(adj, loops = TRUE), degree, case)
    expect_case_bits(tl_clustering(adj, loops = TRUE), clustering, case)
    if (any(diag(adj) != 0L)) next
    expect_case_bits(tl_degree(adj), degree, case)
    expect_case_bits(tl_clustering(adj), clustering, case)
  }
})

test_that("the diagonal counts only with loops = TRUE", {
  hub_loop <- pendant_triangle
  hub_loop[1, 1] <- 1L
  expect_bits(tl_degree(hub_loop), c(3, 2, 2, 1))
  expect_bits(tl_degree(hub_loop, loops = TRUE), c(4, 2, 2, 1))
  expect_bits(tl_clustering(hub_loop), tl_clustering(pendant_triangle))
  # A thresholded correlation matrix has ones all along its diagonal.
  ones <- pendant_triangle
  diag(ones) <- 1L
  expect_bits(tl_clustering(ones), tl_clustering(pendant_triangle))
  expect_bits(tl_degree(ones * 1), tl_degree(pendant_triangle))
  expect_identical(diag(ones), rep(1L, 4))
})

test_that("integer, numeric and logical matrices are the same graph", {
  for (same in list(pendant_triangle * 1, pendant_triangle == 1)) {
    expect_bits(tl_degree(same), tl_degree(pendant_triangle))
    expect_bits(tl_clustering(same), tl_clustering(pendant_triangle))
    expect_bits(tl_efficiency(same), tl_efficiency(pendant_triangle))
  }
})
