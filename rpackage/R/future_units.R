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
# itself was lost (its worker died, its batchtools job was cancelled or
# expired): future signals those as a FutureError, and the unit runs again,
# up to `retries` times. A lost worker leaves a plan of persistent workers
# broken for every later call, so the plan is set again before the unit is
# resubmitted. A job that hit its time or memory limit is lost too, but a
# retry would ask for the same resources to do the same work and hit the
# limit again: it ends the call at once, saying which limit, rather than
# spending the retries on it.
#
# A scheduler that cannot be reached (slurmctld restarting, a network
# glitch) is not a lost future: the jobs run on. While the scheduler does
# not answer, the call waits, polling every second, for up to
# getOption("tessaline.scheduler_wait", 300) seconds, and then goes on; a
# scheduler down for longer ends the call with an error that says so.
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
  outage <- NULL
  # A worker of a persistent plan that died leaves the plan broken: the
  # call sets it again on its way out, if it has not since.
  broken <- FALSE
  # A call that gave up on a scheduler that does not answer cannot cancel
  # its jobs through it either, and each try would wait for it again.
  unreachable <- FALSE
  on.exit(if (!finished) cancel_futures(running, reset = broken, kill = !unreachable), add = TRUE)
  what <- function(g) describe(groups[[g]][[1L]])
  # The scheduler did not answer (condition e) about group g: the outage
  # begins or goes on, and ends the call once it has lasted too long.
  limit <- getOption("tessaline.scheduler_wait", 300)
  if (!is.numeric(limit) || length(limit) != 1L || is.na(limit) || limit < 0) {
    stop("option 'tessaline.scheduler_wait' must be a number of seconds, 0 or more", call. = FALSE)
  }
  scheduler_down <- function(e, g) {
    outage <<- scheduler_wait(outage, e, limit)
    waited <- as.double(Sys.time() - outage, units = "secs")
    if (waited > limit) {
      unreachable <<- TRUE
      stop(scheduler_error(waited, what(g), e))
    }
  }
  # The future is made lazily and held before it is launched: a batchtools
  # job is submitted inside run(), and an interrupt there must still find
  # the future (and its registry, which knows the job) to cancel. A
  # submission the scheduler did not answer made no job: its future is
  # dropped and the group goes back to the queue. Returns FALSE then.
  launch <- function(g) {
    f <- future::future(
      quote(lapply(units, function(unit) do.call(FUN, c(list(unit), args)))), substitute = FALSE,
      globals = list(units = units[groups[[g]]], FUN = FUN, args = args), packages = "tessaline",
      seed = NULL, lazy = TRUE, label = if (!is.null(label)) sprintf(label, g))
    running[[as.character(g)]] <<- f
    failed <- tryCatch({
      future::run(f)
      NULL
    }, FutureError = function(e) e)
    if (is.null(failed)) return("launched")
    running[[as.character(g)]] <<- NULL
    if (!scheduler_unreachable(f, failed, submitting = TRUE)) {
      # Launching on a worker first clears what the worker holds of the
      # last future: a worker that died since fails there, and the group
      # is lost as if it had been running on it.
      lose(g, f, failed)
      return("lost")
    }
    forget_future(f)
    scheduler_down(failed, g)
    Sys.sleep(1)
    "unanswered"
  }
  # Future f of group g was lost (FutureError e): the call ends on a time
  # or memory limit or on spent retries, else the group goes back to the
  # front of the queue.
  lose <- function(g, f, e) {
    cause <- lost_cause(f, e)
    # A job batchtools counts as expired may still be running (it is only
    # missing from the scheduler's listing): it is ended before its
    # registry goes.
    release_future(f)
    broken <<- broken || inherits(f, "ClusterFuture")
    if (!is.null(attr(cause, "limit"))) stop(limit_error(what(g), cause))
    tries[[g]] <<- tries[[g]] + 1L
    if (tries[[g]] > retries) stop(lost_error(what(g), cause, retries))
    announce_retry(what(g), cause, tries[[g]], retries, args$progress)
    queue <<- c(g, queue)
    lost <<- TRUE
  }
  # A worker that died leaves its cluster broken: collect what the others
  # finish, then set the plan again before anything is resubmitted.
  mend <- function() {
    if (!(lost && length(queue) && inherits(future::plan("next"), "cluster"))) return(invisible())
    for (id in names(running)) {
      g <- as.integer(id)
      outcome <- tryCatch(list(value = collect_value(running[[id]])), FutureError = function(e) NULL)
      running[[id]] <<- NULL
      if (is.null(outcome)) {
        queue <<- c(g, queue)
      } else {
        for (k in seq_along(groups[[g]])) keep(groups[[g]][[k]], outcome$value[[k]])
      }
    }
    sw_reset_workers()
    broken <<- FALSE
    lost <<- FALSE
  }
  lost <- FALSE
  withCallingHandlers({
    while (length(queue) || length(running)) {
      answered <- TRUE
      lost <- FALSE
      while (length(queue) && future::nbrOfFreeWorkers() > 0L) {
        g <- queue[[1L]]
        queue <- queue[-1L]
        launched <- launch(g)
        if (launched == "launched") next
        if (launched == "unanswered") {
          answered <- FALSE
          queue <- c(g, queue)
        }
        break
      }
      mend()
      # Asking whether a future is done can itself find it lost, or find
      # the scheduler not answering; then the others are not asked, since
      # each question waits for the scheduler's timeout.
      polled <- list()
      down <- NULL
      for (id in names(running)) {
        polled[[id]] <- poll_future(running[[id]])
        if (inherits(polled[[id]], "tl_unreachable")) {
          down <- id
          break
        }
      }
      if (!is.null(down)) {
        scheduler_down(polled[[down]], as.integer(down))
        Sys.sleep(1)
        next
      }
      if (answered && !is.null(outage)) outage <- scheduler_back(outage)
      ready <- names(running)[!vapply(polled, isFALSE, TRUE)]
      if (!length(ready)) {
        Sys.sleep(0.02)
        next
      }
      outcomes <- lapply(ready, function(id) {
        f <- running[[id]]
        if (inherits(polled[[id]], "FutureError")) return(list(lost = polled[[id]]))
        tryCatch(list(value = collect_value(f)), FutureError = function(e) list(lost = e),
                 error = function(e) if (scheduler_unreachable(f, e)) list(down = e) else list(error = e))
      })
      names(outcomes) <- ready
      # What finished is kept before a failure ends the call.
      ready <- ready[order(vapply(outcomes, function(o) is.null(o$value), TRUE))]
      for (id in ready) {
        g <- as.integer(id)
        f <- running[[id]]
        outcome <- outcomes[[id]]
        if (!is.null(outcome$down)) {
          # Asked again on the next round, while the scheduler is waited for.
          scheduler_down(outcome$down, g)
          next
        }
        running[[id]] <- NULL
        if (!is.null(outcome$lost)) {
          lose(g, f, outcome$lost)
        } else if (!is.null(outcome$error)) {
          # Its registry goes with it, or its finalizer would warn later,
          # in another call, that it held an error.
          forget_future(f)
          stop(unit_error(what(g), outcome$error))
        } else {
          for (k in seq_along(groups[[g]])) keep(groups[[g]][[k]], outcome$value[[k]])
        }
      }
      mend()
    }
  }, interrupt = function(e) {
    # The jobs are killed at once; their registries go when the call has
    # unwound (on.exit), since a submission the interrupt landed in may
    # still be reading its own.
    cancel_futures(running, forget = FALSE, kill = !unreachable)
  })
  finished <- TRUE
  invisible()
}

