# Units of work on futures: a lost future is run again with the same
# inputs, an error of the computation ends the call at once and cancels the
# rest, and a checkpoint keeps what finished. Each unit here is a function
# of its own index, so a rerun gives the same value; the lost futures are
# made by a unit that kills its own worker the first time it runs.

run_units <- tessaline:::run_units

# A unit that kills its worker (SIGKILL, as the system's memory killer
# would) on its first run when i is in `lose`, and counts its runs in files
# under dir, so the test sees how often each ran.
losing_unit <- function(i, dir, lose, always = FALSE) {
  mark <- file.path(dir, sprintf("unit-%d-run-%s", i, basename(tempfile(""))))
  first <- !length(list.files(dir, sprintf("^unit-%d-run-", i)))
  file.create(mark)
  if (i %in% lose && (first || always)) tools::pskill(Sys.getpid(), tools::SIGKILL)
  if (i == 0L) stop("no unit 0")
  i * 10L
}
runs <- function(dir, i) length(list.files(dir, sprintf("^unit-%d-run-", i)))

# The plans whose workers are processes of this machine that a unit can
# lose: persistent workers, and forks of this session where it can fork.
local_plans <- list(multisession = function() future::plan(future::multisession, workers = 2L),
                    multicore = function() future::plan(future::multicore, workers = 2L))
if (!future::supportsMulticore()) local_plans$multicore <- NULL

# Warnings and messages a block raises, apart from those it is expected to
# raise (class keep), and after it a garbage collection, which runs the
# finalizers of the futures it left: a failed future must not speak up
# later, in another call.
stray <- function(expr, keep = "tl_retry") {
  said <- character()
  note <- function(c) {
    if (!inherits(c, keep)) said <<- c(said, conditionMessage(c))
    if (inherits(c, "warning")) invokeRestart("muffleWarning") else invokeRestart("muffleMessage")
  }
  withCallingHandlers({
    tryCatch(expr, error = function(e) NULL)
    gc()
  }, warning = note, message = note)
  said
}

# Whether process pid runs (a zombie, killed but not yet reaped by its
# parent, does not).
alive <- function(pid) {
  status <- file.path("/proc", pid, "status")
  if (!dir.exists("/proc/self")) return(isTRUE(tools::pskill(pid, 0L)))
  file.exists(status) && !any(grepl("^State:\\s+Z", readLines(status, warn = FALSE)))
}

for (plan_name in names(local_plans)) {
  test_that(sprintf("on %s, a unit whose worker dies runs again, and the plan works afterwards", plan_name), {
    skip_on_cran()
    old <- local_plans[[plan_name]]()
    on.exit(future::plan(old), add = TRUE)
    dir <- tempfile("units")
    dir.create(dir)
    got <- NULL
    expect_message(got <- run_units(as.list(1:4), losing_unit, list(dir = dir, lose = 2L)),
                   "unit 2 is run again \\(retry 1 of 2\\): its worker died", class = "tl_retry")
    expect_identical(got, as.list(c(10L, 20L, 30L, 40L)))
    expect_identical(vapply(1:4, runs, 0L, dir = dir), c(1L, 2L, 1L, 1L))
    # The next call on the same plan finds live, free workers.
    expect_identical(future::nbrOfFreeWorkers(), 2L)
    expect_identical(future::value(future::future(6L * 7L)), 42L)

    # Retries spent: the error names the unit, the cause and the remedies,
    # and the dead workers leave nothing to say afterwards.
    again <- tempfile("units")
    dir.create(again)
    said <- stray(expect_error(run_units(as.list(1:3), losing_unit, list(dir = again, lose = 3L, always = TRUE),
                                         retries = 1L),
                               "unit 3 was lost: its worker died, and its 1 retry was spent.*retries =.*checkpoint ="))
    expect_identical(said, character())
    expect_identical(runs(again, 3L), 2L)
    expect_identical(future::nbrOfFreeWorkers(), 2L)
    expect_identical(future::value(future::future(1L)), 1L)
  })

  test_that(sprintf("on %s, an error of the computation is not retried and stops the units still running",
                    plan_name), {
    skip_on_cran()
    old <- local_plans[[plan_name]]()
    on.exit(future::plan(old), add = TRUE)
    dir <- tempfile("units")
    dir.create(dir)
    slow_or_failing <- function(i, dir) {
      writeLines(as.character(Sys.getpid()), file.path(dir, sprintf("unit-%d-run-1", i)))
      if (i == 2L) {
        # Unit 1 is running by the time unit 2 fails.
        while (!file.exists(file.path(dir, "unit-1-run-1"))) Sys.sleep(0.02)
        stop("bad input in unit two")
      }
      Sys.sleep(60)
      i
    }
    started <- Sys.time()
    said <- stray(expect_error(run_units(as.list(1:2), slow_or_failing, list(dir = dir),
                                         describe = function(i) sprintf("network[[%d]]", i)),
                               "^network\\[\\[2\\]\\]: bad input in unit two$"))
    expect_identical(said, character())
    expect_identical(runs(dir, 2L), 1L)
    # Unit 1's worker was stopped, not left sleeping: its process is gone
    # and a new future starts at once on free workers.
    Sys.sleep(0.2)
    expect_false(alive(as.integer(readLines(file.path(dir, "unit-1-run-1")))))
    expect_identical(future::nbrOfFreeWorkers(), 2L)
    expect_identical(future::value(future::future(3L)), 3L)
    expect_lt(as.double(Sys.time() - started, units = "secs"), 30)
  })
}

