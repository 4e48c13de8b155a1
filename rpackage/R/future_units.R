# Units of work run as futures so that a lost future loses nothing: a
# cohort's networks, a network's chunks of references, the source ranges of
# a split path length. Each unit is a value that holds everything its result
# depends on (its edges and its stream), so running it again gives the same
# bits; that is what makes a retry, or a result read back from a
# checkpoint, identical to a clean run.
#
# A future fails in one of two ways. Its computation raised an error (bad
# input, the library out of memory): that error is the answer, and running
# the unit again would raise it again, so it ends the call. Or the future
# itself was lost (its worker died, its batchtools job was cancelled,
# expired, or hit its time or memory limit): future signals those as a
# FutureError, and the unit runs again, up to `retries` times. A lost
# worker leaves a plan of persistent workers broken for every later call,
# so the plan is set again before the unit is resubmitted.
#
# When the call ends early (an error that is not retried, retries spent, an
# interrupt), every future of the call still queued or running is
# cancelled: batchtools jobs are killed and their registries removed, local
# workers are stopped and the plan set again, so the next call starts on
# free workers.

# The units' results, in order. FUN(unit, ...) with args; describe(i) names
# unit i in a message ("network[[3]] (subject = s3)"); future_args are
# future_lapply()'s arguments the caller passed on (label, chunk size,
# scheduling); a checkpoint directory, when given, keeps each finished
# unit's result and supplies those of an earlier run of the same call.
run_units <- function(units, FUN, args, future_args = list(), retries = 2L, checkpoint = NULL,
                      describe = function(i) sprintf("unit %d", i), call = NULL) {
  count <- length(units)
  results <- vector("list", count)
  done <- logical(count)
  store <- if (!is.null(checkpoint)) checkpoint_open(checkpoint, checkpoint_key(FUN, args), units, call)
  if (!is.null(store)) {
    for (i in seq_len(count)) {
      value <- checkpoint_read(store, i)
      if (!is.null(value)) {
        results[i] <- list(value$result)
        done[[i]] <- TRUE
      }
    }
  }
  keep <- function(i, value) {
    results[i] <<- list(value)
    done[[i]] <<- TRUE
    if (!is.null(store)) checkpoint_write(store, i, value)
  }
  todo <- which(!done)
  if (!length(todo)) return(results)
  if (inherits(future::plan("next"), "sequential")) {
    # No future to lose: the units run here, one after the other, each
    # kept as it finishes.
    for (i in todo) keep(i, do.call(FUN, c(list(units[[i]]), args)))
    return(results)
  }
  run_futures(units, FUN, args, future_args, retries, todo, keep, describe)
  results
}

