# The networks and their references run wherever future::plan() sends them;
# each draws from its own stream of the seed, so the result is the same to
# the last bit sequentially, on local workers, on a PSOCK cluster and inside
# an outer future_lapply whose futures set seeds of their own.

test_that("a cohort and a single network give identical results on every plan", {
  skip_on_cran()
  networks <- cohort_networks(3L, c(0.2, 0.3))
  labels <- data.frame(subject = rep(1:3, each = 2L))
  single <- function() sw_comparable(tl_small_world(networks[[2L]], nrand = 24, seed = 3, lattice = "none",
                                                    efficiency = TRUE))
  old <- future::plan(future::sequential)
  on.exit(future::plan(old), add = TRUE)
  base <- cohort_frame(networks, labels)
  base_single <- single()
  parts <- c("sigma", "omega", "network", "random")
  base_two <- tl_small_world(networks[[2L]], nrand = 2, seed = 3, lattice = "none", threads = 3)[parts]

  warned <- cohort_warnings(warned_cohort())
  future::plan(future::multisession, workers = 2L)
  expect_identical(cohort_frame(networks, labels), base)
  # The workers' warnings come back into the result, with one warning.
  on_workers <- cohort_warnings(warned_cohort())
  expect_identical(on_workers$messages, warned$messages)
  expect_identical(as.data.frame(on_workers$value), as.data.frame(warned$value))
  expect_identical(single(), base_single)
  # Each chunk of references ran on a worker: the plan was used.
  pids <- future.apply::future_lapply(1:2, function(i) Sys.getpid(), future.chunk.size = 1L)
  expect_false(Sys.getpid() %in% unlist(pids))
  # Progress comes back from the workers: one step per network.
  old_options <- options(progressr.enable = TRUE)
  on.exit(options(old_options), add = TRUE)
  steps <- function(code) {
    count <- 0
    progressr::with_progress(
      withCallingHandlers(code, progression = function(condition) {
        if (identical(condition$type, "update")) count <<- count + condition$amount
      }),
      handlers = progressr::handler_void())
    count
  }
  expect_identical(steps(tl_small_world(networks[1:3], nrand = 2, seed = 1, lattice = "none")), 3)
  # Two references of a single network are two chunks, one per worker, with
  # the bits of one batch of both on three threads.
  expect_identical(steps(two <- tl_small_world(networks[[2L]], nrand = 2, seed = 3, lattice = "none")), 2)
  expect_identical(two[parts], base_two)
  # Inside an outer future_lapply, whose futures set L'Ecuyer seeds of their
  # own; the inner calls run sequentially on its workers.
  outer <- future.apply::future_lapply(1:2, function(i) cohort_frame(networks, labels), future.seed = TRUE,
                                       future.packages = "tessaline",
                                       future.globals = list(cohort_frame = cohort_frame, networks = networks,
                                                             labels = labels))
  expect_identical(outer[[1L]], base)
  expect_identical(outer[[2L]], base)

  cluster <- parallel::makePSOCKcluster(2L)
  on.exit(parallel::stopCluster(cluster), add = TRUE)
  # A plain PSOCK worker starts from the default library paths; give it ours
  # so that it finds this package where the test installed it.
  parallel::clusterCall(cluster, function(paths) .libPaths(paths), .libPaths())
  future::plan(future::cluster, workers = cluster)
  expect_identical(single(), base_single)
  future::plan(future::sequential)
})
