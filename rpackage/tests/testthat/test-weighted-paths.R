# Path 1-2-3-4 with lengths 0.1, 0.2, 0.3: the distance matrix and the means
# sum the same lengths in opposite orders, so they differ in the last bit.
tenths <- matrix(0, 4, 4)
tenths[cbind(1:3, 2:4)] <- c(0.1, 0.2, 0.3)
tenths <- tenths + t(tenths)

test_that("mean_path_length gives what .C gives, bit for bit", {
  expect_identical(mean_path_length(path4, tenths),
                   c(0.3333333333333333, 0.26666666666666666, 0.26666666666666666,
                     0.46666666666666673))
  expect_identical(mean_path_length(path4, tenths),
                   native("Rlpfun", 4L, as.integer(path4), as.double(tenths),
                          mean_path_length = double(4))$mean_path_length)
  expect_identical(mean_path_length(with_isolated), c(1.5, 1, 1.5, -1))
})

test_that("unit weights are the default", {
  ones <- matrix(1, 4, 4)
  expect_identical(mean_path_length(with_isolated), mean_path_length(with_isolated, ones))
  expect_identical(efficiency(with_isolated), efficiency(with_isolated, ones))
})

test_that("efficiency returns the distance matrix, the means and the efficiency of .C", {
  raw <- native("Refficiencyfun", 4L, as.integer(path4), as.double(tenths),
                mean_path_length = double(4), efficiency = double(1),
                distances = double(16))
  got <- efficiency(path4, tenths)
  expect_identical(got$distances, matrix(raw$distances, 4, 4))
  expect_identical(got$mean_path_length, raw$mean_path_length)
  expect_identical(got$efficiency, 4.222222222222222)
  expect_identical(got$distances[1, 4], 0.6000000000000001)
  expect_identical(got$distances[4, 1], 0.6)
  expect_identical(efficiency(with_isolated)$distances[4, ], c(1e5, 1e5, 1e5, 0))
  expect_identical(efficiency(matrix(0L, 1, 1))$efficiency, NaN)
})