# Whether future f is done: TRUE or FALSE, the FutureError that found it
# lost, or, for a batchtools future whose status could not be had (the
# scheduler's listing of jobs failed), a condition of class tl_unreachable.
# Asking for a batchtools future's status reads its registry and lists the
# scheduler's jobs, and nothing of the computation: any other error there
# is the scheduler's.
poll_future <- function(f) {
  tryCatch(future::resolved(f), FutureError = function(e) e, error = function(e) {
    if (!inherits(f, "BatchtoolsFuture")) stop(e)
    structure(class = c("tl_unreachable", "condition"), list(message = conditionMessage(e), call = NULL))
  })
}

# Whether error e, met submitting or collecting batchtools future f, says
# that the scheduler could not be reached, as Slurm's, SGE's and Torque's
# tools put it.
scheduler_unreachable <- function(f, e, submitting = FALSE) {
  if (!inherits(f, "BatchtoolsFuture")) return(FALSE)
  text <- paste(conditionMessage(e), collapse = " ")
  grepl(paste(unreachable_words, "Listing of jobs failed", sep = "|"), text, ignore.case = TRUE) &&
    (submitting || !inherits(e, "FutureError"))
}

unreachable_words <- paste("Unable to contact slurm controller|Socket timed out|connect failure|Connection refused",
                           "Connection timed out|unable to contact qmaster|cannot connect to server", sep = "|")