# The futures of the units still to do, in groups of future_lapply()'s
# chunking (one unit per future unless the caller asked otherwise), each
# group resubmitted when its future is lost.
run_futures <- function(units, FUN, args, future_args, retries, todo, keep, describe) {
  groups <- unit_groups(todo, future_args)
  label <- future_args$future.label
  queue <- seq_along(groups)
  tries <- integer(length(groups))
  running <- list()
  finished <- FALSE
  on.exit(if (!finished) cancel_futures(running), add = TRUE)
  # The future is made lazily and held before it is launched: a batchtools
  # job is submitted inside run(), and an interrupt there must still find
  # the future (and its registry, which knows the job) to cancel.
  launch <- function(g) {
    f <- future::future(
      quote(lapply(units, function(unit) do.call(FUN, c(list(unit), args)))), substitute = FALSE,
      globals = list(units = units[groups[[g]]], FUN = FUN, args = args), packages = "tessaline",
      seed = NULL, lazy = TRUE, label = if (!is.null(label)) sprintf(label, g))
    running[[as.character(g)]] <<- f
    future::run(f)
  }
  withCallingHandlers({
    while (length(queue) || length(running)) {
      while (length(queue) && future::nbrOfFreeWorkers() > 0L) {
        launch(queue[[1L]])
        queue <- queue[-1L]
      }
      # Asking whether a future is done can itself find it lost.
      polled <- lapply(running, function(f) tryCatch(future::resolved(f), FutureError = function(e) e))
      ready <- names(running)[!vapply(polled, isFALSE, TRUE)]
      if (!length(ready)) {
        Sys.sleep(0.02)
        next
      }
      lost <- FALSE
      for (id in ready) {
        g <- as.integer(id)
        f <- running[[id]]
        running[[id]] <- NULL
        outcome <- if (inherits(polled[[id]], "FutureError")) list(lost = polled[[id]]) else
          tryCatch(list(value = future::value(f)), FutureError = function(e) list(lost = e),
                   error = function(e) list(error = e))
        if (!is.null(outcome$lost)) {
          cause <- lost_cause(f, outcome$lost)
          forget_future(f)
          tries[[g]] <- tries[[g]] + 1L
          if (tries[[g]] > retries) stop(lost_error(describe(groups[[g]][[1L]]), cause, retries))
          announce_retry(describe(groups[[g]][[1L]]), cause, tries[[g]], retries, args$progress)
          queue <- c(g, queue)
          lost <- TRUE
        } else if (!is.null(outcome$error)) {
          stop(unit_error(describe(groups[[g]][[1L]]), outcome$error))
        } else {
          for (k in seq_along(groups[[g]])) keep(groups[[g]][[k]], outcome$value[[k]])
        }
      }
      # A worker that died leaves its cluster broken: collect what the
      # others finish, then set the plan again before anything is resubmitted.
      if (lost && length(queue) && inherits(future::plan("next"), "cluster")) {
        for (id in names(running)) {
          g <- as.integer(id)
          outcome <- tryCatch(list(value = future::value(running[[id]])), FutureError = function(e) NULL)
          running[[id]] <- NULL
          if (is.null(outcome)) {
            queue <- c(g, queue)
          } else {
            for (k in seq_along(groups[[g]])) keep(groups[[g]][[k]], outcome$value[[k]])
          }
        }
        sw_reset_workers()
      }
    }
  }, interrupt = function(e) {
    # The jobs are killed at once; their registries go when the call has
    # unwound (on.exit), since a submission the interrupt landed in may
    # still be reading its own.
    cancel_futures(running, forget = FALSE)
  })
  finished <- TRUE
  invisible()
}

# The indices to do, grouped as future_lapply() would chunk them: one per
# future by default, future.chunk.size per future, or future.scheduling
# futures per worker.
unit_groups <- function(todo, future_args) {
  size <- future_args$future.chunk.size
  if (is.null(size) && !is.null(future_args$future.scheduling)) {
    scheduling <- future_args$future.scheduling
    per_worker <- if (isTRUE(scheduling)) 1 else if (identical(scheduling, FALSE)) Inf else scheduling
    workers <- future::nbrOfWorkers()
    size <- if (is.infinite(workers) || is.infinite(per_worker)) 1L else
      max(1L, ceiling(length(todo) / (workers * per_worker)))
  }
  if (is.null(size)) size <- 1L
  unname(split(todo, ceiling(seq_along(todo) / size)))
}

# Why a future was lost, in a few words for the headline: what batchtools
# or the worker's cluster reported.
lost_cause <- function(f, e) {
  text <- paste(conditionMessage(e), collapse = " ")
  if (inherits(f, "BatchtoolsFuture")) {
    if (grepl("DUE TO TIME LIMIT", text, fixed = TRUE)) return("its job hit its time limit")
    if (grepl("oom|[Oo]ut of memory|memory limit|MEMORY", text)) return("its job ran out of memory")
    if (grepl("CANCELLED", text, fixed = TRUE)) return("its job was cancelled")
    if (inherits(e, "BatchtoolsExpiration")) return("its job ended without a result (expired)")
    return(sprintf("its job failed (%s)", strtrim(text, 200L)))
  }
  if (grepl("failed to receive|error reading from connection|died|terminated", text)) {
    return("its worker died")
  }
  sprintf("its future failed (%s)", strtrim(text, 200L))
}

