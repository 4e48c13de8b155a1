test_that("the thread option is 1 unless set, and tl_threads sets it", {
  old <- options(tessaline.threads = NULL)
  on.exit(options(old))
  expect_identical(tl_threads(), 1L)
  expect_identical(tl_threads(3), 1L)
  expect_identical(getOption("tessaline.threads"), 3L)
  expect_identical(tl_threads(), 3L)
  options(tessaline.threads = "many")
  expect_error(tl_threads(), "'getOption\\(\"tessaline.threads\"\\)' must be a single whole number")
})

test_that("every threaded measure gives the same bits at 1 and 4 threads", {
  # Large enough that every measure shares its work out: calls too small to
  # gain from threads run on one.
  adj <- gnp(2000, 0.05, seed = 13)
  lengths <- matrix(runif(2000 * 2000), 2000)
  lengths <- lengths + t(lengths)
  measures <- function(threads) {
    list(tl_path_length(adj, threads = threads), tl_path_length(adj, node = 5, threads = threads),
         tl_clustering(adj, threads = threads), tl_mean_path_length(adj, lengths, threads = threads),
         tl_efficiency(adj, lengths, threads = threads), tl_efficiency(adj, threads = threads))
  }
  one <- measures(1)
  expect_bits(measures(4), one)
  old <- options(tessaline.threads = 4)
  on.exit(options(old))
  expect_bits(measures(tl_threads()), one)
})
