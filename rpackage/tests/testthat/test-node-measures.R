test_that("tl_degree and tl_clustering with loops give what .C gives", {
  hub_loop <- pendant_triangle
  hub_loop[1, 1] <- 1L
  for (adj in list(path4, star, pendant_triangle, fan, hub_loop)) {
    n <- nrow(adj)
    expect_bits(tl_degree(adj, loops = TRUE), native("Rkfun", n, as.integer(adj), degree = double(n))$degree)
    raw <- native("Rcpfun", n, as.integer(adj), clustering = double(n))$clustering
    expect_bits(tl_clustering(adj, loops = TRUE), replace(raw, raw == -1, NA_real_))
  }
  expect_bits(tl_degree(pendant_triangle), c(3, 2, 2, 1))
  expect_bits(tl_clustering(pendant_triangle), c(0.3333333333333333, 1, 1, NA))
  expect_bits(tl_clustering(star5), c(0, NA, NA, NA, NA))
})

test_that("the diagonal counts only with loops = TRUE", {
  hub_loop <- pendant_triangle
  hub_loop[1, 1] <- 1L
  expect_bits(tl_degree(hub_loop), c(3, 2, 2, 1))
  expect_bits(tl_degree(hub_loop, loops = TRUE), c(4, 2, 2, 1))
  expect_bits(tl_clustering(hub_loop), tl_clustering(pendant_triangle))
  expect_bits(tl_clustering(hub_loop, loops = TRUE), c(0.6666666666666666, 1, 1, NA))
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