test_that("on multisession, a worker that died while idle loses the unit launched on it, not the call", {
  skip_on_cran()
  old <- local_plans$multisession()
  on.exit(future::plan(old), add = TRUE)
  # Launching a future on a persistent worker first clears what it holds
  # of the last one: a worker killed since fails there, before the unit
  # has run at all.
  idle_workers <- function() {
    started <- lapply(1:2, function(i) future::future({
      Sys.sleep(0.5)
      Sys.getpid()
    }))
    vapply(started, future::value, 0L)
  }
  tools::pskill(idle_workers()[[1L]], tools::SIGKILL)
  Sys.sleep(0.3)
  said <- stray(expect_error(run_units(as.list(1:3), function(i) i * 10L, list(), retries = 0L),
                             "^unit 1 was lost: its worker died, and its 0 retries were spent"))
  expect_identical(said, character())
  expect_identical(future::nbrOfFreeWorkers(), 2L)
  tools::pskill(idle_workers()[[2L]], tools::SIGKILL)
  Sys.sleep(0.3)
  got <- NULL
  expect_message(got <- run_units(as.list(1:3), function(i) i * 10L, list()),
                 "unit 2 is run again \\(retry 1 of 2\\): its worker died", class = "tl_retry")
  expect_identical(got, list(10L, 20L, 30L))
  expect_identical(future::value(future::future(42L)), 42L)
})

test_that("a checkpoint keeps every finished unit, serves a rerun and refuses another call's", {
  networks <- lapply(1:3, function(i) {
    set.seed(i)
    tl_random_graph(40L, 120L)
  })
  clean <- as.data.frame(tl_small_world(networks, nrand = 3, seed = 5, lattice = "none"))
  dir <- tempfile("checkpoint")
  expect_identical(as.data.frame(tl_small_world(networks, nrand = 3, seed = 5, lattice = "none",
                                                checkpoint = dir)), clean)
  units <- list.files(dir, "^unit-")
  expect_length(units, 3L)
  # A unit lost half-way (its temporary file left behind) and one whose file
  # was cut short are computed again; the rest are read back.
  file.create(file.path(dir, ".partial-leftover"))
  writeBin(as.raw(1:3), file.path(dir, units[[2L]]))
  expect_identical(as.data.frame(tl_small_world(networks, nrand = 3, seed = 5, lattice = "none",
                                                checkpoint = dir)), clean)
  expect_error(tl_small_world(networks, nrand = 3, seed = 6, lattice = "none", checkpoint = dir),
               "'checkpoint' directory .* holds the results of another call")
  expect_error(tl_small_world(networks[1:2], nrand = 3, seed = 5, lattice = "none",
                              checkpoint = file.path(dir, units[[1L]])), "names a file, not a directory")
  expect_error(tl_small_world(networks, nrand = 3, retries = -1), "'retries' must be a single whole number")

  # A split path length keeps its source ranges the same way.
  ranges <- tempfile("checkpoint")
  expect_identical(tl_path_length(networks[[1L]], split = 3L, checkpoint = ranges), tl_path_length(networks[[1L]]))
  expect_length(list.files(ranges, "^unit-"), 3L)
})