lost_error <- function(what, cause, retries) {
  simpleError(sprintf(paste("%s was lost: %s, and %s spent. Give more retries (retries =), keep finished",
                            "work with checkpoint = a directory and call again, or give the jobs more",
                            "resources (time, memory)."),
                      what, cause, if (retries == 1L) "its 1 retry was" else sprintf("its %d retries were", retries)))
}

unit_error <- function(what, e) simpleError(sprintf("%s: %s", what, conditionMessage(e)))

# A retry, said as a message (class tl_retry) and, when the units report
# progress, as a progress step of no amount that carries the same words.
announce_retry <- function(what, cause, try, retries, progress) {
  text <- sprintf("%s is run again (retry %d of %d): %s", what, try, retries, cause)
  if (is.function(progress)) progress(text, amount = 0)
  message(structure(class = c("tl_retry", "message", "condition"),
                    list(message = paste0(text, "\n"), call = NULL)))
}

# Cancels the futures of a call that ends early. A batchtools job is killed
# and its registry removed (so that its finalizer has nothing left to
# report later); futures on local workers are stopped with their workers,
# and the plan is set again.
cancel_futures <- function(running, forget = TRUE) {
  if (!length(running)) return(invisible())
  local <- FALSE
  for (f in running) {
    if (inherits(f, "BatchtoolsFuture")) {
      reg <- f$config$reg
      # All of its registry's jobs: the one submitted may not be recorded
      # in the future yet.
      if (inherits(reg, "Registry") && dir.exists(reg$file.dir) && requireNamespace("batchtools", quietly = TRUE)) {
        try(suppressMessages(batchtools::killJobs(reg = reg)), silent = TRUE)
      }
      if (forget) forget_future(f)
    } else if (inherits(f, "ClusterFuture")) {
      local <- TRUE
    }
  }
  if (local) {
    kill_local_workers()
    sw_reset_workers()
  }
  invisible()
}

# Removes a finished or lost batchtools future's registry, so that no
# finalizer reports on it during a later, unrelated call.
forget_future <- function(f) {
  if (!inherits(f, "BatchtoolsFuture")) return(invisible())
  dir <- f$config$reg$file.dir
  if (is.character(dir) && length(dir) == 1L && dir.exists(dir)) unlink(dir, recursive = TRUE)
  invisible()
}

# The processes of the current cluster plan's workers on this machine,
# ended at once: stopping a cluster only asks its workers to exit after
# their current future.
kill_local_workers <- function() {
  registry <- tryCatch(get("ClusterRegistry", envir = asNamespace("future")), error = function(e) NULL)
  if (!is.function(registry)) return(invisible())
  workers <- tryCatch(registry("get"), error = function(e) NULL)
  for (node in workers) {
    pid <- tryCatch(node$session_info$process$pid, error = function(e) NULL)
    host <- tryCatch(node$host, error = function(e) NULL)
    here <- isTRUE(attr(host, "localhost")) || identical(as.vector(host), "localhost")
    if (is.numeric(pid) && length(pid) == 1L && here && pid != Sys.getpid()) {
      tools::pskill(pid, tools::SIGKILL)
    }
  }
  invisible()
}

# The retries and checkpoint of a call, checked under the names the user
# passed them as.
run_control <- function(retries, checkpoint, call) {
  retries <- check_count(retries, "retries", 0L, 100L, call)
  if (!is.null(checkpoint) && (!is.character(checkpoint) || length(checkpoint) != 1L || is.na(checkpoint) ||
                               !nzchar(checkpoint))) {
    refuse(call, "'checkpoint' must be NULL or the path of a directory")
  }
  list(retries = retries, checkpoint = checkpoint, call = call)
}