# The start of an outage of the scheduler (said once, as a message of
# class tl_scheduler_wait), or the outage going on: its start time.
scheduler_wait <- function(outage, e, limit) {
  if (!is.null(outage)) return(outage)
  message(structure(class = c("tl_scheduler_wait", "message", "condition"), list(
    message = sprintf("the scheduler does not answer (%s); waiting up to %s s for it\n", first_line(e), format(limit)),
    call = NULL)))
  Sys.time()
}

scheduler_error <- function(waited, what, e) {
  simpleError(sprintf(paste(
    "the scheduler did not answer for %.0f s (the limit, option tessaline.scheduler_wait) while %s was running",
    "or being submitted: %s. Jobs it had started may still run and were not cancelled. Call again once the",
    "scheduler is back; with checkpoint = a directory, finished work is kept."), waited, what, first_line(e)))
}

# The scheduler's own words in error e: batchtools puts them last, after
# its own ("Listing of jobs failed (exit code 1); cmd: ...; output:
# slurm_load_jobs error: Unable to contact slurm controller ...").
first_line <- function(e) {
  lines <- trimws(strsplit(conditionMessage(e), "\n", fixed = TRUE)[[1L]])
  said <- grep(unreachable_words, lines, value = TRUE, ignore.case = TRUE)
  strtrim(if (length(said)) said[[length(said)]] else lines[[1L]], 300L)
}

