# The reference graphs run wherever future::plan() sends them; each draws
# from its own stream, so the result is the same to the last bit
# sequentially, on 8 local workers and on a 2-node PSOCK cluster.

test_that("tl_small_world gives identical results sequentially, on 8 workers and on a PSOCK cluster", {
  skip_on_cran()
  skip_if_not_installed("future")
  skip_if_not_installed("parallel")
  set.seed(7)
  a <- sw_gnm(80L, 240L)
  run <- function() {
    set.seed(2024)
    sw_comparable(tl_small_world(a, nrand = 16, efficiency = TRUE))
  }
  old <- future::plan(future::sequential)
  on.exit(future::plan(old), add = TRUE)
  sequential <- run()

  future::plan(future::multisession, workers = 8L)
  local <- run()

  cluster <- parallel::makePSOCKcluster(2L)
  on.exit(parallel::stopCluster(cluster), add = TRUE)
  # A plain PSOCK worker starts from the default library paths; give it ours
  # so that it finds this package where the test installed it.
  parallel::clusterCall(cluster, function(paths) .libPaths(paths), .libPaths())
  future::plan(future::cluster, workers = cluster)
  psock <- run()
  future::plan(future::sequential)

  expect_identical(local, sequential)
  expect_identical(psock, sequential)
  # The references did come from more than one process.
  expect_gt(length(unique(sequential$random$graphs$C)), 1L)
})
