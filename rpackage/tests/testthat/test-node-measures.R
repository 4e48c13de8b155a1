test_that("degree and clustering give what .C gives", {
  for (adj in list(path4, star, pendant_triangle, fan)) {
    n <- nrow(adj)
    expect_identical(degree(adj),
                     native("Rkfun", n, as.integer(adj), degree = double(n))$degree)
    expect_identical(clustering(adj, undefined = -1),
                     native("Rcpfun", n, as.integer(adj), clustering = double(n))$clustering)
  }
  expect_identical(degree(pendant_triangle), c(3, 2, 2, 1))
  expect_identical(clustering(pendant_triangle), c(0.3333333333333333, 1, 1, NA))
  expect_identical(clustering(pendant_triangle, undefined = -1), c(0.3333333333333333, 1, 1, -1))
})

test_that("integer, numeric and logical matrices are the same graph", {
  as_numeric <- pendant_triangle * 1
  as_logical <- pendant_triangle == 1
  expect_identical(degree(as_numeric), degree(pendant_triangle))
  expect_identical(degree(as_logical), degree(pendant_triangle))
  expect_identical(clustering(as_logical), clustering(pendant_triangle))
})