scheduler_back <- function(outage) {
  message(structure(class = c("tl_scheduler_wait", "message", "condition"), list(
    message = sprintf("the scheduler answers again after %.0f s\n", as.double(Sys.time() - outage, units = "secs")),
    call = NULL)))
  NULL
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
# or the worker's cluster reported. A job's time or memory limit carries
# attribute "limit" (which one): a retry with the same resources would hit
# it again.
lost_cause <- function(f, e) {
  text <- paste(conditionMessage(e), collapse = " ")
  if (inherits(f, "BatchtoolsFuture")) {
    text <- paste(text, slurm_job_state(f))
    if (grepl("DUE TO TIME LIMIT|JobState=TIMEOUT", text)) {
      return(structure("its job hit its time limit", limit = "time"))
    }
    if (grepl("oom-kill|out-of-memory|[Oo]ut of memory|OUT_OF_MEMORY|memory limit", text)) {
      return(structure("its job hit its memory limit", limit = "memory"))
    }
    if (grepl("CANCELLED", text, fixed = TRUE)) return("its job was cancelled")
    if (grepl("BatchtoolsExpiration", text, fixed = TRUE)) return("its job ended without a result (expired)")
    return(sprintf("its job failed (%s)", strtrim(text, 200L)))
  }
  if (grepl("failed to receive|error reading from connection|died|terminated|no longer alive|forked", text)) {
    return("its worker died")
  }
  sprintf("its future failed (%s)", strtrim(text, 200L))
}

# What Slurm itself says of a lost batchtools future's job (its JobState
# and Reason, kept by slurmctld for a while after the job ended): the log
# tail that batchtools reports may not hold Slurm's line yet when the job
# is found gone. Empty for other schedulers, or when Slurm says nothing.
slurm_job_state <- function(f) {
  if (!inherits(f, "BatchtoolsSlurmFuture") || !nzchar(Sys.which("scontrol"))) return("")
  reg <- f$config$reg
  if (!inherits(reg, "Registry") || !dir.exists(reg$file.dir)) return("")
  id <- tryCatch(batchtools::getJobTable(ids = f$config$jobid, reg = reg)$batch.id, error = function(e) NULL)
  if (!is.character(id) || length(id) != 1L || !grepl("^[0-9]+$", id)) return("")
  said <- tryCatch(suppressWarnings(system2("scontrol", c("show", "job", id), stdout = TRUE, stderr = FALSE)),
                   error = function(e) character())
  paste(grep("JobState=", said, value = TRUE), collapse = " ")
}

lost_error <- function(what, cause, retries) {
  simpleError(sprintf(paste("%s was lost: %s, and %s spent. Give more retries (retries =), keep finished",
                            "work with checkpoint = a directory and call again, or give the jobs more",
                            "resources (time, memory)."),
                      what, cause, if (retries == 1L) "its 1 retry was" else sprintf("its %d retries were", retries)))
}

limit_error <- function(what, cause) {
  simpleError(sprintf(paste("%s was lost: %s, which a retry with the same resources would hit again, so it was",
                            "not retried. Give the jobs more %s (the plan's template or resources) and call",
                            "again; with checkpoint = a directory, the units that finished are kept and only",
                            "the rest is computed."),
                      what, cause, attr(cause, "limit")))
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
# report later); a forked multicore worker is killed and reaped; futures
# on local persistent workers are stopped with their workers, and the plan
# is set again.
cancel_futures <- function(running, forget = TRUE, reset = FALSE, kill = TRUE) {
  local <- FALSE
  for (f in running) {
    if (inherits(f, "BatchtoolsFuture")) {
      if (kill) kill_job(f)
      if (forget) forget_future(f)
    } else if (inherits(f, "MulticoreFuture")) {
      release_fork(f)
    } else if (inherits(f, "ClusterFuture")) {
      local <- TRUE
    }
  }
  if (local) kill_local_workers()
  if (local || reset) sw_reset_workers()
  invisible()
}

# A future's value, without the warnings of its backend about what this
# file deals with itself. A fork that died delivers nothing, which
# parallel says in a warning of its own besides future's error; the error
# says it all, and the warning would surface after the call, away from it.
# A batchtools future whose computation failed keeps its registry, saying
# so in a warning, where the error is the answer and the registry is
# removed with the future (forget_future()).
collect_value <- function(f) {
  noise <- if (inherits(f, "MulticoreFuture")) "did not deliver" else
    if (inherits(f, "BatchtoolsFuture")) "Will not remove batchtools registry"
  if (is.null(noise)) return(future::value(f))
  withCallingHandlers(future::value(f), warning = function(w) {
    if (grepl(noise, conditionMessage(w), fixed = TRUE)) invokeRestart("muffleWarning")
  })
}

# A lost future's remains: its batchtools job ended and registry removed,
# or its fork killed and reaped.
release_future <- function(f) {
  if (inherits(f, "BatchtoolsFuture")) {
    kill_job(f)
    forget_future(f)
  } else if (inherits(f, "MulticoreFuture")) {
    release_fork(f)
  }
  invisible()
}

# Kills the jobs of a batchtools future's registry: all of them, since the
# one submitted may not be recorded in the future yet.
kill_job <- function(f) {
  reg <- f$config$reg
  if (inherits(reg, "Registry") && dir.exists(reg$file.dir) && requireNamespace("batchtools", quietly = TRUE)) {
    try(suppressMessages(batchtools::killJobs(reg = reg)), silent = TRUE)
  }
  invisible()
}

# Ends a multicore future's forked worker and frees its place. future
# counts a fork among the plan's busy workers until its result has been
# collected, and a fork that was killed (by this call or by the system's
# memory killer) never delivers one: its entry would hold a worker of the
# plan for the rest of the session, so it is removed here. Collecting the
# dead fork reaps it, with parallel's warning that it delivered nothing,
# which would otherwise surface after the call.
release_fork <- function(f) {
  job <- f$job
  if (!inherits(job, "parallelJob")) return(invisible())
  # A future with a result has been collected, and its fork is gone (its
  # process id may be another process's by now).
  if (is.null(f$result)) {
    if (is.numeric(job$pid) && job$pid != Sys.getpid()) tools::pskill(job$pid, tools::SIGKILL)
    try(suppressWarnings(parallel::mccollect(job, wait = TRUE)), silent = TRUE)
    f$result <- structure(class = c("FutureError", "error", "FutureCondition", "condition"),
                          list(message = "the call that made this future cancelled it", call = NULL))
  }
  ns <- asNamespace("future")
  registry <- tryCatch(get("FutureRegistry", envir = ns), error = function(e) NULL)
  uuid <- tryCatch(get("session_uuid", envir = ns), error = function(e) NULL)
  if (is.function(registry) && is.function(uuid)) {
    try(registry(sprintf("multicore-%s", uuid()), action = "remove", future = f, earlySignal = FALSE),
        silent = TRUE)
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

# The nodes of the current cluster plan, as future's registry holds them
# (an empty list when it holds none).
plan_nodes <- function() {
  registry <- tryCatch(get("ClusterRegistry", envir = asNamespace("future")), error = function(e) NULL)
  if (!is.function(registry)) return(list())
  nodes <- tryCatch(registry("get"), error = function(e) NULL)
  if (is.null(nodes)) list() else nodes
}

# The processes of the current cluster plan's workers on this machine,
# ended at once: stopping a cluster only asks its workers to exit after
# their current future. Only a positive pid of another process is
# signalled, since a signal to pid 0 or -1 would reach this session's
# group or every process.
kill_local_workers <- function() {
  for (node in plan_nodes()) {
    pid <- tryCatch(node$session_info$process$pid, error = function(e) NULL)
    host <- tryCatch(node$host, error = function(e) NULL)
    here <- isTRUE(attr(host, "localhost")) || identical(as.vector(host), "localhost")
    if (is.numeric(pid) && length(pid) == 1L && !is.na(pid) && pid > 1 && pid != Sys.getpid() && here) {
      tools::pskill(as.integer(pid), tools::SIGKILL)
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
